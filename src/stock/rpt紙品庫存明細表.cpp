#include "stock/rpt紙品庫存明細表.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "stock/StockQuery.h"

namespace {

StockQueryFilter stockListingFilterFromReportVariables()
{
    StockQueryFilter f;
    f.category = gRptFilter1;
    f.brand = gRptFilter2;
    f.code = gRptFrom;
    f.name = gRptTo;
    f.warehouse = gRptDateFrom;
    f.basisWeight = gRptDateTo;
    f.length = gRptFilter4;
    f.width = gRptFilter5;
    f.sign = gRptOption1 == 1 ? StockQueryFilter::NonZero : gRptOption1 == 2 ? StockQueryFilter::Negative : StockQueryFilter::All;
    return f;
}

struct StockListingField {
    const char* caption;
    const char* column;
    int width;
    bool right;
};

const StockListingField kStockListingFields[] = {
    {"紙    品    代    號", "紙品代號", 2050, false}, {"紙  品  名  稱", "紙品名稱", 2150, false},
    {"基  重", "基重", 700, true},   {"長", "長", 700, true},         {"寬", "寬", 700, true},
    {"令  重", "令重", 750, true},   {"庫    存", "庫存數量", 1000, true}, {"單位", "計價單位", 550, false},
    {"廠  牌", "廠牌", 800, false},  {"庫存價值", "庫存價值", 1300, true},
};

} // namespace

rpt紙品庫存明細表::rpt紙品庫存明細表() : report::Layout(QStringLiteral("rpt紙品庫存明細表"), QStringLiteral("紙品庫存明細表"))
{
    const StockStatement st = StockListingStatement(stockListingFilterFromReportVariables());
    setQuery(st.sql, st.params);
    const QString kai = QStringLiteral("標楷體");
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 10;
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().setMargins(500, 500, 500, 600);
    const int W = 10900;

    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2300;
    h.addField(QStringLiteral("txt公司名稱"), 0, 0, W, 440).setFont(kai, 18).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLabel(QStringLiteral("lbl標題"), 0, 500, W, 420, QStringLiteral("紙品庫存明細表"))
        .setFont(kai, 16)
        .setAlign(Qt::AlignHCenter | Qt::AlignTop);
    const QString echo[][2] = {{QStringLiteral("紙品代號："), QStringLiteral("txt紙品代號條件")},
                               {QStringLiteral("紙品名稱："), QStringLiteral("txt紙品名稱條件")},
                               {QStringLiteral("長度寬度："), QStringLiteral("txt長度寬度條件")},
                               {QStringLiteral("基重："), QStringLiteral("txt基重條件")},
                               {QStringLiteral("類別："), QStringLiteral("txt類別條件")}};
    for (int i = 0; i < 5; ++i) {
        const int left = i < 2 ? i * 3600 : (i - 2) * 2600, y = i < 2 ? 1000 : 1300;
        h.addLabel(QStringLiteral("lbl條件%1").arg(i), left, y, 1000, 260, echo[i][0]);
        h.addField(echo[i][1], left + 1000, y, i < 2 ? 2500 : 1500, 260);
    }
    h.addLabel(QStringLiteral("lbl頁次"), W - 2300, 1000, 1000, 260, QStringLiteral("頁　　次："));
    h.addField(QStringLiteral("txt頁次"), W - 1300, 1000, 1300, 260);
    h.addLabel(QStringLiteral("lbl印表日期"), W - 2300, 1300, 1000, 260, QStringLiteral("印表日期："));
    h.addField(QStringLiteral("txt印表日期"), W - 1300, 1300, 1300, 260);
    h.addLine(QStringLiteral("lin表頭"), 0, 1700, W, 1700, 2);
    int x = 0;
    for (const StockListingField& f : kStockListingFields) {
        report::Control& cap =
            h.addLabel(QStringLiteral("lbl") + QString::fromUtf8(f.column), x, 1850, f.width - 40, 280, QString::fromUtf8(f.caption));
        cap.font.underline = true;
        cap.setAlign((f.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        x += f.width;
    }
    h.onFormat = [this] {
        ++m_page;
        control(QStringLiteral("txt公司名稱")).text = gCompanyName;
        control(QStringLiteral("txt紙品代號條件")).text = gRptFrom.trimmed();
        control(QStringLiteral("txt紙品名稱條件")).text = gRptTo.trimmed();
        control(QStringLiteral("txt長度寬度條件")).text = gRptFilter4.trimmed() + QStringLiteral("＊") + gRptFilter5.trimmed();
        control(QStringLiteral("txt基重條件")).text = gRptDateTo.trimmed();
        control(QStringLiteral("txt類別條件")).text = gRptFilter1.trimmed();
        control(QStringLiteral("txt頁次")).text = QString::number(m_page);
        control(QStringLiteral("txt印表日期")).text = TodayRocDateSlashed();
    };

    report::Section& d = detail();
    d.height = 340;
    x = 0;
    for (const StockListingField& f : kStockListingFields) {
        const QString column = QString::fromUtf8(f.column);
        const bool bound = column != QStringLiteral("庫存價值");
        d.addField(QStringLiteral("txt") + column, x, 40, f.width - 40, 260, bound ? column : QString())
            .setAlign((f.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        x += f.width;
    }
    d.addLine(QStringLiteral("lin明細"), 0, 330, W, 330, 1);
    d.onFormat = [this] {
        const db::Row& r = record();
        for (const char* c : {"基重", "令重", "庫存數量"})
            control(QStringLiteral("txt") + QString::fromUtf8(c)).text = FormatAmountAuto(NumberToText(r.number(QString::fromUtf8(c))));
        const double value = StockValueOf(r.number(QStringLiteral("進貨牌價")), r.number(QStringLiteral("庫存數量")));
        control(QStringLiteral("txt庫存價值")).text = db::jetFormat(value, QStringLiteral("#,##0"));
        m_total += value;
        ++m_lines;
    };

    report::Section& f = groupFooter(1);
    f.height = 520;
    f.addLine(QStringLiteral("lin合計"), 0, 40, W, 40, 2);
    f.addLabel(QStringLiteral("lbl合計"), 0, 120, 1100, 280, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), 1100, 120, 1200, 280);
    f.addField(QStringLiteral("txt合計"), W - 2600, 120, 2600, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.onFormat = [this] {
        control(QStringLiteral("txt筆數")).text = QString::number(m_lines) + QStringLiteral("筆");
        control(QStringLiteral("txt合計")).text = db::jetFormat(m_total, QStringLiteral("#,##0"));
    };
}

void rpt紙品庫存明細表::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    m_page = 0;
    m_lines = 0;
    m_total = 0;
}
