/*
 * Builds the listing of uncollected sales lines. UnpaidListingStatement turns the filter into a
 * parameterised query, and the layout's constructor binds its columns to the controls described in
 * kUnpaidColumns. The whole page heading sits in a group header repeated on every page, with the
 * page number counted by the report itself, and the group's footer carries the line count and the
 * three totals. ListingPeriodText serves only the printed period and has no part in the selection.
 */
#include "finance/ReceivableListings.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

namespace {

// `field` names the control and `column` the query column behind it; the two often differ, as
// txt小計 shows 應收金額. `amount` asks for grouping by thousands.
struct UnpaidColumn {
    const char *field, *caption, *column;
    int left, width;
    Qt::Alignment align;
    bool amount;
};

constexpr int kUnpaidWidth = 10860;
// The three amounts must stay at positions 8 to 10, in this order: the totals at the end of the
// report take their places from there.
const UnpaidColumn kUnpaidColumns[] = {
    {"txt客戶簡稱", "客戶簡稱", "客戶簡稱", 60, 1000, Qt::AlignLeft, false},
    {"txt銷貨單號", "銷貨單號", "銷貨單號", 1060, 1050, Qt::AlignLeft, false},
    {"Field1", "序", "銷貨序", 2110, 330, Qt::AlignHCenter, false},
    {"txt出庫單號", "批價單號", "出庫單號", 2440, 1050, Qt::AlignLeft, false},
    {"txt產品代號", "紙   品   代   號", "紙品代號", 3490, 1750, Qt::AlignLeft, false},
    {"txt產品名稱", "紙  品  名  稱", "紙品名稱", 5240, 1300, Qt::AlignLeft, false},
    {"txt基重", "基  重", "基重", 6540, 650, Qt::AlignRight, false},
    {"txt發票號碼", "發 票 號 碼", "發票號碼", 7190, 1050, Qt::AlignHCenter, false},
    {"txt小計", "小    計", "應收金額", 8240, 880, Qt::AlignRight, true},
    {"txt已收金額", "已沖金額", "已收金額", 9120, 880, Qt::AlignRight, true},
    {"txt未收金額", "未收金額", "未收金額", 10000, 880, Qt::AlignRight, true},
};

} // namespace

PartyListingStatement UnpaidListingStatement(const UnpaidListingFilter& f)
{
    PartyListingStatement st;
    // A line stored without its sale's number (converted) counts as one whose number is empty.
    st.sql = Utf8("SELECT * FROM 銷貨未銷明細 WHERE %1 BETWEEN ? AND ? AND COALESCE(銷貨單號, '') BETWEEN ? AND ?")
                 .arg(f.bySalesDate ? Utf8("銷貨日期") : Utf8("請款年月"));
    // An empty end becomes a high bound, because BETWEEN needs both. Compared as text, 9999999
    // comes after a month such as 11305 as well as after a seven-digit date. The COALESCE in the
    // statement matters for the number range: a null would fail BETWEEN even with both number
    // boxes empty.
    st.params = {f.from.trimmed(), f.to.trimmed().isEmpty() ? Utf8("9999999") : f.to.trimmed(), f.numberFrom.trimmed(),
                 f.numberTo.trimmed().isEmpty() ? Utf8("zzzzzzzzz") : f.numberTo.trimmed()};
    if (!f.customer.trimmed().isEmpty()) {
        st.sql += Utf8(" AND (客戶代號 LIKE ? ESCAPE '!' OR 客戶簡稱 LIKE ? ESCAPE '!')");
        const QString pattern = Utf8("%") + LikeEscaped(f.customer.trimmed()) + Utf8("%");
        // Bound twice, once for the code and once for the short name.
        st.params.push_back(pattern);
        st.params.push_back(pattern);
    }
    // Lines of one billing document without their sale follow one another by what the listing shows.
    st.sql += Utf8(" ORDER BY ") +
              db::nullsAsEmbedded({Utf8("客戶代號"), Utf8("請款年月"), Utf8("銷貨單號"), Utf8("銷貨序"), Utf8("出庫單號"), Utf8("紙品代號"),
                                   Utf8("紙品名稱"), Utf8("基重"), Utf8("應收金額"), Utf8("已收金額"), Utf8("發票號碼")});
    return st;
}

QString ListingPeriodText(const QString& value, bool isDate)
{
    const QString t = value.trimmed();
    if (t.isEmpty()) return {};
    // Going through a number drops leading zeros, so 0990105 is shown as 99/01/05.
    QString digits = QString::number(qlonglong(db::jetVal(t)));
    if (isDate) {
        // The slashes go in counted from the right, so a year of two or three digits both work:
        // 1130105 becomes 113/0105, then 113/01/05. A month takes one slash, 11305 becoming
        // 113/05.
        if (digits.size() > 4) digits.insert(digits.size() - 4, QLatin1Char('/'));
        if (digits.size() > 2) digits.insert(digits.size() - 2, QLatin1Char('/'));
    } else if (digits.size() > 2) {
        digits.insert(digits.size() - 2, QLatin1Char('/'));
    }
    return digits;
}

rpt未收款明細表1::rpt未收款明細表1(const UnpaidListingFilter& f)
    : report::Layout(Utf8("rpt未收款明細表1"), Utf8("未收款明細表"))
{
    const PartyListingStatement st = UnpaidListingStatement(f);
    setQuery(st.sql, st.params);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 9;
    // The page header and footer are closed up because the group header below does their work.
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 1830;
    const report::PageHeading heading{.company = {60, 0, kUnpaidWidth, 480},
                                      .companyName = login().company.name,
                                      .companySize = 18,
                                      .title = {Utf8("Label1"), 60, 500, kUnpaidWidth, 440},
                                      .titleText = Utf8("未收款明細表"),
                                      .titleSize = 16,
                                      .periodCaption = {Utf8("lbl日期"), 60, 1080, 1200, 280},
                                      .periodCaptionText = f.bySalesDate ? Utf8("銷貨日期：") : Utf8("請款年月："),
                                      .periodFrom = {Utf8("txt日期_起"), 1260, 1080, 1100, 280},
                                      .periodTilde = {Utf8("lbl至"), 2360, 1080, 300, 280},
                                      .periodTo = {Utf8("txt日期_末"), 2660, 1080, 1100, 280},
                                      .dateCaption = {Utf8("lbl印表日期"), 8100, 1080, 1200, 280},
                                      .date = {Utf8("txt印表日期"), 9300, 1080, 1500, 280},
                                      .pageCaption = {Utf8("lbl頁次"), 8100, 780, 1200, 280},
                                      .page = {Utf8("txt頁次"), 9300, 780, 1500, 280},
                                      .rule = {Utf8("Line7"), 60, 1420, 60 + kUnpaidWidth}};
    report::addPageHeading(h, heading);
    const QString from = ListingPeriodText(f.from, f.bySalesDate);
    const QString to = ListingPeriodText(f.to.trimmed().isEmpty() ? Utf8("9999999") : f.to, f.bySalesDate);
    // The heading and both period texts are captured by value, as the handler runs after the
    // constructor's locals are gone. Each formatting of the header counts as one page.
    h.onFormat = [this, heading, from, to] { report::fillPageHeading(*this, heading, ++m_page, from, to); };
    report::Section& d = detail();
    d.height = 375;
    for (const UnpaidColumn& k : kUnpaidColumns) {
        h.addLabel(Utf8("lbl") + Utf8(k.field), k.left, 1480, k.width, 280, Utf8(k.caption)).setAlign(Qt::AlignHCenter).font.size = 8;
        h.addLine(Utf8("ln") + Utf8(k.field), k.left, 1780, k.left + k.width, 1780);
        report::Control& c = d.addField(Utf8(k.field), k.left, 45, k.width, 280, Utf8(k.column)).setAlign(k.align);
        if (k.amount) c.setFormat(Utf8("#,##0"));
    }
    d.addLine(Utf8("Line25"), 60, 360, 60 + kUnpaidWidth, 360);
    // Rounded to two decimals and always printed with both, so 70 appears as 70.00.
    d.onFormat = [this] { control(Utf8("txt基重")).text = QString::number(RoundTo(db::jetVal(record().value(Utf8("基重"))), 2), 'f', 2); };
    report::Section& end = groupFooter(1);
    end.height = 510;
    end.addLabel(Utf8("lbl總計"), 60, 90, 1100, 300, Utf8("總　　計："));
    // Every line counts, one without its sale's number too: its billing number is always there.
    end.addField(Utf8("txt筆數"), 1160, 90, 1050, 300, Utf8("出庫單號"))
        .setAlign(Qt::AlignRight)
        .setSummary(report::SummaryFunc::Count);
    end.addLabel(Utf8("lbl筆"), 2210, 90, 330, 300, Utf8("筆"));
    const char* const sums[][2] = {{"txt應收總計合計", "應收金額"}, {"txt已收金額合計", "已收金額"}, {"txt未收金額合計", "未收金額"}};
    for (int i = 0; i < 3; ++i) {
        // Each total sits under its own column but starts 200 further left, giving a longer figure
        // room while the right edges still line up: 應收金額 runs from 8040 for 1080 and ends at 9120,
        // as the column does.
        const UnpaidColumn& k = kUnpaidColumns[8 + i];
        end.addField(Utf8(sums[i][0]), k.left - 200, 90, k.width + 200, 300, Utf8(sums[i][1]))
            .setAlign(Qt::AlignRight)
            .setFormat(Utf8("#,##0"))
            .setSummary(report::SummaryFunc::Sum);
    }
    end.addLine(Utf8("Line5"), 60, 450, 60 + kUnpaidWidth, 450);
}

void rpt未收款明細表1::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(300, 400, 200, 400);
    // The page number is the report's own, so each run has to start it again; the first header
    // then shows 1.
    m_page = 0;
}
