/*
 * Prints priced sales lines with amount, cost, margin and margin rate in four forms chosen by the
 * request's grouping. The helpers below turn the grouping into a layout name, a title, a column
 * set and the list of document fields, and the constructor places everything from those. While the
 * report runs, the detail handler adds each line to the sums in the members, and the footer
 * handler prints them and sets them back to zero for the next block. The columns and the document
 * fields have to agree, since the fields are looked up by the names the columns create.
 */
#include "analysis/rpt銷貨業績統計.h"
#include "common/core/Text.h"
#include "common/core/globals.h"

namespace {

// ByDate leaves the switch and takes the name at the end, which also serves as the fallback for a
// value outside the enumeration.
QString layoutName(CostGrouping g)
{
    switch (g) {
    case CostGrouping::BySalesman: return QStringLiteral("rpt銷貨業績統計_業務");
    case CostGrouping::ByCustomer: return QStringLiteral("rpt銷貨業績統計_客戶");
    case CostGrouping::CategoryLines: return QStringLiteral("rpt分類統計分析");
    case CostGrouping::ByDate: break;
    }
    return QStringLiteral("rpt銷貨業績統計");
}

// Used for both the layout's title and the heading's text, so the two can't drift apart.
QString titleOf(CostGrouping g)
{
    return g == CostGrouping::CategoryLines ? QStringLiteral("分類統計分析") : QStringLiteral("成本分析(含異常)");
}

// The columns of the line: the cost analysis's, or the category list's with the brand.
std::vector<listing::Column> columnsOf(CostGrouping g)
{
    const Qt::Alignment C = Qt::AlignHCenter, R = Qt::AlignRight;
    if (g == CostGrouping::CategoryLines)
        return {{"銷貨單號", "銷貨單號", "", 90, 1350, C},           {"客    戶", "客戶簡稱", "客戶簡稱", 1485, 900},
                {"廠牌", "廠牌", "廠牌", 2415, 465},                  {"紙  品  代  號", "紙品代號", "紙品代號", 2910, 2040},
                {"紙  品  名  稱", "紙品名稱", "紙品名稱", 4980, 1260}, {"磅價", "磅價", "", 6270, 540, R},
                {"單  價", "單價", "", 6840, 720, R},                  {"長", "長", "長", 7590, 450, C},
                {"寬", "寬", "寬", 8070, 450, C},                      {"基 重", "基重", "", 8550, 630, R},
                {"令 重", "令重", "", 9210, 630, R},                   {"數      量", "數量", "", 9870, 1005, R},
                {"銷貨金額", "小計", "小計", 10905, 900, R},           {"銷貨成本", "成本", "成本", 11850, 900, R},
                {"銷貨毛利", "銷貨毛利", "毛利", 12780, 900, R},       {"毛利率", "毛利率", "", 13680, 675, R},
                {"業務員", "業務員名稱", "業務員名稱", 14625, 855}};
    std::vector<listing::Column> cols = {{"銷貨單號", "銷貨單號", "", 45, 1395, C}};
    // The second column shows the party the block heading does not: the salesman in a customer's
    // block, otherwise the customer. Both use the same place, so the columns after it need no
    // change.
    if (g == CostGrouping::ByCustomer) cols.push_back({"業 務 員", "業務員名稱", "業務員名稱", 1440, 900});
    else cols.push_back({"客    戶", "客戶簡稱", "客戶簡稱", 1440, 900});
    const std::vector<listing::Column> rest = {
        {"紙  品  代  號", "紙品代號", "紙品代號", 2385, 1890}, {"紙  品  名  稱", "紙品名稱", "紙品名稱", 4305, 1335},
        {"磅價", "磅價", "", 5685, 540, R},                     {"單  價", "單價", "", 6255, 720, R},
        {"長", "長", "長", 7005, 450, C},                        {"寬", "寬", "寬", 7500, 450, C},
        {"基 重", "基重", "", 7980, 630, R},                     {"令 重", "令重", "", 8625, 630, R},
        {"數      量", "數量", "", 9240, 1035, R},               {"銷貨金額", "小計", "小計", 10305, 900, R},
        {"銷貨成本", "成本", "成本", 11235, 900, R},             {"銷貨毛利", "銷貨毛利", "毛利", 12150, 900, R},
        {"毛利率", "毛利率", "", 13050, 675, R}};
    cols.insert(cols.end(), rest.begin(), rest.end());
    // Only the list by date gets the salesman at the far right. With blocks the salesman is
    // already in the heading or in the second column.
    if (g == CostGrouping::ByDate) cols.push_back({"業務員", "業務員名稱", "業務員名稱", 13995, 855});
    return cols;
}

// Names the controls that belong to the document rather than to the line. A grouped form leaves
// out the party in its heading, because columnsOf makes no detail column for it; a name added here
// needs a column there.
QStringList documentFields(CostGrouping g)
{
    switch (g) {
    case CostGrouping::BySalesman: return {QStringLiteral("txt銷貨單號"), QStringLiteral("txt客戶簡稱")};
    case CostGrouping::ByCustomer: return {QStringLiteral("txt銷貨單號"), QStringLiteral("txt業務員名稱")};
    case CostGrouping::ByDate:
    case CostGrouping::CategoryLines: break;
    }
    return {QStringLiteral("txt銷貨單號"), QStringLiteral("txt客戶簡稱"), QStringLiteral("txt業務員名稱")};
}

} // namespace

rpt銷貨業績統計::rpt銷貨業績統計(const CostAnalysisRequest& request)
    : report::Layout(layoutName(request.grouping), titleOf(request.grouping)), m_grouping(request.grouping),
      m_document(QStringLiteral("銷貨單號"), documentFields(request.grouping))
{
    const AnalysisStatement st = CostAnalysisStatementOf(request);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 10;
    pageHeader().height = 0;
    pageFooter().height = 0;
    // The category list counts as ungrouped: like the list by date it has one block and one
    // running page number.
    const bool grouped = m_grouping == CostGrouping::BySalesman || m_grouping == CostGrouping::ByCustomer;
    const bool category = m_grouping == CostGrouping::CategoryLines;
    // The grouped forms are narrower because they lack the salesman column at the right, which
    // ends at 14850 in the list by date and at 15480 in the category list.
    const int W = category ? 15525 : grouped ? 14715 : 14880, L = 45;
    // Without blocks this holds 客戶代號 as well, but it is then neither used for the group nor read
    // by the heading's handler.
    const QString blockColumn = m_grouping == CostGrouping::BySalesman ? QStringLiteral("業務員代號") : QStringLiteral("客戶代號");
    report::Section& h = grouped ? addGroupHeader(blockColumn) : addGroupHeader();
    // The heading belongs to a group, so it has to be repeated to appear on a block's later pages;
    // its handler also advances the page number.
    h.repeatOnEveryPage = true;
    h.height = grouped ? 1455 : 1365;
    // Grouped forms have the rule 90 lower, matching their taller heading. The column headings and
    // the lower rule are placed from this value, so they move with it.
    const int top = grouped ? 1080 : 990;   // the rule over the column headings
    // Positions are worked out from W so that each form fits its width. The title is centred: with
    // W = 14880 it starts at 7440 - 1620 = 5820 and ends at 9060.
    const report::PageHeading heading{.company = {L, 0, W - L, 540},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("lbl標題"), W / 2 - 1620, 45, 3240, 450},
                                      .titleText = titleOf(m_grouping),
                                      .titleSize = 18,
                                      .periodCaption = {QStringLiteral("lbl銷貨日期"), L, 675, 1035, 270},
                                      .periodCaptionText = QStringLiteral("銷貨日期："),
                                      .periodFrom = {QStringLiteral("txt日期1"), 1080, 675, 900, 270},
                                      .periodTilde = {QStringLiteral("lbl至"), 1980, 675, 270, 270},
                                      .periodTo = {QStringLiteral("txt日期2"), 2250, 675, 900, 270},
                                      .dateCaption = {QStringLiteral("lbl列表日期"), W - 2115, 675, 1035, 270},
                                      .dateCaptionText = QStringLiteral("列表日期："),
                                      .date = {QStringLiteral("txt列印日期"), W - 1080, 675, 1035, 270},
                                      .pageCaption = {QStringLiteral("lbl頁次"), W - 2115, 405, 1035, 270},
                                      .page = {QStringLiteral("txt頁次"), W - 1080, 405, 1035, 270},
                                      .rule = {QStringLiteral("lin表頭"), L, top, W}};
    report::addPageHeading(h, heading);
    control(QStringLiteral("txt公司名稱")).visible = false;   // filled for the record, the title prints instead
    if (category) {
        // The category list places its title, company name and right-hand block where its form has them.
        listing::place(*this, "lbl標題", 6120, 2700);
        listing::place(*this, "txt公司名稱", 90, 15390);
        // These replace the places worked out from W, so for this form a change to the heading
        // above does not move the captions or their values.
        for (const char* caption : {"lbl頁次", "lbl列表日期"}) listing::place(*this, caption, 13590, 1035);
        for (const char* value : {"txt頁次", "txt列印日期"}) listing::place(*this, value, 14625, W - 14625);
    }
    for (const char* f : {"txt日期1", "txt日期2"}) control(QString::fromUtf8(f)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    const int thresholdLeft = category ? 11430 : 3420;
    h.addLabel(QStringLiteral("lbl百分比"), thresholdLeft, 675, 630, 270, QStringLiteral("毛利："));
    h.addField(QStringLiteral("txt百分比"), thresholdLeft + 630, 675, 1800, 270);
    if (m_grouping == CostGrouping::BySalesman) {
        h.addLabel(QStringLiteral("lbl業務員"), 6300, 675, 1080, 270, QStringLiteral("業  務  員："));
        h.addField(QStringLiteral("txt業務員"), 7380, 675, 1800, 270, QStringLiteral("業務員名稱"));
    } else if (m_grouping == CostGrouping::ByCustomer) {
        h.addLabel(QStringLiteral("lbl客戶"), 6300, 675, 1080, 270, QStringLiteral("客　　戶："));
        h.addField(QStringLiteral("txt客戶"), 7380, 675, 2700, 270);
    }
    // Without a threshold both the caption and the value are hidden. The text is still set, but it
    // is not shown.
    const bool threshold = !request.threshold.isEmpty();
    control(QStringLiteral("lbl百分比")).visible = threshold;
    control(QStringLiteral("txt百分比")).visible = threshold;
    control(QStringLiteral("txt百分比")).text = request.threshold + QStringLiteral("   ％以下");

    const std::vector<listing::Column> cols = columnsOf(m_grouping);
    report::Section& d = detail();
    d.height = 360;
    listing::addColumns(h, d, cols, top + 60, top + 360, 45);
    if (category) {
        // These lookups need the controls that addColumns has just made, so they must stay after
        // it.
        control(QStringLiteral("lbl紙品名稱")).font.size = 9;   // the spaced heading fills its narrow column
        control(QStringLiteral("txt銷貨單號")).font.size = 9;    // a full number with its kind
        control(QStringLiteral("txt磅價")).font.size = 7.5;
    }
    const int rateLeft = category ? 13680 : 13050;
    // The three amounts are bound to the record and only get a number format here; the detail
    // handler does not write them.
    for (const char* f : {"txt小計", "txt成本", "txt銷貨毛利"}) control(QString::fromUtf8(f)).setFormat(QStringLiteral("#,##0"));
    // The percent sign is a label of its own right after the rate column. In the list by date it
    // covers 13725 to 13950, just clear of the salesman at 13995.
    d.addLabel(QStringLiteral("lbl毛利率"), rateLeft + 675, 45, 225, 270, QStringLiteral("%"));

    const QString from = HeadingDateText(request.dateFrom), to = HeadingDateText(request.dateTo);
    // A block's page number comes from m_pages by the party's code, while the ungrouped forms
    // simply count on. The customer's code and short name are joined into one text such as
    // [code]name.
    h.onFormat = [this, heading, from, to, blockColumn, grouped] {
        if (grouped) {
            const QString key = record().text(blockColumn).trimmed();
            m_page = m_pages.next(key);
            if (m_grouping == CostGrouping::ByCustomer)
                control(QStringLiteral("txt客戶")).text =
                    QStringLiteral("[") + key + QStringLiteral("]") + record().text(QStringLiteral("客戶簡稱")).trimmed();
        } else {
            ++m_page;
        }
        report::fillPageHeading(*this, heading, m_page, from, to);
    };
    d.onFormat = [this] {
        const db::Row& r = record();
        m_document.format(*this);
        for (const char* f : {"磅價", "單價", "令重", "基重"})
            control(QStringLiteral("txt") + QString::fromUtf8(f)).text = BlankWhenZero(r.value(QString::fromUtf8(f)));
        control(QStringLiteral("txt數量")).text = ListingQuantityText(r.text(QStringLiteral("單位")), r.number(QStringLiteral("令")),
                                                                      r.number(QStringLiteral("張")), r.text(QStringLiteral("單位")));
        const bool returned = r.text(QStringLiteral("單別")).trimmed() == QStringLiteral("銷退");
        // The document number is written with its kind attached, (退) when 單別 is exactly 銷退 after
        // trimming and (銷) for any other value, since these forms have no column for the kind.
        control(QStringLiteral("txt銷貨單號")).text =
            r.text(QStringLiteral("銷貨單號")).trimmed() + (returned ? QStringLiteral(" (退)") : QStringLiteral(" (銷)"));
        control(QStringLiteral("txt毛利率")).text = db::jetFormat(r.number(QStringLiteral("毛利率")), QStringLiteral("0.00"));
        // The sums take the record's figures as they are, with no sign applied here for returns. A
        // negative line therefore has to be negative in the query's result already.
        m_amount += r.number(QStringLiteral("小計"));
        m_cost += r.number(QStringLiteral("成本"));
        m_margin += r.number(QStringLiteral("毛利"));
        ++m_count;
    };
    // Added second, so its footer is number 2 and the block's is number 1. Another group put in
    // between would shift these numbers.
    addGroupHeader(QStringLiteral("銷貨單號")).height = 0;
    report::Section& doc = groupFooter(2);
    doc.height = 15;
    doc.addLine(QStringLiteral("lin單據"), L, 0, W, 0);
    report::Section& f = groupFooter(1);
    f.height = 525;
    if (grouped) f.newPage = report::NewPage::After;
    // The category list's count stands closer to its caption.
    const int countLeft = category ? 1080 : 1440;
    f.addLabel(QStringLiteral("lbl合計"), 90, 90, countLeft - 90, 300, QStringLiteral("合        計："));
    f.addField(QStringLiteral("txt筆數"), countLeft, 90, 720, 300).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    f.addLabel(QStringLiteral("lbl筆"), countLeft + 720, 90, 300, 300, QStringLiteral("筆"));
    const int sumLeft = category ? 10905 : 10305;
    // Each total starts 450 left of its column and is 1350 wide, which leaves room for longer
    // figures. The first ends at 10305 - 450 + 1350 = 11205, the right edge of the 900 wide amount
    // column.
    const std::pair<const char*, int> sums[] = {{"txt小計1", sumLeft}, {"txt成本1", sumLeft + 930}, {"txt銷貨毛利1", sumLeft + 1860}};
    for (const auto& [name, left] : sums)
        f.addField(QString::fromUtf8(name), left - 450, 90, 1350, 300).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addField(QStringLiteral("txt毛利率1"), rateLeft, 90, 675, 300).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLabel(QStringLiteral("lbl毛利率1"), rateLeft + 675, 90, 225, 300, QStringLiteral("%"));
    f.addLine(QStringLiteral("lin合計"), L, 450, W, 450);
    // The rate is taken from the block's total sales and margin, not from the lines' own rates,
    // which can't be added or averaged without weighting.
    f.onFormat = [this] {
        const QString amount = QStringLiteral("#,##0");
        const double sales = SumWithoutNoise(m_amount), margin = SumWithoutNoise(m_margin);
        control(QStringLiteral("txt小計1")).text = db::jetFormat(sales, amount);
        control(QStringLiteral("txt成本1")).text = db::jetFormat(SumWithoutNoise(m_cost), amount);
        control(QStringLiteral("txt銷貨毛利1")).text = db::jetFormat(margin, amount);
        control(QStringLiteral("txt毛利率1")).text = NumberToText(TotalMarginRate(sales, margin));
        control(QStringLiteral("txt筆數")).text = QString::number(m_count);
        // Cleared only after printing, so that the next salesman or customer starts from zero.
        m_amount = m_cost = m_margin = 0;
        m_count = 0;
    };
}

// The footer clears the sums only when a block ends. Clearing them here too keeps a run that
// stopped halfway from leaking its lines into the next one.
void rpt銷貨業績統計::reportStart()
{
    m_page = 0;
    m_count = 0;
    m_amount = m_cost = m_margin = 0;
    m_pages.reset();
    m_document.reset();
    pageSetup().orientation = report::Orientation::Landscape;
    // Only the category list fixes its paper size; the other forms leave that setting untouched.
    if (m_grouping == CostGrouping::CategoryLines) pageSetup().setPaper(report::Paper::A4);
    pageSetup().setMargins(400, 400, 200, 1000);
}
