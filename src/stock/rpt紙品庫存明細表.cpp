/*
 * Carries the stock query's filters through a print request and prints the products they select
 * with a computed stock value. StockListingRequest packs the filters into the request, and the
 * constructor unpacks them through the same table to build its query. While the report is
 * formatted, the detail handler computes a row's value and adds it to m_total and m_lines, which
 * the closing footer prints. reportStart clears these counters, so it must run before the first
 * row is formatted.
 */
#include "stock/rpt紙品庫存明細表.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "stock/StockQuery.h"
#include "common/core/globals.h"

namespace {

// The request's field that carries each text filter.
struct StockListingFilterField {
    // Pointers to members let one table drive the copy in both directions, so a filter added here
    // travels both ways without further code.
    QString PrintRequest::*request;
    QString StockQueryFilter::*filter;
};
// The request's field names do not describe what they carry here: rptDateFrom holds the warehouse
// and rptDateTo the basis weight. The heading handler reads some of these fields directly, so a
// changed pairing must be changed there too.
const StockListingFilterField kStockListingFilterFields[] = {
    {&PrintRequest::rptFilter1, &StockQueryFilter::category},  {&PrintRequest::rptFilter2, &StockQueryFilter::brand},
    {&PrintRequest::rptFrom, &StockQueryFilter::code},         {&PrintRequest::rptTo, &StockQueryFilter::name},
    {&PrintRequest::rptDateFrom, &StockQueryFilter::warehouse}, {&PrintRequest::rptDateTo, &StockQueryFilter::basisWeight},
    {&PrintRequest::rptFilter4, &StockQueryFilter::length},    {&PrintRequest::rptFilter5, &StockQueryFilter::width},
};

// The reverse of StockListingRequest. An rptOption1 other than 1 or 2 is read as All, so both 3
// and 0 select every stock sign.
StockQueryFilter stockListingFilterOf(const PrintRequest& r)
{
    StockQueryFilter f;
    // Member access binds tighter than .*, so this reads as f.*(k.filter) = r.*(k.request).
    for (const StockListingFilterField& k : kStockListingFilterFields) f.*k.filter = r.*k.request;
    f.sign = r.rptOption1 == 1 ? StockQueryFilter::NonZero : r.rptOption1 == 2 ? StockQueryFilter::Negative : StockQueryFilter::All;
    return f;
}

} // namespace

PrintRequest StockListingRequest(const StockQueryFilter& f)
{
    PrintRequest r;
    for (const StockListingFilterField& k : kStockListingFilterFields) r.*k.request = f.*k.filter;
    r.rptOption1 = f.sign == StockQueryFilter::NonZero ? 1 : f.sign == StockQueryFilter::Negative ? 2 : 3;
    return r;
}

namespace {

struct StockListingField {
    const char* caption;
    const char* column;
    int width;
    bool right;
};

// The widths add up to 10700, which must stay within the W of 10900 used for the rules. The column
// names also form the control names that the detail handler looks up, such as txt庫存價值.
const StockListingField kStockListingFields[] = {
    {"紙    品    代    號", "紙品代號", 2050, false}, {"紙  品  名  稱", "紙品名稱", 2150, false},
    {"基  重", "基重", 700, true},   {"長", "長", 700, true},         {"寬", "寬", 700, true},
    {"令  重", "令重", 750, true},   {"庫    存", "庫存數量", 1000, true}, {"單位", "計價單位", 550, false},
    {"廠  牌", "廠牌", 800, false},  {"庫存價值", "庫存價值", 1300, true},
};

} // namespace

rpt紙品庫存明細表::rpt紙品庫存明細表(const PrintRequest& request)
    : report::Layout(QStringLiteral("rpt紙品庫存明細表"), QStringLiteral("紙品庫存明細表")), m_request(request)
{
    const StockStatement st = StockListingStatement(stockListingFilterOf(request));
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 10;
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().setMargins(500, 500, 500, 600);
    const int W = 10900;

    pageHeader().height = 0;
    pageFooter().height = 0;
    // A group without a field spans the whole report, so its header can serve as page heading and
    // its footer as the closing total.
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2300;
    const report::PageHeading heading{.company = {0, 0, W, 440},
                                      .companyName = login().company.name,
                                      .title = {QStringLiteral("lbl標題"), 0, 500, W, 420},
                                      .titleText = QStringLiteral("紙品庫存明細表"),
                                      .dateCaption = {QStringLiteral("lbl印表日期"), W - 2300, 1300, 1000, 260},
                                      .date = {QStringLiteral("txt印表日期"), W - 1300, 1300, 1300, 260},
                                      .pageCaption = {QStringLiteral("lbl頁次"), W - 2300, 1000, 1000, 260},
                                      .page = {QStringLiteral("txt頁次"), W - 1300, 1000, 1300, 260},
                                      .rule = {QStringLiteral("lin表頭"), 0, 1700, W}};
    report::addPageHeading(h, heading);
    const QString echo[][2] = {{QStringLiteral("紙品代號："), QStringLiteral("txt紙品代號條件")},
                               {QStringLiteral("紙品名稱："), QStringLiteral("txt紙品名稱條件")},
                               {QStringLiteral("長度寬度："), QStringLiteral("txt長度寬度條件")},
                               {QStringLiteral("基重："), QStringLiteral("txt基重條件")},
                               {QStringLiteral("類別："), QStringLiteral("txt類別條件")}};
    for (int i = 0; i < 5; ++i) {
        // The first two conditions go on the row at 1000, at 0 and 3600; the other three go on the
        // row at 1300, at 0, 2600 and 5200. The last field ends at 5200 + 1000 + 1500 = 7700, left
        // of the print date caption at 8600.
        const int left = i < 2 ? i * 3600 : (i - 2) * 2600, y = i < 2 ? 1000 : 1300;
        h.addLabel(QStringLiteral("lbl條件%1").arg(i), left, y, 1000, 260, echo[i][0]);
        h.addField(echo[i][1], left + 1000, y, i < 2 ? 2500 : 1500, 260);
    }
    int x = 0;
    for (const StockListingField& f : kStockListingFields) {
        report::Control& cap =
            h.addLabel(QStringLiteral("lbl") + QString::fromUtf8(f.column), x, 1850, f.width - 40, 280, QString::fromUtf8(f.caption));
        cap.font.underline = true;
        cap.setAlign((f.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        x += f.width;
    }
    h.onFormat = [this, heading] {
        report::fillPageHeading(*this, heading, ++m_page);
        // Read from the member copy, since the constructor's reference may no longer be valid when
        // the handler runs. A length of 31 and a width of 43 print as 31＊43.
        const PrintRequest& r = m_request;
        control(QStringLiteral("txt紙品代號條件")).text = r.rptFrom.trimmed();
        control(QStringLiteral("txt紙品名稱條件")).text = r.rptTo.trimmed();
        control(QStringLiteral("txt長度寬度條件")).text = r.rptFilter4.trimmed() + QStringLiteral("＊") + r.rptFilter5.trimmed();
        control(QStringLiteral("txt基重條件")).text = r.rptDateTo.trimmed();
        control(QStringLiteral("txt類別條件")).text = r.rptFilter1.trimmed();
    };

    report::Section& d = detail();
    d.height = 340;
    x = 0;
    for (const StockListingField& f : kStockListingFields) {
        const QString column = QString::fromUtf8(f.column);
        // 庫存價值 is worked out per row in the handler below, so its field is not bound to a query
        // column.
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
        // Adds the value as computed, not as printed: two values of 10.4 would each print 10 but
        // total 21. Formatting a row is what counts it, so the totals rely on this handler running
        // once per row.
        m_total += value;
        ++m_lines;
    };

    report::Section& f = groupFooter(1);
    f.height = 520;
    f.addLabel(QStringLiteral("lbl合計"), 0, 80, 1100, 280, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), 1100, 80, 1200, 280);
    f.addField(QStringLiteral("txt合計"), W - 2600, 80, 2600, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLine(QStringLiteral("lin合計"), 0, 440, W, 440, 2);
    // Runs after the detail rows, when m_lines and m_total are complete.
    f.onFormat = [this] {
        control(QStringLiteral("txt筆數")).text = QString::number(m_lines) + QStringLiteral("筆");
        control(QStringLiteral("txt合計")).text = db::jetFormat(m_total, QStringLiteral("#,##0"));
    };
}

void rpt紙品庫存明細表::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    // Without these resets a second run of the same layout would continue the page numbers and add
    // to the earlier totals.
    m_page = 0;
    m_lines = 0;
    m_total = 0;
}
