#include "master/rpt紙品名冊資料表.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/globals.h"

namespace {
const QString kKai = QStringLiteral("標楷體");
constexpr int kWidth = 10800;
} // namespace

PrintStatement ProductRosterStatement()
{
    QString sql = QStringLiteral("SELECT * FROM 紙品資料 WHERE ");
    db::Params params;
    if (gRptFrom == QLatin1String("-8")) {
        sql += QStringLiteral("紙品代號 = ?");
        params.push_back(gRptTo);
    } else if (gRptFrom == QLatin1String("-9")) {
        sql += QStringLiteral("1 = 1");
    } else {
        sql += QStringLiteral("紙品代號 >= ? AND 紙品代號 <= ?");
        params.push_back(gRptFrom.trimmed());
        params.push_back(gRptTo);
    }
    // A product without a name is never listed.
    sql += QStringLiteral(" AND COALESCE(紙品名稱, '') <> '' AND upper(紙品名稱) LIKE upper(?) ESCAPE '!'");
    params.push_back(QStringLiteral("%") + LikeEscaped(gRptFilter1.trimmed()) + QStringLiteral("%"));
    if (!gRptDateFrom.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND jet_mid(長, 1) = ?");
        params.push_back(gRptDateFrom.trimmed());
    }
    if (!gRptDateTo.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND jet_mid(寬, 1) = ?");
        params.push_back(gRptDateTo.trimmed());
    }
    if (gRptOption1 == 1) sql += QStringLiteral(" AND COALESCE(庫存數量, 0) <> 0");
    else if (gRptOption1 == 2) sql += QStringLiteral(" AND COALESCE(庫存數量, 0) < 0");
    sql += QStringLiteral(" ORDER BY 紙品代號");
    return {sql, params};
}

rpt紙品名冊資料表::rpt紙品名冊資料表() : report::Layout(QStringLiteral("rpt紙品名冊資料表"), QStringLiteral("紙品名冊資料表"))
{
    const PrintStatement st = ProductRosterStatement();
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 11;
    pageHeader().height = 0;
    pageFooter().height = 0;

    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2460;
    h.addField(QStringLiteral("txt公司名稱"), 90, 0, kWidth - 90, 480).setFont(kKai, 18, true).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLabel(QStringLiteral("lbl標題"), 3960, 540, 3000, 420, QStringLiteral("紙品名冊資料表")).setFont(kKai, 16).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLabel(QStringLiteral("lbl紙品代號"), 90, 1245, 1260, 300, QStringLiteral("紙品代號："));
    h.addField(QStringLiteral("fld紙品代號1"), 1350, 1245, 2250, 300);
    h.addLabel(QStringLiteral("lbl至"), 3600, 1245, 360, 300, QStringLiteral("～"));
    h.addField(QStringLiteral("fld紙品代號2"), 3960, 1245, 4400, 300);
    h.addLabel(QStringLiteral("lbl頁次"), 8460, 1245, 1260, 300, QStringLiteral("頁　　次："));
    h.addField(QStringLiteral("txt頁次"), 9720, 1245, 1080, 300);
    h.addLabel(QStringLiteral("lbl紙品名稱"), 90, 1605, 1260, 300, QStringLiteral("紙品名稱："));
    h.addField(QStringLiteral("fld紙品名稱"), 1350, 1605, 2900, 300);
    h.addLabel(QStringLiteral("lbl長度寬度"), 4320, 1605, 1260, 300, QStringLiteral("長度寬度："));
    h.addField(QStringLiteral("fld長"), 5580, 1605, 810, 300);
    h.addLabel(QStringLiteral("lbl乘"), 6390, 1605, 360, 300, QStringLiteral("＊"));
    h.addField(QStringLiteral("fld寬"), 6750, 1605, 1000, 300);
    h.addLabel(QStringLiteral("lbl印表日期"), 8460, 1605, 1260, 300, QStringLiteral("印表日期："));
    h.addField(QStringLiteral("txt印表日期"), 9720, 1605, 1080, 300);
    h.addLine(QStringLiteral("lin表頭"), 90, 1995, kWidth, 1995, 2);

    struct Col {
        const char* caption;
        const char* field;
        const char* column;
        int left, width;
        Qt::Alignment align;
    };
    const Col cols[] = {
        {"紙    品    代    號", "txt紙品代號", "紙品代號", 90, 2565, Qt::AlignLeft},
        {"紙　品　名　稱", "txt紙品名稱", "紙品名稱", 2700, 2430, Qt::AlignLeft},
        {"基  重", "txt基重", "基重", 5175, 720, Qt::AlignHCenter},
        {"長", "txt長", "長", 5955, 675, Qt::AlignHCenter},
        {"寬", "txt寬", "寬", 6690, 675, Qt::AlignHCenter},
        {"令  重", "txt令重", "令重", 7425, 720, Qt::AlignHCenter},
        {"庫    存", "txt庫存數量", "庫存數量", 8190, 1080, Qt::AlignRight},
        {"單位", "txt計價單位", "計價單位", 9315, 540, Qt::AlignHCenter},
        {"廠  牌", "txt廠牌", "廠牌", 9900, 900, Qt::AlignHCenter},
    };
    report::Section& d = detail();
    d.height = 465;
    for (const Col& c : cols) {
        const QString field = QString::fromUtf8(c.field);
        report::Control& cap = h.addLabel(QStringLiteral("lbl") + field.mid(3), c.left, 2085, c.width, 300, QString::fromUtf8(c.caption));
        cap.setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(QStringLiteral("lin") + field.mid(3), c.left, 2445, c.left + c.width, 2445, 1);
        d.addField(field, c.left, 60, c.width, 330, QString::fromUtf8(c.column)).setAlign(c.align | Qt::AlignTop);
    }
    d.addLine(QStringLiteral("lin明細"), 90, 450, kWidth, 450, 1);

    h.onFormat = [this] {
        ++m_page;
        control(QStringLiteral("txt公司名稱")).text = gCompanyName;
        control(QStringLiteral("txt印表日期")).text = TodayRocDateSlashed();
        // The range as chosen: one product, every product (no bounds) or the two boxes.
        const bool single = gRptFrom == QLatin1String("-8"), all = gRptFrom == QLatin1String("-9");
        control(QStringLiteral("fld紙品代號1")).text = single ? gRptTo.trimmed() : all ? QString() : gRptFrom.trimmed();
        control(QStringLiteral("fld紙品代號2")).text = all ? QString() : gRptTo.trimmed();
        control(QStringLiteral("fld紙品名稱")).text = gRptFilter1.trimmed();
        control(QStringLiteral("fld長")).text = gRptDateFrom.trimmed();
        control(QStringLiteral("fld寬")).text = gRptDateTo.trimmed();
        control(QStringLiteral("txt頁次")).text = QString::number(m_page);
    };
    d.onFormat = [this] {
        ++m_count;
        for (const char* name : {"基重", "令重", "庫存數量"}) {
            const QString column = QString::fromUtf8(name);
            control(QStringLiteral("txt") + column).text = FormatAmountAuto(NumberToText(record().number(column)));
        }
        for (const char* name : {"長", "寬"}) {
            const QString column = QString::fromUtf8(name);
            control(QStringLiteral("txt") + column).text = NumberToText(record().number(column));
        }
    };

    report::Section& f = groupFooter(1);
    f.height = 600;
    f.addLabel(QStringLiteral("lbl合計"), 90, 120, 1260, 300, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), 1350, 120, 630, 300).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLabel(QStringLiteral("lbl筆"), 1980, 120, 400, 300, QStringLiteral("筆"));
    f.addLine(QStringLiteral("lin合計"), 90, 540, kWidth, 540, 2);
    f.onFormat = [this] { control(QStringLiteral("txt筆數")).text = QString::number(m_count); };
}

void rpt紙品名冊資料表::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(500, 400, 500, 400);
    m_page = 0;
    m_count = 0;
}
