/*
 * Lays out the monthly summaries of receivables and payments, all in one constructor driven by the
 * request. The request picks the report name, title, grouping key and two column lists, one for
 * the leading texts and one for the amounts; loops over these lists then place headings, detail
 * fields and totals, so the three stay aligned. While the report runs, the group heading's format
 * handler counts pages per key in two members, which reportStart resets before each run.
 */
#include "finance/MonthlyBillingLayouts.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

namespace {

// This number lies outside the four names below, so it has to be tested before the layout is
// clamped to 0..3; clamped first, it would turn into layout 3.
constexpr int kAgingDetailLayout = 4;

const char* const kMonthlyBillingNames[4] = {"rpt每月請款總表", "rpt每月請款總表1", "rpt每月請款總表2", "rpt每月請款總表3"};

// "99 年 1 月" of a RocMonth.
QString monthWords(const QString& month)
{
    // The month must be five digits, year then month; the conversion to int drops leading zeros,
    // so 09901 gives 99 and 1.
    return QString::number(month.left(3).toInt()) + Utf8(" 年 ") + QString::number(month.mid(3, 2).toInt()) + Utf8(" 月");
}

} // namespace

MonthlyBillingLayout::MonthlyBillingLayout(const MonthlyBillingRequest& request)
    : report::Layout(request.payables           ? Utf8("rpt每月付款總表")
                     : request.layout == kAgingDetailLayout ? Utf8("rpt應收款明細表")
                                                : Utf8(kMonthlyBillingNames[std::clamp(request.layout, 0, 3)]),
                     request.payables           ? Utf8("每月付款總表")
                     : request.layout == kAgingDetailLayout ? Utf8("應收款明細表")
                     : request.layout >= 2      ? Utf8("業務員每月總表")
                                                : Utf8("每月請款總表"))
{
    const bool pay = request.payables, agingDetail = !pay && request.layout == kAgingDetailLayout;
    // Payments and the aging detail share the by-month form, so both become kind 0 and differ from
    // it through their own flags. Other values out of range are pulled in: -1 acts as 0 and 7 as
    // 3.
    const int kind = pay || agingDetail ? 0 : std::clamp(request.layout, 0, 3);
    const ReceivableStatement st = MonthlyBillingStatement(request);
    setQuery(st.sql, st.params);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 12;
    pageHeader().height = 0;
    pageFooter().height = 0;
    // The right edge is shared by the heading and both amount lists: the last amount column ends
    // at 9525 + 1185 = 10710, in the aging detail at 9310 + 1400 = 10710. Columns that are moved
    // or widened should keep to it.
    const int L = 90, R = 10710;
    // The same column name serves the group key and the page count in the format handler, so the
    // statement has to return it under exactly this name.
    const QString keyColumn = pay ? Utf8("付款年月") : kind == 1 ? Utf8("客戶代號") : kind == 3 ? Utf8("業務員代號") : Utf8("請款年月");
    report::Section& h = addGroupHeader();
    h.groupKey = [keyColumn](const db::Row& r) { return QVariant(r.text(keyColumn).trimmed()); };
    h.repeatOnEveryPage = true;
    h.height = 2280;
    const report::PageHeading heading{.company = {L, 0, R - L, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = pay ? report::HeadingPart{Utf8("Label1"), 4050, 540, 2700, 420}
                                                   : report::HeadingPart{Utf8("Label1"), 3960, 540, 2970, 420},
                                      .titleText = title,
                                      .titleSize = 18,
                                      .dateCaption = {Utf8("lbl印表日期"), 8280, 1425, 1260, 300},
                                      .date = {Utf8("txt印表日期"), 9540, 1425, 1170, 300},
                                      .pageCaption = {Utf8("lbl頁次"), 8280, 1080, 1260, 300},
                                      .page = {Utf8("txt頁次"), 9540, 1080, 1170, 300},
                                      .rule = {Utf8("lin表頭"), L, 1815, R}};
    report::addPageHeading(h, heading);
    if (kind == 0 || kind == 2) {
        const int captionWidth = agingDetail ? 1600 : 1260;
        h.addLabel(Utf8("lbl請款年月"), L, 1425, captionWidth, 300, pay ? Utf8("付款年月：") : agingDetail ? Utf8("應收帳款年月：") : Utf8("請款年月："));
        // No column is named for this field because the format handler writes the month in words
        // into it for each heading.
        h.addField(Utf8("fld請款年月"), L + captionWidth, 1425, pay ? 1440 : 1800, 300);
    } else if (kind == 1) {
        h.addLabel(Utf8("lbl客戶"), L, 1425, 1260, 300, Utf8("客　　戶："));
        h.addField(Utf8("txt客戶代號"), 1350, 1425, 1300, 300, Utf8("客戶代號"));
        h.addField(Utf8("txt客戶簡稱"), 2700, 1425, 2400, 300, Utf8("客戶簡稱"));
    } else {
        h.addLabel(Utf8("lbl請款年月"), L, 1080, 1260, 300, Utf8("請款年月："));
        h.addField(Utf8("txt日期_起"), 1350, 1080, 1000, 300).text = RocMonthDisplay(request.monthFrom.trimmed());
        h.addLabel(Utf8("lbl至"), 2350, 1080, 300, 300, Utf8("～"));
        // An open end month is printed as 9999999 run through the month pattern, while the start
        // month goes through RocMonthDisplay as entered.
        const QString to = request.monthTo.trimmed().isEmpty() ? Utf8("9999999") : request.monthTo.trimmed();
        h.addField(Utf8("txt日期_末"), 2650, 1080, 1200, 300).text = db::jetFormat(db::jetVal(to), Utf8("###/##"));
        h.addLabel(Utf8("lbl業務員"), L, 1425, 1260, 300, Utf8("業  務  員："));
        h.addField(Utf8("Field6"), 1350, 1425, 2400, 300, Utf8("業務員名稱"));
    }
    // The heading data and the key are captured by copy, since the handler runs long after the
    // constructor's locals are gone.
    h.onFormat = [this, heading, keyColumn, kind] {
        const QString key = record().text(keyColumn).trimmed();
        // Headings for keys A, A, B are numbered 1, 2, 1. The count rises with each call, so it
        // relies on the heading being formatted once per page and on the rows of one key coming
        // together.
        if (key != m_groupKey || m_groupPage == 0) {
            m_groupKey = key;
            m_groupPage = 1;
        } else {
            ++m_groupPage;
        }
        report::fillPageHeading(*this, heading, m_groupPage);
        // The control exists just in these two kinds; the customer and salesman headings show
        // their key through bound fields.
        if (kind == 0 || kind == 2) control(Utf8("fld請款年月")).text = monthWords(key);
    };

    struct Column {
        const char* heading;
        const char* field;
        int left, width;
    };
    // An empty heading marks a name column that stands under the heading of the code column before
    // it.
    std::vector<Column> lead;
    if (pay) lead = {{"廠　商", "廠商代號", 90, 1170}, {"", "廠商簡稱", 1260, 1935}};
    else if (agingDetail)
        lead = {{"客　戶", "客戶代號", 90, 1000},    {"", "客戶簡稱", 1100, 1300}, {"聯  絡  電  話", "電話1", 2420, 1700},
                {"聯  絡  人", "聯絡人", 4140, 1200}, {"收款日期", "收款日期", 5360, 980}, {"月數", "月數", 6350, 480}};
    else if (kind == 0 || kind == 3) lead = {{"客　　　戶", "客戶代號", 90, 1000}, {"", "客戶簡稱", 1100, 2100}};
    else if (kind == 1) lead = {{"請款年月", "請款年月", 90, 1200}};
    else lead = {{"業 務 員", "業務員名稱", 90, 1000}, {"客　　　戶", "客戶代號", 1100, 1000}, {"", "客戶簡稱", 2110, 1100}};
    const char* taxHeading = kind == 2 ? "稅　額" : kind == 3 ? "稅　  額" : "稅　　額";
    const char* allowanceHeading = kind == 3 ? "折  　讓" : "折　　讓";
    std::vector<Column> amounts = {{"合　　計", "合計", 3240, 1185},        {taxHeading, "稅額", 4485, 1185},
                              {"總　　計", "總計", 5745, 1185},        {allowanceHeading, "折讓", 7005, 1185},
                              {"折讓稅額", "折讓稅額", 8265, 1185},
                              {pay ? "實付金額" : "實收金額", pay ? "實付金額" : "實收金額", 9525, 1185}};
    if (agingDetail) amounts = {{"合　計", "合計", 6840, 1250}, {"稅  額", "稅額", 8100, 1200}, {"總　計", "總計", 9310, 1400}};
    report::Section& d = detail();
    d.height = 465;
    for (const Column& c : lead) {
        if (*c.heading) {
            // The party heading spans code and name.
            const int width = QByteArray(c.field) == "廠商代號"                    ? 3090
                              : QByteArray(c.field) == "客戶代號" && !agingDetail ? 3120 - c.left
                                                                                 : c.width;
            h.addLabel(Utf8("lbl") + Utf8(c.field), c.left, 1905, width, 300, Utf8(c.heading)).setAlign(Qt::AlignLeft | Qt::AlignTop);
            h.addLine(Utf8("lin") + Utf8(c.field), c.left, 2265, c.left + width, 2265);
        }
        report::Control& f = d.addField(Utf8("txt") + Utf8(c.field), c.left, 60, c.width, 330, Utf8(c.field));
        if (agingDetail && QByteArray(c.field) == "客戶代號") f.font.size = 10;
    }
    // In the customer layout the month is a detail column, so it is reformatted row by row and not
    // in the heading.
    if (kind == 1)
        d.onFormat = [this] { control(Utf8("txt請款年月")).text = RocMonthDisplay(record().text(Utf8("請款年月")).trimmed()); };
    report::Section& f = groupFooter(1);
    // The height has to stay above the position of the closing line added at the end, which is 540
    // for payments and 510 otherwise.
    f.height = pay || agingDetail ? 585 : kind == 0 || kind == 2 ? 555 : 570;
    // Each group ends its page, which is what lets the heading number pages per group without two
    // groups sharing one page.
    f.newPage = report::NewPage::After;
    f.addLabel(Utf8("lbl合計"), L, 90, 1260, 330, Utf8("合　　計："));
    for (const Column& c : amounts) {
        h.addLabel(Utf8("lbl") + Utf8(c.field), c.left, 1905, c.width, 300, Utf8(c.heading)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(Utf8("lin") + Utf8(c.field), c.left + 60, 2265, c.left + c.width - 60, 2265);
        d.addField(Utf8("txt") + Utf8(c.field), c.left, 60, c.width, 330, Utf8(c.field)).setFormat(Utf8("#,##0")).setAlign(Qt::AlignRight | Qt::AlignTop);
        const bool wide = QByteArray(c.field) == "合計" || QByteArray(c.field) == "稅額";
        // The total starts 60 further left and is 60 wider, giving longer sums room while the
        // right edges stay in line: 3180 + 1245 and 3240 + 1185 both end at 4425.
        f.addField(Utf8("sum") + Utf8(c.field), c.left - 60, 90, c.width + 60, 330, Utf8(c.field))
            .setFormat(wide ? Utf8("###,###,##0") : Utf8("#,##0"))
            .setAlign(Qt::AlignRight | Qt::AlignTop)
            .setSummary(report::SummaryFunc::Sum);
    }
    d.addLine(Utf8("lin明細"), L, 450, R, 450);
    f.addLine(Utf8("lin合計"), L, pay ? 540 : 510, R, pay ? 540 : 510);
}

void MonthlyBillingLayout::reportStart()
{
    // The layout can run more than once. Without this reset, a report of a single month that took
    // three pages would start its next run at page 4, because the key would seem unchanged.
    m_groupKey.clear();
    m_groupPage = 0;
    pageSetup().setPaper(report::Paper::Letter);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 300, 400, 1000);
}

std::unique_ptr<MonthlyBillingLayout> CreateMonthlyBillingLayout(const MonthlyBillingRequest& request)
{
    return std::make_unique<MonthlyBillingLayout>(request);
}
