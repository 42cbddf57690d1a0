/*
 * Prints a ledger account by account: the constructor lays out the sections and sets the query,
 * and the format handlers write what the bound fields do not supply, above all the running
 * balance. Two members carry state between the handlers, the account's heading count and its
 * balance. The first heading of an account loads the opening balance, each entry adds its
 * movement, the totals show the result, and the footer's before-print step clears both for the
 * next account. The handlers therefore rely on being called in print order. Three variants share
 * this layout and differ in titles, opening line and heading height.
 */
#include "accounting/rpt明細分類帳.h"
#include "accounting/LedgerFormat.h"
#include "accounting/Ledgers.h"
#include "common/core/Text.h"
#include "common/core/globals.h"

namespace subsidiary_layout {

// The last column ends exactly here: 9360 + 1440 = 10800. A column that is widened or moved needs
// this width, and the rules drawn with it, to follow.
constexpr int kWidth = 10800;
// The opening line sits at 2340 and is 300 high, so it ends at 2640 and fits only the high
// heading. The low one stops just below the column underlines at 2250.
constexpr int kHeadingHigh = 2700, kHeadingLow = 2280;

// One column of the listing. The label name also serves, with a suffix, as the name of the
// underline, so it has to be unique within the heading.
struct Col {
    const char* caption;
    const char* label;
    const char* field;
    int left, width;
    bool amount;
};
// The order matters because build() picks columns by index: 0 to 2 are the text columns, 3 to 5
// the amounts, which also place the totals in the footer. A column inserted in the middle shifts
// all of these.
const Col kCols[] = {
    {"傳票號碼", "Label16", "txt傳票號碼", 0, 1500, false},
    {"傳票日期", "Label21", "txt傳票日期", 1560, 1100, false},
    {"摘　　　　　　要", "Label13", "txt說明", 2700, 3600, false},
    {"借方金額", "Label17", "txt借方金額", 6360, 1450, true},
    {"貸方金額", "Label18", "txt貸方金額", 7860, 1450, true},
    {"餘　　額", "Label22", "txt餘額", 9360, 1440, true},
};

} // namespace subsidiary_layout

using report::Control;

rpt明細分類帳::rpt明細分類帳(const PrintRequest& request) : rpt明細分類帳(QStringLiteral("rpt明細分類帳"), Variant::Opening, request) {}
rpt明細分類帳1::rpt明細分類帳1(const PrintRequest& request) : rpt明細分類帳(QStringLiteral("rpt明細分類帳1"), Variant::FromZero, request) {}
rpt明細分類帳_現金::rpt明細分類帳_現金(const PrintRequest& request) : rpt明細分類帳(QStringLiteral("rpt明細分類帳_現金"), Variant::Cash, request) {}

// The variant and the range are set before the body runs, since build() reads the variant and the
// statement reads the range. formatHeading() later prints the dates from the same range, so the
// heading and the rows cannot disagree about the period.
rpt明細分類帳::rpt明細分類帳(const QString& name, Variant v, const PrintRequest& request)
    : Layout(name, v == Variant::Cash ? QStringLiteral("現金帳") : QStringLiteral("明細分類帳")), m_variant(v), m_range(LedgerRangeOf(request))
{
    build();
    const LedgerStatement st = SubsidiaryLedgerStatement(m_range, db::conn().engine());
    setQuery(st.sql, st.params);
}

void rpt明細分類帳::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(600, 400, 400, 600);
    // Without these resets a second run of the same object could start its first account with the
    // page count or balance left by the run before.
    m_accountPage = 0;
    m_balance = 0;
}

// Creates the sections and their controls once. The handlers find controls by name at print time,
// so a control renamed here must be renamed in the handlers too.
void rpt明細分類帳::build()
{
    auto& h = addGroupHeader(QStringLiteral("會計科目"));
    // Repeating the heading also makes formatHeading() run for the later pages of an account,
    // which is how those pages get counted.
    h.repeatOnEveryPage = true;
    h.height = m_variant == Variant::FromZero ? subsidiary_layout::kHeadingLow : subsidiary_layout::kHeadingHigh;
    // Kept as a member because formatHeading() needs the same description again to fill in the
    // values.
    m_heading = {.company = {0, 0, subsidiary_layout::kWidth, 480},
                 .companyName = login().company.name,
                 .companyBold = true,
                 .title = {QStringLiteral("Label1"), 3600, 540, 3600, 450},
                 .titleText = m_variant == Variant::Cash ? QStringLiteral("現 金 帳") : QStringLiteral("明細分類帳"),
                 .titleBold = true,
                 .periodCaption = {QStringLiteral("Label10"), 0, 1110, 1300, 300},
                 .periodCaptionText = QStringLiteral("傳票日期："),
                 .periodFrom = {QStringLiteral("txt日期_起"), 1300, 1110, 1100, 300},
                 .periodTilde = {QStringLiteral("Label15"), 2400, 1110, 300, 300},
                 .periodTo = {QStringLiteral("txt日期_末"), 2700, 1110, 1100, 300},
                 .dateCaption = {QStringLiteral("Label9"), 7200, 1110, 1300, 300},
                 .date = {QStringLiteral("txt印表日期"), 8500, 1110, 1300, 300},
                 .pageCaption = {QStringLiteral("Label19"), 7200, 780, 1300, 300},
                 .page = {QStringLiteral("txt頁次"), 8500, 780, 800, 300}};
    report::addPageHeading(h, m_heading);
    // The print date and the page are kept but not printed.
    for (const char* hidden : {"Label9", "txt印表日期", "Label19", "txt頁次"}) h.control(QString::fromUtf8(hidden)).visible = false;
    Control& account = h.addLabel(QStringLiteral("Label3"), 0, 1470, 1300, 300, QStringLiteral("會計科目："));
    Control& accountName = h.addField(QStringLiteral("txt科目名稱"), 1300, 1470, 4000, 300, QStringLiteral("科目名稱"));
    // The account line is hidden, not left out, so the section holds the same controls in every
    // variant.
    if (m_variant == Variant::Cash) account.visible = accountName.visible = false;
    h.addLine(QStringLiteral("Line1"), 0, 1860, subsidiary_layout::kWidth, 1860, 2);
    for (const subsidiary_layout::Col& c : subsidiary_layout::kCols) {
        h.addLabel(QString::fromUtf8(c.label), c.left, 1920, c.width, 300, QString::fromUtf8(c.caption)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(QString::fromUtf8(c.label) + QStringLiteral("_底線"), c.left, 2250, c.left + c.width, 2250);
    }
    Control& openingCaption = h.addLabel(QStringLiteral("Label24"), 2700, 2340, 3600, 300, QStringLiteral("期　　　　初"));
    Control& opening = h.addField(QStringLiteral("txt期初餘額"), 9360, 2340, 1440, 300, QStringLiteral("期初餘額"));
    opening.setAlign(Qt::AlignRight | Qt::AlignTop);
    // Hidden only: formatHeading() looks up the opening field in every variant and writes to it,
    // so it must exist here as well.
    if (m_variant == Variant::FromZero) openingCaption.visible = opening.visible = false;
    h.addField(QStringLiteral("txt借貸"), 0, 0, 10, 10, QStringLiteral("借貸")).visible = false;
    h.onFormat = [this] { formatHeading(); };

    auto& d = detail();
    d.height = 360;
    d.addField(QStringLiteral("txt傳票號碼"), subsidiary_layout::kCols[0].left, 30, subsidiary_layout::kCols[0].width, 300, QStringLiteral("傳票單號"));
    d.addField(QStringLiteral("txt傳票日期"), subsidiary_layout::kCols[1].left, 30, subsidiary_layout::kCols[1].width, 300, QStringLiteral("日期"));
    // The two descriptions share one place and both start hidden. formatEntry() shows one of them
    // according to the entry.
    d.addField(QStringLiteral("txt說明"), subsidiary_layout::kCols[2].left, 30, subsidiary_layout::kCols[2].width, 300, QStringLiteral("說明")).visible = false;
    d.addField(QStringLiteral("txt貸方說明"), subsidiary_layout::kCols[2].left, 30, subsidiary_layout::kCols[2].width, 300, QStringLiteral("貸方說明")).visible = false;
    // The amount fields get no source column, because formatEntry() writes their text itself from
    // the record and the running balance.
    for (int i = 3; i < 6; ++i)
        d.addField(QString::fromUtf8(subsidiary_layout::kCols[i].field), subsidiary_layout::kCols[i].left, 30, subsidiary_layout::kCols[i].width, 300).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addField(QStringLiteral("txt類別"), 0, 0, 10, 10, QStringLiteral("類別")).visible = false;
    d.onFormat = [this] { formatEntry(); };

    auto& f = groupFooter(1);
    f.height = 570;
    f.newPage = report::NewPage::After;
    f.addLine(QStringLiteral("Line2"), 0, 30, subsidiary_layout::kWidth, 30);
    f.addLabel(QStringLiteral("Label20"), subsidiary_layout::kCols[2].left, 120, 1800, 300, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt借方金額合計"), subsidiary_layout::kCols[3].left, 120, subsidiary_layout::kCols[3].width, 300, QStringLiteral("借方金額"))
        .setSummary(report::SummaryFunc::Sum)
        .setFormat(QStringLiteral("#,##0"))
        .setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addField(QStringLiteral("txt貸方金額合計"), subsidiary_layout::kCols[4].left, 120, subsidiary_layout::kCols[4].width, 300, QStringLiteral("貸方金額"))
        .setSummary(report::SummaryFunc::Sum)
        .setFormat(QStringLiteral("#,##0"))
        .setAlign(Qt::AlignRight | Qt::AlignTop);
    // The closing balance is no column sum, as it includes the opening balance. It has no source,
    // and formatTotals() fills it from the running balance.
    f.addField(QStringLiteral("txt餘額1"), subsidiary_layout::kCols[5].left, 120, subsidiary_layout::kCols[5].width, 300).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLine(QStringLiteral("Line3"), 0, 480, subsidiary_layout::kWidth, 480);
    f.onFormat = [this] { formatTotals(); };
    // The next account starts afresh once the totals' page is known: totals carried onto a page of
    // their own are headed as the account's later pages, without its opening line.
    f.onBeforePrint = [this] {
        m_balance = 0;
        m_accountPage = 0;
    };
}

// Only the first heading of an account loads the balance; later ones leave it running. With an
// opening balance of 500 and entries worth 200 on the first page, the second page carries on from
// 700.
void rpt明細分類帳::formatHeading()
{
    // Counted before the tests below, so that 1 means the account's first page.
    ++m_accountPage;
    auto& h = groupHeader(1);
    report::fillPageHeading(*this, m_heading, m_accountPage, LedgerDateText(m_range.dateFrom), LedgerDateText(m_range.dateTo));
    Control& opening = control(QStringLiteral("txt期初餘額"));
    if (m_accountPage == 1) {
        // FromZero ignores the opening figure of the query, so its balance shows just the movement
        // of the period.
        m_balance = m_variant == Variant::FromZero ? 0 : db::jetVal(opening.value);
        opening.text = LedgerAmountText(m_balance);
    }
    // Set on each heading and in both directions: a later page lowers the section to cut off the
    // opening line, and the next account's first page must raise it again. FromZero keeps the low
    // height given in build().
    if (m_variant != Variant::FromZero) h.height = m_accountPage == 1 ? subsidiary_layout::kHeadingHigh : subsidiary_layout::kHeadingLow;
}

// Formatting an entry also adds it to the balance, so the result is right only if each record
// passes here once and in printed order.
void rpt明細分類帳::formatEntry()
{
    // With no current record, as in an empty listing, there is nothing to read and the balance
    // must stay as it is.
    if (recordIndex() < 0 || recordIndex() >= rows().size()) return;
    const db::Row& r = record();
    const double debit = r.number(QStringLiteral("借方金額")), credit = r.number(QStringLiteral("貸方金額"));
    Control& note = control(QStringLiteral("txt說明"));
    Control& creditNote = control(QStringLiteral("txt貸方說明"));
    const QString kind = r.text(QStringLiteral("類別")).trimmed();
    // The two cash kinds use the first description whatever their amounts. For other kinds the
    // amount decides: debit 300 shows 說明, debit 0 with credit 300 shows 貸方說明.
    if (kind == QStringLiteral("1.現收") || kind == QStringLiteral("2.現支") || debit > 0) {
        note.visible = true;
        creditNote.visible = false;
    } else if (credit > 0) {
        note.visible = false;
        creditNote.visible = true;
    }
    control(QStringLiteral("txt傳票日期")).text = LedgerDateText(r.text(QStringLiteral("日期")));
    control(QStringLiteral("txt借方金額")).text = LedgerEntryText(debit);
    control(QStringLiteral("txt貸方金額")).text = LedgerEntryText(credit);
    // The movement depends on the side in 借貸, not simply on debit minus credit. The stored balance
    // is the helper's result, so each entry builds on the adjusted figure and not on the raw sum.
    m_balance = SumWithoutNoise(m_balance + LedgerMovement(r.text(QStringLiteral("借貸")), debit, credit));
    control(QStringLiteral("txt餘額")).text = LedgerWholeText(m_balance);
}

// Has to run before the footer's before-print step, which sets the balance back to 0.
void rpt明細分類帳::formatTotals()
{
    control(QStringLiteral("txt餘額1")).text = LedgerWholeText(m_balance);
}
