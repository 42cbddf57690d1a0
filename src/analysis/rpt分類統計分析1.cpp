/*
 * Ranks paper categories by amount and prints their quantities, amounts and averages per line,
 * with totals at the end. The two text functions turn ream and sheet counts into the printed
 * wording. The constructor sets the query, places the controls and installs handlers that run
 * later, as the report is formatted: the detail handler computes a line's texts and adds to the
 * running totals, and the footer handler prints those totals. reportStart clears the shared
 * counters, so it has to run before any section is formatted.
 */
#include "analysis/rpt分類統計分析1.h"
#include "analysis/ListingLayout.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include <cmath>

namespace {

QString reamsText(double reams, double sheets)
{
    // Reams are printed even when 0, sheets only when there are some: 11 and 0 give 11令, 0 and 250
    // give 0令250張.
    return NumberToText(reams) + QStringLiteral("令") + (sheets != 0 ? NumberToText(sheets) + QStringLiteral("張") : QString());
}

} // namespace

QString CategoryQuantityText(const QString& unit, double reams, double sheets, double reamCount)
{
    // Other units ignore reams and sheets and print the summed 令數 followed by the unit.
    if (unit != QStringLiteral("令")) return FormatAmountAuto(NumberToText(reamCount)) + unit;
    if (sheets >= 500) {
        // A ream is 500 sheets, so 10 reams and 750 sheets become 11 reams and 250 sheets. The
        // reams must be raised before sheets is overwritten, because the carry is taken from the
        // old value.
        reams += std::floor(sheets / 500);
        sheets = double(qint64(sheets) % 500);
    }
    return reamsText(reams, sheets);
}

QString CategoryAverageText(const QString& unit, double reamCount, double lines)
{
    if (unit == QStringLiteral("令")) {
        // In thousandths of a ream, so that 0.999 ream is 499.5 sheets exactly, rounded to 500.
        const qint64 thousandths = lines == 0 ? 0 : qint64(RoundTo(reamCount / lines * 1000, 0));
        const qint64 reams = thousandths / 1000;
        // A thousandth of a ream is half a sheet, hence the division by 2. For 6.9 reams in 3
        // lines: 2300 thousandths, 2 whole reams, 300 left over, so 2令150張. Without lines the
        // result is 0令.
        return reamsText(double(reams), RoundTo(double(thousandths - reams * 1000) / 2, 0));
    }
    return (lines == 0 ? QStringLiteral("0") : NumberToText(RoundTo(reamCount / lines, 0))) + unit;
}

rpt分類統計分析1::rpt分類統計分析1(const CostAnalysisRequest& request)
    : report::Layout(QStringLiteral("rpt分類統計分析1"), QStringLiteral("大類統計分析"))
{
    const AnalysisStatement st = CategorySummaryStatementOf(request);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 11;
    // The page header gets no height because the group header below carries the heading and is
    // repeated on every page.
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int W = 10800;
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 1500;
    const report::PageHeading heading{.company = {180, 0, W - 180, 0},
                                      .companyName = login().company.name,
                                      .title = {QStringLiteral("Label1"), W / 2 - 1350, 90, 2700, 450},
                                      .titleText = QStringLiteral("大類統計分析"),
                                      .titleSize = 18,
                                      .periodCaption = {QStringLiteral("lbl日期"), 180, 855, 1260, 270},
                                      .periodCaptionText = QStringLiteral("銷貨日期："),
                                      .periodFrom = {QStringLiteral("txt日期1"), 1440, 855, 1080, 270},
                                      .periodTilde = {QStringLiteral("lbl至"), 2520, 855, 360, 270},
                                      .periodTo = {QStringLiteral("txt日期2"), 2880, 855, 1080, 270},
                                      .dateCaption = {QStringLiteral("lbl印表日期"), 8205, 855, 1260, 270},
                                      .date = {QStringLiteral("txt列印日期"), 9465, 855, 1335, 270},
                                      .pageCaption = {QStringLiteral("lbl頁次"), 8205, 585, 1260, 270},
                                      .page = {QStringLiteral("txt頁次"), 9465, 585, 1335, 270},
                                      .rule = {QStringLiteral("lin表頭"), 180, 1155, W}};
    report::addPageHeading(h, heading);
    // Has to follow addPageHeading, which creates the control that is hidden here.
    control(QStringLiteral("txt公司名稱")).visible = false;   // the heading prints no company name
    const Qt::Alignment C = Qt::AlignHCenter, R = Qt::AlignRight;
    // Entries with an empty third string are not bound to a query column; the detail handler
    // writes their text. 類別 and 筆數 are bound and fill themselves.
    const std::vector<listing::Column> cols = {{"名次", "名次", "", 180, 780, C},
                                               {"紙                 類", "類別", "類別", 1020, 2670},
                                               {"數      量", "數量", "", 3705, 1575, R},
                                               {"金        額", "金額", "", 5295, 1500, R},
                                               {"筆數", "筆數", "筆數", 6810, 915, R},
                                               {"平均數量", "平均數量", "", 7740, 1560, R},
                                               {"平均金額", "平均金額", "", 9315, 1485, R}};
    report::Section& d = detail();
    d.height = 360;
    listing::addColumns(h, d, cols, 1200, 1485, 60, 270, 10);
    // These columns are not printed; the detail handler needs their values to word the quantity
    // and the average.
    listing::addHiddenFields(d, {QStringLiteral("單位"), QStringLiteral("令數1"), QStringLiteral("令1"), QStringLiteral("張1")});
    const QString from = HeadingDateText(request.dateFrom), to = HeadingDateText(request.dateTo);
    // Heading and dates are captured by value, as the handler runs long after the constructor's
    // locals and the request reference are gone. The page number rises by one with each heading
    // formatted.
    h.onFormat = [this, heading, from, to] { report::fillPageHeading(*this, heading, ++m_page, from, to); };
    d.onFormat = [this] {
        const db::Row& r = record();
        const double amount = r.number(QStringLiteral("小計1")), lines = r.number(QStringLiteral("筆數"));
        // Lines come largest amount first: equal amounts share a rank (1, 2, 2, 3).
        if (recordIndex() == 0) {
            // The first record needs its own case: m_lastAmount starts at 0, so a positive amount
            // would not be smaller and the rank would stay 0.
            m_rank = 1;
            m_lastAmount = amount;
        } else if (amount < m_lastAmount) {
            ++m_rank;
            m_lastAmount = amount;
        }
        const QString unit = r.text(QStringLiteral("單位")).trimmed();
        control(QStringLiteral("txt名次")).text = QString::number(m_rank);
        const auto sum = [&r](const char* column) { return SumWithoutNoise(r.number(QString::fromUtf8(column))); };
        control(QStringLiteral("txt數量")).text = CategoryQuantityText(unit, sum("令1"), sum("張1"), sum("令數1"));
        control(QStringLiteral("txt金額")).text = db::jetFormat(amount, QStringLiteral("#,##0"));
        control(QStringLiteral("txt平均數量")).text = CategoryAverageText(unit, r.number(QStringLiteral("令數1")), lines);
        // A group without lines prints 0 instead of dividing by zero.
        control(QStringLiteral("txt平均金額")).text = db::jetFormat(lines == 0 ? 0 : amount / lines, QStringLiteral("#,##0"));
        // The totals grow while the details are formatted, so they are complete only when the
        // footer is reached, and a record formatted twice would count twice.
        m_lines += int(lines);
        m_amount += amount;
    };
    // The single group spans the whole report, so its footer appears once, after the last
    // category.
    report::Section& f = groupFooter(1);
    f.height = 525;
    f.addLabel(QStringLiteral("lbl合計"), 180, 90, 1440, 300, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt金額1"), 5295, 90, 1500, 300).setAlign(R | Qt::AlignTop);
    f.addField(QStringLiteral("txt筆數1"), 6810, 90, 915, 300).setAlign(R | Qt::AlignTop);
    f.addLine(QStringLiteral("lin合計"), 180, 450, W, 450);
    f.onFormat = [this] {
        control(QStringLiteral("txt筆數1")).text = QString::number(m_lines);
        control(QStringLiteral("txt金額1")).text = db::jetFormat(SumWithoutNoise(m_amount), QStringLiteral("#,##0"));
    };
}

void rpt分類統計分析1::reportStart()
{
    // Without this reset a second run of the same object, such as a print after a preview, would
    // go on from the old page number and totals.
    m_page = m_rank = m_lines = 0;
    m_amount = m_lastAmount = 0;
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 500, 400, 400);   // the wider margin at the top
}
