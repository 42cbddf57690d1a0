/*
 * Builds the sales detail list in four forms that share one constructor. The Member value picks
 * the name, title, page size, columns and selection through the helpers below, and olderMember
 * separates the two pairs that differ in behaviour. The constructor sets the query and places the
 * controls; its handlers fill in the heading, the computed texts and the line count as the records
 * pass. reportStart resets the counters and applies the member's page setup. The last function
 * registers the four forms by name, so that they can be created without a caller's request.
 */
#include "analysis/rpt銷貨日報明細.h"
#include "report/LayoutRegistry.h"

namespace {

using Member = rpt銷貨日報明細::Member;

bool olderMember(Member m) { return m == Member::Older || m == Member::Older2; }

// The fields that belong to the document rather than to the line. A name may be listed only for a
// member that has such a control: Older has no 廠商簡稱 column, and 業務員名稱 is a column of Wide alone.
QStringList documentFields(Member m)
{
    QStringList f = {QStringLiteral("txt銷貨單號"), QStringLiteral("txt銷貨日期"), QStringLiteral("txt客戶簡稱")};
    if (olderMember(m)) f << QStringLiteral("txt單別");
    if (m != Member::Older) f << QStringLiteral("txt廠商簡稱");
    if (!olderMember(m)) f << QStringLiteral("txt倉別");
    if (m == Member::Wide) f << QStringLiteral("txt業務員名稱");
    return f;
}

// Each member's name, printed width and page margins (left, top, right, bottom), in Member's order.
struct MemberPage {
    const char* name;
    int width;
    int left, top, right, bottom;
};
const MemberPage kMemberPages[] = {{"rpt銷貨日報明細1", 14940, 400, 400, 0, 500},
                                   {"rpt銷貨日報明細1_1", 11175, 400, 400, 0, 1000},
                                   {"rpt銷貨日報明細", 10875, 400, 400, 200, 1000},
                                   {"rpt銷貨日報明細2", 11505, 200, 400, 0, 1000}};
// The enum value is the index, without a bounds check, so a new member needs its row at the
// matching position in the table.
const MemberPage& pageOf(Member m) { return kMemberPages[int(m)]; }
// The table holds plain char names, which are decoded as UTF-8; the name is used both for the
// layout and for its registration.
QString memberName(Member m) { return QString::fromUtf8(pageOf(m).name); }

QString memberTitle(Member m) { return olderMember(m) ? QStringLiteral("銷貨日報明細") : QStringLiteral("銷貨明細表"); }

// The older members keep the date range and the customer only.
SalesDetailRequest selectionOf(const SalesDetailRequest& r, Member m)
{
    if (!olderMember(m)) return r;
    // The values are assigned by position, so this line depends on the order of
    // SalesDetailRequest's fields. The two empty braces drop filters that the caller may have set.
    return SalesDetailRequest{r.dateFrom, r.dateTo, r.customer, {}, {}, SalesSource::All};
}

// A column with an empty third entry gets its text from the detail's onFormat. 銷貨單號 is such a
// column in Wide and Portrait, where a suffix is added, but is bound directly in the older
// members. The last column ends at the member's print width in three of them, for example 14040 +
// 900 = 14940 for Wide; Portrait ends at 11130 of 11175.
std::vector<listing::Column> memberColumns(Member m)
{
    const Qt::Alignment C = Qt::AlignHCenter, R = Qt::AlignRight;
    switch (m) {
    case Member::Wide:
        return {{"銷貨日", "銷貨日期", "", 90, 630, C},
                {"銷貨單號", "銷貨單號", "", 720, 1530, C},
                {"客    戶", "客戶簡稱", "客戶簡稱", 2250, 900},
                {"廠牌", "廠牌", "廠牌", 3180, 630},
                {"紙  品  代  號", "紙品代號", "紙品代號", 3840, 2145},
                {"紙 品 名 稱", "紙品名稱", "紙品名稱", 6000, 1350},
                {"長", "磅價", "長", 7365, 495, C},
                {"寬", "單價1", "寬", 7875, 495, C},
                {"基 重", "基重", "", 8400, 630, R},
                {"令 重", "令重", "", 9060, 630, R},
                {"數       量", "數量", "", 9720, 1170, R},
                {"說       明", "說明", "說明", 10920, 1620},
                {"送    貨", "廠商簡稱", "廠商簡稱", 12570, 900},
                {"倉別", "倉別", "倉別", 13485, 540},
                {"業務員", "業務員名稱", "業務員名稱", 14040, 900}};
    case Member::Portrait:
        return {{"銷貨日", "銷貨日期", "", 90, 540, C},
                {"銷貨單號", "銷貨單號", "", 645, 1440, C},
                {"客    戶", "客戶簡稱", "客戶簡稱", 2100, 900},
                {"廠牌", "廠牌", "廠牌", 3015, 600},
                {"紙 品 名 稱", "紙品名稱", "紙品名稱", 3630, 1500},
                {"長", "磅價", "長", 5145, 450, C},
                {"寬", "單價1", "寬", 5610, 450, C},
                {"基 重", "基重", "", 6075, 540, R},
                {"令 重", "令重", "", 6630, 600, R},
                {"數       量", "數量", "", 7245, 1080, R},
                {"說       明", "說明", "說明", 8340, 1350},
                {"送 貨", "廠商簡稱", "廠商簡稱", 9705, 855},
                {"倉別", "倉別", "倉別", 10575, 555}};
    case Member::Older:
        return {{"日期", "銷貨日期", "", 90, 540, C},
                {"銷貨單號", "銷貨單號", "銷貨單號", 645, 1170, C},
                {"單別", "單別", "單別", 1830, 540, C},
                {"客    戶", "客戶簡稱", "客戶簡稱", 2385, 900},
                {"紙  品  代  號", "紙品代號", "紙品代號", 3300, 1700},
                {"紙  品  名  稱", "紙品名稱", "紙品名稱", 5015, 1500},
                {"長", "磅價", "長", 6530, 450, C},
                {"寬", "單價1", "寬", 6995, 450, C},
                {"基 重", "基重", "", 7460, 540, R},
                {"數       量", "數量", "", 8015, 1150, R},
                {"說            明", "說明", "說明", 9180, 1695}};
    // Older2 leaves the switch and gets the list below, so the function returns a value after the
    // switch too. Its columns leave a gap between 9970 and 10660, which the constructor fills with
    // the 備註 heading.
    case Member::Older2: break;
    }
    return {{"日期", "銷貨日期", "", 90, 540, C},
            {"銷貨單號", "銷貨單號", "銷貨單號", 645, 1080, C},
            {"單別", "單別", "單別", 1740, 540, C},
            {"客    戶", "客戶簡稱", "客戶簡稱", 2295, 820},
            {"紙  品  名  稱", "紙品名稱", "紙品名稱", 3130, 1420},
            {"廠牌", "廠牌", "廠牌", 4565, 600},
            {"長", "磅價", "長", 5180, 450, C},
            {"寬", "單價1", "寬", 5645, 450, C},
            {"基 重", "基重", "", 6110, 540, R},
            {"數       量", "數量", "", 6665, 1110, R},
            {"說            明", "說明", "說明", 7790, 1610},
            {"倉別", "倉別", "倉別", 9415, 555},
            {"送    貨", "廠商簡稱", "廠商簡稱", 10660, 845}};
}

} // namespace

rpt銷貨日報明細::rpt銷貨日報明細(const SalesDetailRequest& request, Member member)
    : report::Layout(memberName(member), memberTitle(member)), m_member(member), m_document(QStringLiteral("銷貨單號"), documentFields(member))
{
    const bool landscape = member == Member::Wide;
    // The query is built from the reduced selection, while the heading below takes its dates from
    // the full request; selectionOf leaves the dates unchanged, so the two agree.
    const AnalysisStatement st = SalesDetailStatementOf(selectionOf(request, member));
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = member == Member::Portrait ? 10 : 11;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int W = pageOf(member).width;
    report::Section& h = addGroupHeader();
    const report::PageHeading heading = listing::addListHeading(*this, h, memberTitle(member), QStringLiteral("銷貨日期："), W, landscape);
    const std::vector<listing::Column> cols = memberColumns(member);
    report::Section& d = detail();
    d.height = 360;
    const int top = listing::headingTop(landscape);
    const bool older = olderMember(member);
    listing::addColumns(h, d, cols, top, top + 300, 60, 270);
    if (landscape) {
        // The right-hand values start at 13860 and are 990 wide, so they end at 14850, level with
        // the end of the heading's rule set below.
        listing::placeHeading(*this, 6300, 2340, 12780, 13860, 990);
        control(QStringLiteral("Label1")).height = 540;
        // The heading's rule stops short of the print width, as the hidden company line does.
        control(QStringLiteral("lin表頭")).width = 14850 - 90;
        control(QStringLiteral("txt公司名稱")).width = 14760;
    }
    if (member == Member::Older2) {
        // 備註 heads an empty column.
        h.addLabel(QStringLiteral("lbl備註"), 9985, top, 660, 270, QStringLiteral("備註")).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(QStringLiteral("lin備註"), 9985, top + 300, 10645, top + 300);
    }
    QStringList hidden = {QStringLiteral("客戶代號"), QStringLiteral("令"), QStringLiteral("張"), QStringLiteral("單位"),
                          QStringLiteral("令數"), QStringLiteral("計價單位")};
    // Wide and Portrait have no 單別 column, so the field is carried hidden; the older members print
    // it.
    if (!older) hidden.prepend(QStringLiteral("單別"));
    // Older does not print 令重, but the detail handler writes txt令重 for every member except Older2,
    // so the control has to exist here.
    if (member == Member::Older) hidden << QStringLiteral("令重");
    listing::addHiddenFields(d, hidden);
    const QString from = HeadingDateText(request.dateFrom), to = HeadingDateText(request.dateTo);
    h.onFormat = [this, heading, from, to] { report::fillPageHeading(*this, heading, ++m_page, from, to); };
    d.onFormat = [this, older] {
        const db::Row& r = record();
        m_document.format(*this);
        control(QStringLiteral("txt基重")).text = BlankWhenZero(r.value(QStringLiteral("基重")));
        if (m_member != Member::Older2) control(QStringLiteral("txt令重")).text = BlankWhenZero(r.value(QStringLiteral("令重")));
        if (!older) {
            // Exactly 銷退, after trimming, marks a return; any other value, an empty one included,
            // is shown as a sale. A number A001 prints as "A001 (退)" or "A001 (銷)". The older
            // members skip this because their 單別 column shows the kind.
            const bool returned = r.text(QStringLiteral("單別")).trimmed() == QStringLiteral("銷退");
            control(QStringLiteral("txt銷貨單號")).text =
                r.text(QStringLiteral("銷貨單號")).trimmed() + (returned ? QStringLiteral(" (退)") : QStringLiteral(" (銷)"));
        }
        control(QStringLiteral("txt銷貨日期")).text = MonthDayText(r.value(QStringLiteral("銷貨日期")));
        control(QStringLiteral("txt數量")).text = ListingQuantityText(r.text(QStringLiteral("單位")), r.number(QStringLiteral("令")),
                                                                      r.number(QStringLiteral("張")), r.text(QStringLiteral("單位")));
        ++m_count;
    };
    // Added second, so its footer is number 2 and carries the rule between documents; number 1 is
    // the group over the whole list, which holds the count.
    addGroupHeader(QStringLiteral("銷貨單號")).height = 0;
    report::Section& doc = groupFooter(2);
    doc.height = 15;
    doc.addLine(QStringLiteral("lin單據"), 90, 0, W, 0);
    report::Section& f = groupFooter(1);
    listing::addCountFooter(f, W);
    // The count is not cleared here, since this footer closes the whole list; reportStart does
    // that for the next run.
    f.onFormat = [this] { control(QStringLiteral("txt筆數")).text = QString::number(m_count); };
}

void rpt銷貨日報明細::reportStart()
{
    m_page = 0;
    m_count = 0;
    m_document.reset();
    // The margins come from the same table row as the print width, so the two should be changed
    // together: a wider layout needs the paper that its margins leave.
    const MemberPage& p = pageOf(m_member);
    pageSetup().orientation = m_member == Member::Wide ? report::Orientation::Landscape : report::Orientation::Portrait;
    pageSetup().setMargins(p.left, p.top, p.right, p.bottom);
}

// Has to run before a layout is looked up by name. Each factory keeps its own copy of the member,
// as the loop variable is gone when it is called, and builds a new layout from a default request
// rather than a user's selection.
void RegisterSalesDetailLayouts()
{
    for (Member m : {Member::Wide, Member::Portrait, Member::Older, Member::Older2})
        report::registerLayout(memberName(m), [m] { return std::make_unique<rpt銷貨日報明細>(SalesDetailRequest{}, m); });
}
