/*
 * Prints the cash movements of a period with a running cash balance. The first page heading
 * fetches the balance before the period, each detail line adds what was received and takes off
 * what was paid, and the footer sums the two amount columns. The rows are seen from the
 * counter-account, so its credit is cash received and its debit cash paid, and the fields are
 * bound crosswise. The balance lives in one member, which makes the order of heading first and
 * then lines essential.
 */
#include "accounting/rpt現金帳.h"
#include "accounting/LedgerFormat.h"
#include "accounting/Ledgers.h"
#include "common/MessageConvention.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

namespace cash_layout {

constexpr int kWidth = 15400;
// The opening line and the rule under it, at 2250, fit only the high heading. The low one ends
// just below the column underlines at 1890.
constexpr int kHigh = 2265, kLow = 1905;

} // namespace cash_layout


// The range is taken from the request once and then serves the heading, the opening balance and
// the query, which keeps all three on the same period.
rpt現金帳::rpt現金帳(const PrintRequest& request)
    : Layout(QStringLiteral("rpt現金帳"), QStringLiteral("現金帳")), m_range(MakeLedgerRange(request.rptDateFrom, request.rptDateTo))
{
    auto& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = cash_layout::kHigh;
    const report::PageHeading heading{.company = {0, 0, cash_layout::kWidth, 480},
                                      .companyName = login().company.name,
                                      .companyBold = true,
                                      .title = {QStringLiteral("Label1"), 5900, 540, 3600, 450},
                                      .titleText = QStringLiteral("現 金 帳"),
                                      .titleBold = true,
                                      .periodCaption = {QStringLiteral("Label10"), 0, 1200, 1300, 300},
                                      .periodCaptionText = QStringLiteral("起迄日期："),
                                      .periodFrom = {QStringLiteral("txt日期_起"), 1300, 1200, 1100, 300},
                                      .periodTilde = {QStringLiteral("Label15"), 2400, 1200, 300, 300},
                                      .periodTo = {QStringLiteral("txt日期_末"), 2700, 1200, 1100, 300},
                                      .dateCaption = {QStringLiteral("Label9"), 12400, 1200, 1300, 300},
                                      .date = {QStringLiteral("txt印表日期"), 13700, 1200, 1300, 300},
                                      .pageCaption = {QStringLiteral("Label19"), 12400, 900, 1300, 300},
                                      .page = {QStringLiteral("txt頁次"), 13700, 900, 900, 300},
                                      .rule = {QStringLiteral("Line1"), 0, 1530, cash_layout::kWidth}};
    report::addPageHeading(h, heading);
    // The name is used for the caption and, with a suffix, for its underline. The positions repeat
    // those of the detail fields below, so a column has to be moved in both places.
    struct Cap {
        const char* name;
        const char* text;
        int left, width;
    } caps[] = {{"Label22", "　對　　　方　　　科　　　目", 0, 4200},
                {"Label3", "傳票日期", 4260, 1100},
                {"Label16", "傳票單號", 5420, 1500},
                {"Label13", "說　　　　　　明", 6980, 3200},
                {"Label17", "借方金額", 10240, 1650},
                {"Label18", "貸方金額", 11950, 1650},
                {"Label5", "餘　額", 13660, 1700}};
    for (const Cap& c : caps) {
        h.addLabel(QString::fromUtf8(c.name), c.left, 1580, c.width, 300, QString::fromUtf8(c.text)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(QString::fromUtf8(c.name) + QStringLiteral("_底線"), c.left, 1890, c.left + c.width, 1890);
    }
    h.addLabel(QStringLiteral("Label21"), 6980, 1935, 3200, 300, QStringLiteral("期　 　　　　　初"));
    // No source column: OpeningBalance() writes the amount.
    h.addField(QStringLiteral("txt期初金額"), 13660, 1935, 1700, 300).setAlign(Qt::AlignRight | Qt::AlignTop);
    h.addLine(QStringLiteral("Line5"), 0, 2250, cash_layout::kWidth, 2250);
    // The heading runs before the lines of its page, so the opening balance is in place when the
    // first movement is added.
    h.onFormat = [this, heading] {
        report::fillPageHeading(*this, heading, ++m_page, LedgerDateText(m_range.dateFrom), LedgerDateText(m_range.dateTo));
        // Only on page 1. Fetching it again on a later page would throw away the movements already
        // added.
        if (m_page == 1) OpeningBalance();
        // Later pages have no opening line, so the section is shortened to cut it off.
        groupHeader(1).height = m_page == 1 ? cash_layout::kHigh : cash_layout::kLow;
    };

    auto& d = detail();
    d.height = 420;
    d.addField(QStringLiteral("txt會計科目"), 0, 30, 1200, 300, QStringLiteral("會計科目"));
    d.addField(QStringLiteral("txt科目名稱"), 1260, 30, 2940, 300, QStringLiteral("科目名稱"));
    d.addField(QStringLiteral("txt傳票日期"), 4260, 30, 1100, 300, QStringLiteral("日期"));
    d.addField(QStringLiteral("txt傳票號碼"), 5420, 30, 1500, 300, QStringLiteral("傳票單號"));
    d.addField(QStringLiteral("txt摘要"), 6980, 30, 3200, 300, QStringLiteral("說明"));
    // The crossing is intended: the control named for the debit column takes the counter-account's
    // credit, which is cash received. The next field and the two totals in the footer are crossed
    // the same way and must stay in step.
    d.addField(QStringLiteral("txt借方金額"), 10240, 30, 1650, 300, QStringLiteral("貸方金額")).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addField(QStringLiteral("txt貸方金額"), 11950, 30, 1650, 300, QStringLiteral("借方金額")).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addField(QStringLiteral("txt餘額"), 13660, 30, 1700, 300).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addLine(QStringLiteral("Line6"), 0, 405, cash_layout::kWidth, 405);
    // Carries the balance from line to line. From an opening 1000, a receipt of 300 gives 1300 and
    // a payment of 500 then gives 800. Each record must pass here once and in order.
    d.onFormat = [this] {
        const double received = record().number(QStringLiteral("貸方金額")), paid = record().number(QStringLiteral("借方金額"));
        control(QStringLiteral("txt傳票日期")).text = LedgerDateText(record().text(QStringLiteral("日期")));
        // A zero amount is left blank, so a line shows only the side that moved. The balance is
        // printed even when it is 0.
        control(QStringLiteral("txt借方金額")).text = received == 0 ? QString() : LedgerAmountText(received);
        control(QStringLiteral("txt貸方金額")).text = paid == 0 ? QString() : LedgerAmountText(paid);
        // The adjusted sum is what is stored, so the next line starts from it and not from the raw
        // result.
        m_cash = SumWithoutNoise(m_cash + received - paid);
        control(QStringLiteral("txt餘額")).text = LedgerAmountText(m_cash);
    };

    auto& f = groupFooter(1);
    f.height = 495;
    f.addLabel(QStringLiteral("Label20"), 0, 90, 1800, 300, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt借方金額合計"), 10240, 90, 1650, 300, QStringLiteral("貸方金額")).setSummary(report::SummaryFunc::Sum).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addField(QStringLiteral("txt貸方金額合計"), 11950, 90, 1650, 300, QStringLiteral("借方金額")).setSummary(report::SummaryFunc::Sum).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLine(QStringLiteral("Line7"), 0, 450, cash_layout::kWidth, 450);
    // The sums are reformatted by the same helper as the lines, so totals and amounts look alike.
    f.onFormat = [this] {
        for (const char* n : {"txt借方金額合計", "txt貸方金額合計"}) {
            report::Control& t = control(QString::fromUtf8(n));
            t.text = LedgerAmountText(db::jetVal(t.value));
        }
    };

    const LedgerStatement st = CashMovementStatement(m_range);
    setQuery(st.sql, st.params);
}

// The balance starts at 0 here, and the first heading then replaces it. The page count must return
// to 0 too, since the opening balance is fetched only when it reaches 1.
void rpt現金帳::reportStart()
{
    pageSetup().orientation = report::Orientation::Landscape;
    pageSetup().setMargins(600, 400, 400, 600);
    m_page = 0;
    m_cash = 0;
}

void rpt現金帳::OpeningBalance()
{
    // Cleared before the query, so that a failure leaves 0 and not an earlier figure.
    m_cash = 0;
    // A failed query is reported and the listing goes on. The assignment does not happen when the
    // call throws, and the early return skips the text.
    try {
        m_cash = CashOpeningBalance(db::conn(), m_range.dateFrom);
    } catch (const std::exception& e) {
        // The line stays without an amount; the balance runs from 0.
        msg::reportError(QStringLiteral("查詢錯誤"), e);
        return;
    }
    control(QStringLiteral("txt期初金額")).text = LedgerAmountText(m_cash);
}
