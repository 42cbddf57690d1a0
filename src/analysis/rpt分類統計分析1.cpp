#include "analysis/rpt分類統計分析1.h"
#include "analysis/ListingLayout.h"
#include "common/core/Text.h"

rpt分類統計分析1::rpt分類統計分析1(const CostAnalysisRequest& request)
    : report::Layout(QStringLiteral("rpt分類統計分析1"), QStringLiteral("大類統計分析"))
{
    const AnalysisStatement st = CategorySummaryStatementOf(request);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 11;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int W = 10800;
    report::Section& h = addGroupHeader();
    report::PageHeading heading = listing::addListHeading(*this, h, QStringLiteral("大類統計分析"), QStringLiteral("銷貨日期："), W, false);
    control(QStringLiteral("txt公司名稱")).visible = false;
    control(QStringLiteral("lbl列表日期")).text = QStringLiteral("印表日期：");
    const Qt::Alignment C = Qt::AlignHCenter, R = Qt::AlignRight;
    const std::vector<listing::Column> cols = {{"排名", "排名", "", 90, 630, C},
                                               {"類    別", "類別", "類別", 765, 2250},
                                               {"數        量", "數量", "", 3060, 1800, R},
                                               {"金    額", "小計1", "", 4905, 1530, R},
                                               {"筆數", "行數", "筆數", 6480, 810, R},
                                               {"平均數量", "平均數量", "", 7335, 1620, R},
                                               {"平均金額", "平均金額", "", 9000, 1710, R}};
    report::Section& d = detail();
    d.height = 360;
    const int top = listing::headingTop(false);
    listing::addColumns(h, d, cols, top, top + 300, 60);
    const QString from = HeadingDateText(request.dateFrom), to = HeadingDateText(request.dateTo);
    h.onFormat = [this, heading, from, to] { report::fillPageHeading(*this, heading, ++m_page, from, to); };
    d.onFormat = [this] {
        const db::Row& r = record();
        const double amount = r.number(QStringLiteral("小計1")), lines = r.number(QStringLiteral("筆數"));
        if (recordIndex() == 0 || amount != m_lastAmount) ++m_rank;
        m_lastAmount = amount;
        const QString unit = r.text(QStringLiteral("單位")).trimmed();
        const bool reams = unit == QStringLiteral("令") || unit == QStringLiteral("張");
        control(QStringLiteral("txt排名")).text = QString::number(m_rank);
        control(QStringLiteral("txt數量")).text =
            ListingQuantityText(unit, r.number(QStringLiteral("令1")), r.number(QStringLiteral("張1")), unit);
        control(QStringLiteral("txt小計1")).text = db::jetFormat(amount, QStringLiteral("#,##0"));
        // Per line: reams (令數) for paper counted in reams and sheets, else the count in its unit.
        const double quantity = reams ? r.number(QStringLiteral("令數1")) : r.number(QStringLiteral("張1"));
        control(QStringLiteral("txt平均數量")).text =
            lines == 0 ? QString() : db::jetFormat(quantity / lines, QStringLiteral("#,##0.00")) + (reams ? QStringLiteral("令") : unit);
        control(QStringLiteral("txt平均金額")).text = lines == 0 ? QString() : db::jetFormat(amount / lines, QStringLiteral("#,##0"));
        m_lines += int(lines);
        m_amount += amount;
    };
    report::Section& f = groupFooter(1);
    listing::addCountFooter(f, W);
    f.addField(QStringLiteral("txt小計2"), 4905, 90, 1530, 300).setAlign(R | Qt::AlignTop);
    f.onFormat = [this] {
        control(QStringLiteral("txt筆數")).text = QString::number(m_lines);
        control(QStringLiteral("txt小計2")).text = db::jetFormat(m_amount, QStringLiteral("#,##0"));
    };
}

void rpt分類統計分析1::reportStart()
{
    m_page = m_rank = m_lines = 0;
    m_amount = m_lastAmount = 0;
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 500, 400, 400);
}
