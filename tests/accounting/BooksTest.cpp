// The books on two years of vouchers of every kind, printed through their dialogs as a user prints
// them and checked on the page model against what the vouchers give: the trial balance balances,
// every ledger's running balance and totals, the opening balances across the year end, and the
// income statement's result as the balance sheet carries it into equity.
#include "BooksFixture.h"
#include "EditLogin.h"
#include "FailingConnection.h"
#include "FormTest.h"
#include "ReportCapture.h"
#include "accounting/LedgerFormat.h"
#include "accounting/Ledgers.h"
#include "common/core/globals.h"
#include "accounting/StatementDialog.h"
#include "accounting/frm明細分類帳.h"
#include "accounting/frm普通日記帳.h"
#include "accounting/frm現金帳.h"
#include "accounting/frm總分類帳.h"
#include "accounting/frm試算表.h"
#include "accounting/rpt普通日記帳.h"
#include "accounting/rpt現金帳.h"
#include "accounting/rpt明細分類帳.h"
#include "accounting/rpt總分類帳.h"
#include "accounting/rpt試算表.h"
#include "accounting/rpt損益表.h"
#include "accounting/rpt資產負債表.h"
#include "report/LayoutRegistry.h"
#include "accounting/Forms.h"
#include "common/FormRegistry.h"
#include <QRadioButton>
#include <QScopeGuard>
#include <algorithm>
#include <span>
#include <tuple>

namespace books_test {
using namespace books;

namespace {

class BooksTest : public DialogTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        entries = writeTwoYears(c());
    }
    void TearDown() override
    {
        closeWindow();
        DbTest::TearDown();
    }
    // Types the dates (and accounts) of a dialog and previews; the captured page model.
    report::Document preview(const QString& from, const QString& to, const QString& account1 = {}, const QString& account2 = {})
    {
        ui::retype(ui::find<QLineEdit>(window, S("txt傳票日期(0)")), from);
        ui::retype(ui::find<QLineEdit>(window, S("txt傳票日期(1)")), to);
        if (auto* a = window->findChild<QLineEdit*>(S("txt科目代號(0)"))) {
            ui::retype(a, account1);
            ui::retype(ui::find<QLineEdit>(window, S("txt科目代號(1)")), account2);
        }
        ReportCapture cap;
        ui::click(ui::find<QPushButton>(window, S("ssc預覽列印")));
        EXPECT_EQ(cap.count(), 1) << rec.lastText().toStdString();
        return cap.empty() ? report::Document{} : cap.last().doc;
    }
    // A statement dialog's preview over the first quarter of 113 that ends in the print error alone.
    void expectPrintError()
    {
        ui::retype(ui::find<QLineEdit>(window, S("txt年月")), S("11301"));
        ui::retype(ui::find<QLineEdit>(window, S("txt年月1")), S("11303"));
        ReportCapture cap;
        rec.clear();
        ui::click(ui::find<QPushButton>(window, S("ssc預覽列印")));
        EXPECT_EQ(cap.count(), 0);
        ASSERT_EQ(rec.count(), 1) << rec.texts().join(S("\n")).toStdString();
        EXPECT_EQ(rec.lastTitle(), S("印表錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    }
    // The entries of an account within the dates in ledger order.
    std::vector<Entry> ledgerEntries(const QString& account, const QString& from, const QString& to) const
    {
        std::vector<Entry> out;
        for (const Entry& e : entries)
            if (e.account == account && e.date >= from && e.date <= to && (e.debit != 0 || e.credit != 0)) out.push_back(e);
        std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
            return a.date != b.date ? a.date < b.date : a.voucher < b.voucher;
        });
        return out;
    }
    QStringList accountsWithEntries(const QString& from, const QString& to) const
    {
        QStringList out;
        for (const Entry& e : entries)
            if (e.date >= from && e.date <= to && !out.contains(e.account)) out << e.account;
        out.sort();
        return out;
    }

    std::vector<Entry> entries;
};

TEST_F(BooksTest, TheTrialBalanceBalancesAndMatchesTheVouchers)
{
    open<frm試算表>();
    const struct {
        const char* from;
        const char* to;
    } ranges[] = {{"1130101", "1130331"}, {"1121201", "1130131"}, {"", "1121231"}, {"1130201", ""},
                  // Starting and ending within months: within one month, and over two.
                  {"1130115", "1130120"}, {"1130206", "1130315"}};
    for (const auto& range : ranges) {
        SCOPED_TRACE(std::string(range.from) + "-" + range.to);
        const QString from = S(range.from), to = S(range.to).isEmpty() ? S("9999999") : S(range.to);
        const report::Document doc = preview(S(range.from), S(range.to));
        ASSERT_EQ(doc.name, S("rpt試算表"));
        EXPECT_EQ(doc.setup.orientation, report::Orientation::Landscape);
        // Debits equal credits in each pair of totals.
        auto total = [&](const char* name) { return amountOf(doc.texts(S(name)).value(0)); };
        EXPECT_DOUBLE_EQ(total("txt期初借方合計"), total("txt期初貸方合計"));
        EXPECT_DOUBLE_EQ(total("txt本期借方合計"), total("txt本期貸方合計"));
        EXPECT_DOUBLE_EQ(total("txt期末借方合計"), total("txt期末貸方合計"));
        double periodDebit = 0;
        for (const Entry& e : entries)
            if (e.date >= from && e.date <= to) periodDebit += e.debit;
        EXPECT_DOUBLE_EQ(total("txt本期借方合計"), periodDebit);

        // Each account's closing figure is its net of every entry up to the end date.
        const QStringList codes = doc.texts(S("txt會計科目"));
        const QStringList closeDebit = doc.texts(S("txt期末借方")), closeCredit = doc.texts(S("txt期末貸方"));
        ASSERT_EQ(closeDebit.size(), codes.size());
        for (int i = 0; i < codes.size(); ++i) {
            double net = 0;
            for (const Entry& e : entries)
                if (e.account == codes[i] && e.date <= to) net += e.debit - e.credit;
            EXPECT_NEAR(amountOf(closeDebit[i]) - amountOf(closeCredit[i]), net, 1e-6) << codes[i].toStdString();
        }
        EXPECT_FALSE(codes.contains(S("3213")));
    }
}

TEST_F(BooksTest, TheJournalTheGeneralLedgerAndTheTrialBalanceHeadEveryPage)
{
    const auto check = [&](const char* pageField, const char* printDateField) {
        const report::Document doc = preview(S("1130101"), S("1130331"));
        ASSERT_FALSE(doc.pages.empty());
        for (const report::Page& page : doc.pages) {
            EXPECT_EQ(page.text(S("txt公司名稱")), S("測試紙業股份有限公司"));
            EXPECT_EQ(page.text(S("txt日期_起")), S("113/01/01"));
            EXPECT_EQ(page.text(S("txt日期_末")), S("113/03/31"));
            EXPECT_EQ(page.text(S(printDateField)), TodayRocDateSlashed());
            EXPECT_EQ(page.text(S(pageField)), QString::number(page.number));
        }
    };
    open<frm普通日記帳>();
    check("txt頁次", "txt印表日期");
    open<frm總分類帳>();
    check("fld頁次", "txt列表日期");
    open<frm試算表>();
    check("txt頁次", "txt印表日期");
}

TEST_F(BooksTest, AJournalBuiltFromItsRequestAloneIsTheOneItsDialogPrints)
{
    open<frm普通日記帳>();
    const report::Document printed = preview(S("1130201"), S("1130331"));
    ASSERT_FALSE(printed.pages.empty());
    rpt普通日記帳 journal(PrintRequest{.rptDateFrom = S("1130201"), .rptDateTo = S("1130331")});
    const report::Document built = journal.run();
    EXPECT_EQ(built.pageCount(), printed.pageCount());
    for (const char* field : {"txt傳票號碼", "txt會計科目", "txt借方金額", "txt貸方金額", "txt借方金額合計", "txt日期_起", "txt日期_末"})
        EXPECT_EQ(built.texts(S(field)), printed.texts(S(field))) << field;
    EXPECT_EQ(built.pages[0].text(S("txt日期_起")), S("113/02/01"));
    // An empty end date is the last date there is.
    rpt普通日記帳 openEnded(PrintRequest{.rptDateFrom = S("1130301")});
    const report::Document rest = openEnded.run();
    ASSERT_FALSE(rest.pages.empty());
    EXPECT_EQ(rest.pages[0].text(S("txt日期_末")), S("999/99/99"));
}

TEST_F(BooksTest, EverySubsidiaryLedgerRunsFromItsOpeningBalanceToItsClosingBalance)
{
    open<frm明細分類帳>();
    const QString from = S("1130101"), to = S("1130331");
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout == 0 ? "表1" : "表2");
        ui::click(ui::find<QRadioButton>(window, S("sopt選擇報表(%1)").arg(layout)));
        const report::Document doc = preview(from, to);
        ASSERT_EQ(doc.name, layout == 0 ? S("rpt明細分類帳") : S("rpt明細分類帳1"));
        const QStringList accounts = accountsWithEntries(from, to);
        ASSERT_EQ(doc.pageCount(), accounts.size());   // each account on a page of its own
        for (int p = 0; p < doc.pageCount(); ++p) {
            const report::Page& page = doc.pages[size_t(p)];
            const QString account = accounts[p];
            SCOPED_TRACE(account.toStdString());
            const QString name = QString::fromUtf8(std::find_if(chart().begin(), chart().end(), [&](const Account& a) {
                                                       return S(a.code) == account;
                                                   })->name);
            EXPECT_EQ(page.text(S("txt科目名稱")), name);
            double balance = layout == 0 ? opening(entries, account, from) : 0;
            if (layout == 0) EXPECT_EQ(page.text(S("txt期初餘額")), LedgerAmountText(balance));
            else EXPECT_TRUE(page.find(S("txt期初餘額")).empty());
            const std::vector<Entry> lines = ledgerEntries(account, from, to);
            const QStringList running = page.texts(S("txt餘額"));
            ASSERT_EQ(running.size(), int(lines.size()));
            double debit = 0, credit = 0;
            for (size_t i = 0; i < lines.size(); ++i) {
                balance += signedAmount(account, lines[i].debit, lines[i].credit);
                debit += lines[i].debit;
                credit += lines[i].credit;
                EXPECT_EQ(running[int(i)], LedgerWholeText(balance)) << "line " << i;
            }
            EXPECT_EQ(page.text(S("txt餘額1")), LedgerWholeText(balance));
            EXPECT_EQ(page.text(S("txt借方金額合計")), LedgerWholeText(debit));
            EXPECT_EQ(page.text(S("txt貸方金額合計")), LedgerWholeText(credit));
        }
    }
}

TEST_F(BooksTest, TheCashBookCarriesEveryEarlierYearIntoItsOpeningBalance)
{
    open<frm現金帳>();
    const report::Document doc = preview(S("1130101"), S("1130331"));
    ASSERT_EQ(doc.name, S("rpt明細分類帳_現金"));
    EXPECT_EQ(doc.texts(S("Label1")).value(0), S("現 金 帳"));
    double balance = opening(entries, S("1101"), S("1130101"));
    EXPECT_DOUBLE_EQ(balance, 100000 + 20000 - 5000 - 350.5 - 60000 + 300);
    EXPECT_EQ(doc.texts(S("txt期初餘額")).value(0), LedgerAmountText(balance));
    for (const Entry& e : ledgerEntries(S("1101"), S("1130101"), S("1130331"))) balance += e.debit - e.credit;
    EXPECT_EQ(doc.texts(S("txt餘額1")).value(0), LedgerWholeText(balance));
}

// Cash entered only before the range: an opening balance and nothing in the range prints nothing.
TEST_F(BooksTest, TheCashBookOfARangeAfterEveryEntryPrintsNothing)
{
    open<frm現金帳>();
    ASSERT_NE(opening(entries, S("1101"), S("1200101")), 0);
    ReportCapture cap;
    ui::retype(ui::find<QLineEdit>(window, S("txt傳票日期(0)")), S("1200101"));
    ui::retype(ui::find<QLineEdit>(window, S("txt傳票日期(1)")), S("1201231"));
    rec.clear();
    ui::click(ui::find<QPushButton>(window, S("ssc預覽列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_TRUE(cap.empty());
}

// The cash book from the counter-accounts, which nothing opens: reachable by name, it starts from
// the cash of every earlier year, shows cash received as a debit and paid as a credit, and runs its
// balance to the cash account's closing balance.
TEST_F(BooksTest, TheCounterAccountCashBookRunsFromTheEarlierCashToTheClosingCash)
{
    if (!hasForm(S("frm現金帳"))) registerAccountingForms();
    ASSERT_NE(report::createLayout(S("rpt現金帳")), nullptr);
    const QString from = S("1130101"), to = S("1130331");
    rpt現金帳 layout(PrintRequest{.rptDateFrom = from, .rptDateTo = to});
    const report::Document doc = layout.run();
    ASSERT_GE(doc.pageCount(), 1);
    const report::Page& first = doc.pages[0];
    EXPECT_EQ(first.text(S("Label1")), S("現 金 帳"));
    EXPECT_EQ(first.text(S("Label21")), S("期\u3000 \u3000\u3000\u3000\u3000\u3000初"));
    double balance = opening(entries, S("1101"), from);
    EXPECT_EQ(first.text(S("txt期初金額")), LedgerAmountText(balance));
    double received = 0, paid = 0;
    for (const Entry& e : ledgerEntries(S("1101"), from, to)) {
        received += e.debit;
        paid += e.credit;
        balance += e.debit - e.credit;
    }
    EXPECT_EQ(doc.texts(S("txt餘額")).value(doc.texts(S("txt餘額")).size() - 1), LedgerAmountText(balance));
    EXPECT_EQ(doc.texts(S("txt借方金額合計")).value(0), LedgerAmountText(received));
    EXPECT_EQ(doc.texts(S("txt貸方金額合計")).value(0), LedgerAmountText(paid));
    // A movement shows in one column only, the other blank.
    EXPECT_EQ(doc.texts(S("txt借方金額")).size() + doc.texts(S("txt貸方金額")).size(), doc.texts(S("txt傳票號碼")).size());
    ExpectPdfExport(layout, S("rpt現金帳"));
}

// The counter-account cash book runs its balance on as the figures give it: 0.1 and 0.2 received
// and 0.3 paid leave 0, not the 5.55E-17 of a binary sum, which would print as nothing.
class CashBookTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        writeChart(c());
    }
    std::vector<Entry> entries;
};

TEST_F(CashBookTest, TheBalanceIsTheSumOfItsFigures)
{
    cash(c(), entries, true, S("A1"), S("1130105"), {{"4101", 0.1}});
    cash(c(), entries, true, S("A2"), S("1130106"), {{"4101", 0.2}});
    cash(c(), entries, false, S("B1"), S("1130107"), {{"5101", 0.3}});
    const report::Document doc = rpt現金帳(PrintRequest{.rptDateFrom = S("1130101"), .rptDateTo = S("1130131")}).run();
    EXPECT_EQ(doc.texts(S("txt餘額")), QStringList({S("0.1"), S("0.3"), S("0")}));
}

// The subsidiary ledger runs its balance on the full amounts and shows it in whole units, a half
// rounded away from zero: from an opening of 1.5 (shown with its decimal) two debits of 0.5 (each
// shown as 1) give 2 and 2.5, shown 3; a credit of 3.5 (shown 4) leaves -1, and the debits total 1.
TEST_F(CashBookTest, TheSubsidiaryLedgerShowsHalfUnitsOfItsBalanceRoundedAwayFromZero)
{
    transfer(c(), entries, S("11310050001"), S("1131005"), {{"1201", 1.5, "4101", 1.5}});
    transfer(c(), entries, S("11311050001"), S("1131105"), {{"1201", 0.5, "4101", 0.5}});
    transfer(c(), entries, S("11311060001"), S("1131106"), {{"1201", 0.5, "4101", 0.5}});
    transfer(c(), entries, S("11311070001"), S("1131107"), {{"4101", 3.5, "1201", 3.5}});
    const PrintRequest r{.rptFrom = S("1201"), .rptTo = S("1201"), .rptDateFrom = S("1131101"), .rptDateTo = S("1131130")};
    BuildOpeningBalances(c(), LedgerRangeOf(r));
    const report::Document doc = rpt明細分類帳(r).run();
    EXPECT_EQ(doc.texts(S("txt期初餘額")), QStringList{S("1.5")});
    EXPECT_EQ(doc.texts(S("txt餘額")), (QStringList{S("2"), S("3"), S("-1")}));
    EXPECT_EQ(doc.texts(S("txt借方金額")), (QStringList{S("1"), S("1")}));
    EXPECT_EQ(doc.texts(S("txt貸方金額")), QStringList{S("4")});
    EXPECT_EQ(doc.texts(S("txt餘額1")), QStringList{S("-1")});
    EXPECT_EQ(doc.texts(S("txt借方金額合計")), QStringList{S("1")});
}

// The books' openings as their figures add up: 0.1 and 0.2 debited and 0.3 credited before the
// dates open at 0 (in binary 5.55E-17, which would print as 0.000000), in the subsidiary ledger, the
// general ledger and the trial balance.
TEST_F(CashBookTest, TheBooksOpeningsAreTheSumsOfTheirFigures)
{
    transfer(c(), entries, S("11310050001"), S("1131005"), {{"1201", 0.1, "4101", 0.1}, {"1201", 0.2, "4101", 0.2}});
    transfer(c(), entries, S("11310060001"), S("1131006"), {{"4101", 0.3, "1201", 0.3}});
    transfer(c(), entries, S("11311050001"), S("1131105"), {{"1201", 5, "4101", 5}});
    const PrintRequest r{.rptFrom = S("1201"), .rptTo = S("1201"), .rptDateFrom = S("1131101"), .rptDateTo = S("1131130")};
    const LedgerRange range = LedgerRangeOf(r);
    BuildOpeningBalances(c(), range);
    EXPECT_EQ(rpt明細分類帳(r).run().texts(S("txt期初餘額")), QStringList{S("0")});
    BuildGeneralLedgerTable(c(), range);
    rpt總分類帳 generalLayout(r);
    const report::Document general = generalLayout.run();
    EXPECT_EQ(general.texts(S("txt期初餘額")), QStringList{S("0")});
    EXPECT_EQ(general.texts(S("txt期初餘額合計")), QStringList{S("0")});
    // The one account alone: one page, its line counted once under it.
    ASSERT_EQ(general.pageCount(), 1);
    EXPECT_EQ(general.pages[0].text(S("fld頁次")), S("1"));
    EXPECT_EQ(general.texts(S("txt會計科目")), QStringList{S("1201")});
    EXPECT_EQ(general.texts(S("txt筆數")), QStringList{S("1")});
    EXPECT_EQ(general.texts(S("txt餘額合計")), QStringList{S("5")});
    ExpectPdfExport(generalLayout, S("rpt總分類帳"));
    BuildTrialBalanceTable(c(), range);
    rpt試算表 trialLayout(r);
    const report::Document trial = trialLayout.run();
    for (const char* field : {"txt期初借方", "txt期初貸方"}) EXPECT_EQ(trial.texts(S(field)).value(0), S("0")) << field;
    ASSERT_EQ(trial.pageCount(), 1);
    EXPECT_EQ(trial.texts(S("txt會計科目")), QStringList{S("1201")});
    EXPECT_EQ(trial.texts(S("txt本期借方合計")), QStringList{S("5")});
    ExpectPdfExport(trialLayout, S("rpt試算表"));
}

TEST_F(BooksTest, OpeningBalancesCarryBalanceSheetAccountsOverTheYearEndAndRestartTheOthers)
{
    open<frm總分類帳>();
    const struct {
        const char* start;
        const char* account;
        double opening;
    } cases[] = {
        {"1130101", "1201", 28000},   // 50000 - 20000 - 2000 of the year before
        {"1130101", "4101", 0},       // income starts the year at nothing
        {"1130201", "4101", 40000},   // January of the same year
        {"1130101", "2101", 30000},
        {"1130101", "6102", 0},
        {"1130315", "6102", 120},
        {"1121231", "6101", 5000},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.start) + " " + k.account);
        EXPECT_DOUBLE_EQ(opening(entries, S(k.account), S(k.start)), k.opening);
        const report::Document doc = preview(S(k.start), S("1130331"), S(k.account), S(k.account));
        ASSERT_EQ(doc.texts(S("txt會計科目")), QStringList{S(k.account)});
        EXPECT_EQ(doc.texts(S("txt期初餘額")).value(0), LedgerAmountText(k.opening));
        double balance = k.opening;
        for (const Entry& e : ledgerEntries(S(k.account), S(k.start), S("1130331"))) balance += signedAmount(e.account, e.debit, e.credit);
        EXPECT_EQ(doc.texts(S("txt餘額")).value(0), LedgerAmountText(balance));
    }
    // Every account: the closing total is the opening total counted debit-positive plus the period's movement.
    const report::Document all = preview(S("1130101"), S("1130331"));
    const QStringList codes = all.texts(S("txt會計科目"));
    EXPECT_EQ(all.texts(S("txt筆數")).value(0), QString::number(codes.size()));
    double openingTotal = 0, debit = 0, credit = 0;
    for (const QString& code : codes) openingTotal += sideOf(code) == S("借方") ? opening(entries, code, S("1130101")) : -opening(entries, code, S("1130101"));
    for (const Entry& e : entries)
        if (e.date >= S("1130101") && e.date <= S("1130331")) {
            debit += e.debit;
            credit += e.credit;
        }
    EXPECT_EQ(all.texts(S("txt期初餘額合計")).value(0), LedgerAmountText(openingTotal));
    EXPECT_EQ(all.texts(S("txt餘額合計")).value(0), LedgerAmountText(openingTotal + debit - credit));
}

TEST_F(BooksTest, TheSubsidiaryLedgerCarriesEachAccountsOpeningBalanceReadAloneOrInARange)
{
    // An account of one class read alone has its window chosen for it; in a range each entry's
    // account chooses. Cash is the receipts' and payments' own side.
    // An account missing from the chart runs by the credit rule; a debit-side account credited more
    // than debited, and a credit-side one the other way, open below nothing. An empty start opens
    // every account at nothing; a start month alone is its first day.
    transfer(c(), entries, S("11302260001"), S("1130226"), {{"9901", 50, "1501", 100000}, {"", 0, "9901", 80}, {"7101", 60, "", 0}});
    const char* const starts[] = {"1130101", "1130201", "1130315", "1121231", "1120101", "", "11303", "11302"};
    const QStringList accounts = accountsWithEntries(S("1120101"), S("1131231"));
    ASSERT_LT(opening(entries, S("1501"), S("1130315")), 0);
    ASSERT_LT(opening(entries, S("7101"), S("1130315")), 0);
    ASSERT_EQ(opening(entries, S("9901"), S("1130315")), 30);
    ASSERT_TRUE(accounts.contains(S("1101")));
    for (const char* start : starts) {
        for (const QString& account : accounts) {
            SCOPED_TRACE(std::string(start) + " " + account.toStdString());
            const double want = opening(entries, account, S(start));
            for (const LedgerRange& r : {MakeLedgerRange(S(start), S("1131231"), account, account),
                                         MakeLedgerRange(S(start), S("1131231"), S("1"), S("9zzz"))}) {
                const LedgerStatement st = SubsidiaryLedgerStatement(r, c().engine());
                int rows = 0;
                for (const db::Row& row : c().query(st.sql, st.params)) {
                    if (row.text(S("會計科目")) != account) continue;
                    ++rows;
                    EXPECT_DOUBLE_EQ(row.number(S("期初餘額")), want);
                }
                EXPECT_EQ(rows, int(ledgerEntries(account, S(start), S("1131231")).size()));
            }
        }
    }
}

TEST_F(BooksTest, TheIncomeStatementsResultIsTheBalanceSheetsPeriodResult)
{
    const struct {
        const char* from;
        const char* to;
    } periods[] = {{"11301", "11303"}, {"11212", "11302"}, {"11201", "11303"}, {"11303", "11303"}};
    for (const auto& period : periods) {
        SCOPED_TRACE(std::string(period.from) + "-" + period.to);
        const double result = periodResult(entries, S(period.from), S(period.to));
        open<frm損益表>();
        ui::retype(ui::find<QLineEdit>(window, S("txt年月")), S(period.from));
        ui::retype(ui::find<QLineEdit>(window, S("txt年月1")), S(period.to));
        ReportCapture cap;
        ui::click(ui::find<QPushButton>(window, S("ssc預覽列印")));
        ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
        const report::Document income = cap.last().doc;
        EXPECT_EQ(income.name, S("rpt損益表"));
        EXPECT_EQ(income.texts(S("txt本期損益")).value(0), LedgerAmountText(result));
        EXPECT_EQ(income.texts(S("txt營業收入")).value(0),
                  LedgerAmountText(classAmount(entries, S("41"), S(period.from), S(period.to))));

        for (int form : {0, 1}) {
            SCOPED_TRACE(form == 0 ? "報告式" : "帳戶式");
            open<frm資產負債表>();
            ui::retype(ui::find<QLineEdit>(window, S("txt年月")), S(period.from));
            ui::retype(ui::find<QLineEdit>(window, S("txt年月1")), S(period.to));
            ui::click(ui::find<QRadioButton>(window, S("sopt報表格式(%1)").arg(form)));
            ui::click(ui::find<QPushButton>(window, S("ssc預覽列印")));
            ASSERT_EQ(cap.count(), 2 + form) << rec.lastText().toStdString();
            const report::Document balance = cap.last().doc;
            EXPECT_EQ(balance.name, form == 0 ? S("rpt資產負債表_報告式") : S("rpt資產負債表_帳戶式"));
            // The equity schedule's 3213 and 3211 lines carry the result of the period.
            const QString suffix = form == 0 ? QString() : S("_右");
            const QStringList codes = balance.texts(S("txt會計科目") + suffix), amounts = balance.texts(S("txt金額") + suffix);
            ASSERT_EQ(codes.size(), amounts.size());
            double carried = 0;
            for (int i = 0; i < codes.size(); ++i)
                if (codes[i] == S("3213") || codes[i] == S("3211")) carried += amountOf(amounts[i]);
            EXPECT_NEAR(carried, result, 1e-6);
            const double equity = classAmount(entries, S("3"), S(period.from), S(period.to)) + result;
            EXPECT_EQ(balance.texts(S("txt股東權益總額") + suffix).value(0), LedgerAmountText(equity));
            const double liabilities = classAmount(entries, S("2"), S(period.from), S(period.to));
            EXPECT_EQ(balance.texts(S("txt負債股東總額") + suffix).value(0), LedgerAmountText(liabilities + equity));
            const double assets = classAmount(entries, S("1"), S(period.from), S(period.to));
            EXPECT_EQ(balance.texts(S("txt資產總額")).value(0), LedgerAmountText(assets));
            // From the first voucher on, the two sides agree.
            if (S(period.from) == S("11201")) EXPECT_NEAR(assets, liabilities + equity, 1e-6);
        }
        cap.clear();
    }
    // The statements as they print, in both spacings.
    const StatementPeriod quarter{S("11301"), S("11303")};
    rpt損益表 income(quarter, true);
    ExpectPdfExport(income, S("rpt損益表"));
    rpt損益表1 compactIncome(quarter, true);
    ExpectPdfExport(compactIncome, S("rpt損益表1"));
    rpt資產負債表_報告式 reportForm(quarter);
    ExpectPdfExport(reportForm, S("rpt資產負債表_報告式"));
    rpt資產負債表_帳戶式 accountForm(quarter);
    ExpectPdfExport(accountForm, S("rpt資產負債表_帳戶式"));
    // Both halves of the account form carry the one set of captions.
    const report::Document sides = accountForm.run();
    for (const char* caption : {"科目代號", "會　計　科　目", "本 期 金 額"}) {
        QStringList row;
        for (const report::Item& i : sides.pages.front().items)
            if (i.kind == report::Item::Kind::Text && i.text.trimmed() == S(caption)) row << i.text;
        EXPECT_EQ(row, (QStringList{S(caption), S(caption)})) << caption;
    }
}

// A statement whose schedules run over several pages heads every page with its page number and
// prints each line once; amounts of many decimal postings add up to their decimal sums.
TEST_F(BooksTest, ALongStatementRunsOverItsPagesAndAddsItsDecimalsExactly)
{
    std::vector<Entry> posted;
    int voucher = 0;
    for (int i = 1; i <= 60; ++i) {
        const QString code = S("62%1").arg(i, 2, 10, QLatin1Char('0'));
        insert(c(), "會計科目資料", {{"會計科目", code}, {"科目名稱", S("費用") + QString::number(i)}, {"分類代號", S("61")},
                                 {"科目分類", S("營業費用")}, {"借貸", S("借方")}});
        const QByteArray account = code.toUtf8();
        for (const double amount : {33.33, 33.33, 33.34, 0.1})
            transfer(c(), posted, S("1140105%1").arg(++voucher, 4, 10, QLatin1Char('0')), S("1140105"),
                     {{account.constData(), amount, "1101", amount}});
    }
    const StatementPeriod january{S("11401"), S("11401")};
    rpt損益表 income(january, true);
    const report::Document doc = income.run();
    ASSERT_GE(doc.pageCount(), 2);
    for (int p = 0; p < doc.pageCount(); ++p) {
        EXPECT_EQ(doc.pages[size_t(p)].text(S("txt頁次")), QString::number(p + 1));
        EXPECT_EQ(doc.pages[size_t(p)].text(S("lbl標題")), S("每月損益表"));
    }
    // The compact layout the same way, each line and the result once.
    {
        rpt損益表1 compact(january, true);
        const report::Document small = compact.run();
        ASSERT_GE(small.pageCount(), 2);
        for (const report::Page& page : small.pages) EXPECT_EQ(page.text(S("txt頁次")), QString::number(page.number));
        EXPECT_EQ(small.texts(S("txt會計科目")).size(), 60);
        EXPECT_EQ(small.texts(S("txt本期損益")), QStringList{S("-6,006")});
        EXPECT_EQ(small.pages.back().find(S("txt本期損益")).size(), 1u);
    }
    QStringList codes = doc.texts(S("txt會計科目"));
    EXPECT_EQ(codes.size(), 60);
    codes.removeDuplicates();
    EXPECT_EQ(codes.size(), 60) << "no line twice";
    EXPECT_EQ(doc.texts(S("txt金額")), QStringList(60, S("100.1")));
    EXPECT_EQ(doc.texts(S("txt營業費用合計")), QStringList{S("6,006")});
    EXPECT_EQ(doc.texts(S("txt營業利益")), QStringList{S("-6,006")});
    EXPECT_EQ(doc.texts(S("txt本期損益")), QStringList{S("-6,006")});
    // The balance sheet of the month: cash paid out, the loss carried into equity.
    rpt資產負債表_報告式 balance(january);
    const report::Document sheet = balance.run();
    for (const char* total : {"txt資產總額", "txt股東權益總額", "txt負債股東總額"})
        EXPECT_EQ(sheet.texts(S(total)), QStringList{S("-6,006")}) << total;
}

// Balance sheets whose asset schedule runs over several pages, in each form and size: every page
// headed with its page number, each account line once, each total once and on the last page.
TEST_F(BooksTest, ALongBalanceSheetHeadsEveryPageAndTotalsOnce)
{
    std::vector<Entry> posted;
    for (int i = 1; i <= 90; ++i) {
        const QString code = S("11%1").arg(i + 10, 2, 10, QLatin1Char('0'));
        insert(c(), "會計科目資料", {{"會計科目", code}, {"科目名稱", S("資產") + QString::number(i)}, {"分類代號", S("11")},
                                 {"科目分類", S("流動資產")}, {"借貸", S("借方")}});
        const QByteArray account = code.toUtf8();
        transfer(c(), posted, S("11401050%1").arg(i, 3, 10, QLatin1Char('0')), S("1140105"), {{account.constData(), 10, "3101", 10}});
    }
    const StatementPeriod january{S("11401"), S("11401")};
    rpt資產負債表_報告式 report(january);
    rpt資產負債表_報告式1 compactReport(january);
    rpt資產負債表_帳戶式 account(january);
    rpt資產負債表_帳戶式1 compactAccount(january);
    for (report::Layout* layout : std::initializer_list<report::Layout*>{&report, &compactReport, &account, &compactAccount}) {
        const report::Document doc = layout->run();
        SCOPED_TRACE(doc.name.toStdString());
        ASSERT_GE(doc.pageCount(), layout == &account || layout == &compactAccount ? 2 : 3);
        for (const report::Page& page : doc.pages) {
            EXPECT_EQ(page.text(S("txt頁次")), QString::number(page.number));
            EXPECT_FALSE(page.text(S("lbl標題")).isEmpty()) << page.number;
        }
        QStringList codes = doc.texts(S("txt會計科目"));
        const int printed = codes.size();
        codes.removeDuplicates();
        EXPECT_EQ(printed, codes.size()) << "no line twice";
        for (int i = 11; i <= 100; ++i) EXPECT_TRUE(codes.contains(S("11%1").arg(i, 2, 10, QLatin1Char('0')))) << i;
        // Each total once, after its own schedule; the grand total on the last page.
        const bool accountForm = layout == &account || layout == &compactAccount;
        const QString grand = accountForm ? S("txt負債股東總額_右") : S("txt負債股東總額");
        EXPECT_EQ(doc.texts(S("txt資產總額")), QStringList{S("900")});
        EXPECT_EQ(doc.texts(grand), QStringList{S("900")});
        EXPECT_EQ(doc.pages.back().find(grand).size(), 1u);
    }
}

// A sum that fails (the "查詢錯誤" the statement shows) leaves its figure and those read after it
// at 0, the income statement's three results with them, while the figures read before it print.
TEST_F(BooksTest, AFailedSumLeavesTheFiguresAfterItAtZero)
{
    const StatementPeriod p{S("11301"), S("11303")};
    const IncomeFigures whole = ComputeIncomeStatement(c(), p);
    ASSERT_NE(whole.operatingExpenses, 0);
    for (int failAt = 1; failAt <= 5; ++failAt) {
        SCOPED_TRACE(failAt);
        test::FailingConnection failing(c(), failAt);
        IncomeFigures f;
        EXPECT_THROW(ComputeIncomeStatement(failing, p, f), db::Error);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(f.classAmount(kIncomeClasses[k]), k + 1 < failAt ? whole.classAmount(kIncomeClasses[k]) : 0.0) << k;
        EXPECT_EQ((std::vector{f.grossProfit, f.operatingIncome, f.netIncome}), std::vector(3, 0.0));
    }

    const PeriodResult result = ComputePeriodResult(c(), p);
    const BalanceTotals sides = ComputeBalanceTotals(c(), p, result);
    ASSERT_NE(sides.liabilities, 0);
    const struct {
        int failAt;
        double assets, liabilities, equity, liabilitiesAndEquity;
    } cases[] = {
        {1, 0, 0, 0, 0},
        {2, sides.assets, 0, 0, 0},
        {3, sides.assets, sides.liabilities, 0, 0},
        {0, sides.assets, sides.liabilities, sides.equity, sides.liabilities + sides.equity},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.failAt);
        test::FailingConnection failing(c(), k.failAt);
        BalanceTotals t;
        if (k.failAt > 0) EXPECT_THROW(ComputeBalanceTotals(failing, p, result, t), db::Error);
        else ComputeBalanceTotals(failing, p, result, t);
        EXPECT_EQ((std::vector{t.assets, t.liabilities, t.equity, t.liabilitiesAndEquity()}),
                  (std::vector{k.assets, k.liabilities, k.equity, k.liabilitiesAndEquity}));
    }
}

// A schedule that cannot be read (here the chart without its 借貸, which only the schedules read)
// ends the run in the print error: the statement is not shown with its class figures over no
// accounts.
TEST_F(BooksTest, AnIncomeStatementWhoseSchedulesCannotBeReadIsNotPrinted)
{
    c().exec(S("ALTER TABLE 會計科目資料 RENAME TO zt_chart"));
    c().exec(S("CREATE VIEW 會計科目資料 AS SELECT 會計科目, 科目名稱, 分類代號, 科目分類 FROM zt_chart"));
    open<frm損益表>();
    expectPrintError();
}

// So does the balance sheet's, in either form (here the chart without its 科目分類, which only
// the schedules read).
TEST_F(BooksTest, ABalanceSheetWhoseSchedulesCannotBeReadIsNotPrinted)
{
    c().exec(S("ALTER TABLE 會計科目資料 RENAME TO zt_chart"));
    c().exec(S("CREATE VIEW 會計科目資料 AS SELECT 會計科目, 科目名稱, 分類代號, 借貸 FROM zt_chart"));
    for (int form : {0, 1}) {
        SCOPED_TRACE(form);
        open<frm資產負債表>();
        ui::click(ui::find<QRadioButton>(window, S("sopt報表格式(%1)").arg(form)));
        expectPrintError();
    }
}

// The period result's two pieces fail apart: a failing sum of the earlier months says so and
// leaves them at 0 while the last month is still computed, and the other way round.
TEST_F(BooksTest, APeriodResultPieceThatFailsLeavesTheOtherPiece)
{
    const StatementPeriod p{S("11301"), S("11303")};
    const PeriodResult whole = ComputePeriodResult(c(), p);
    ASSERT_NE(whole.earlier, 0);
    ASSERT_NE(whole.lastMonth, 0);
    for (int failAt = 1; failAt <= 10; ++failAt) {
        SCOPED_TRACE(failAt);
        test::FailingConnection failing(c(), failAt);
        int failures = 0;
        const PeriodResult r = ComputePeriodResult(failing, p, [&](const std::exception&) { ++failures; });
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(r.earlier, failAt <= 5 ? 0.0 : whole.earlier);
        EXPECT_EQ(r.lastMonth, failAt <= 5 ? whole.lastMonth : 0.0);
    }
}

// The rules of the statements' totals, in printing order: the balance sheet's account form closes
// its liabilities with a rule, the total and a short rule under the whole amount column, its
// equity with a rule and the total, and sets the two sides' totals between heavy rules across the
// page; its report form and the income statement rule every total off and underline its amount,
// the last one a little longer.
TEST_F(BooksTest, EachStatementRulesItsTotalsItsOwnWay)
{
    struct Rule {
        QString name;
        int length;
        double weight;
        bool operator==(const Rule&) const = default;
    };
    auto rules = [](report::Layout& layout) {
        std::vector<Rule> out;
        for (const report::Page& p : layout.run().pages)
            for (const report::Item& i : p.items)
                if (i.kind == report::Item::Kind::Line && i.section == S("Detail"))
                    out.push_back({i.name, int(std::lround(i.line.length())), i.penWidth / report::kTwipsPerPixel});
        return out;
    };
    const StatementPeriod quarter{S("11301"), S("11303")};
    rpt資產負債表_帳戶式 accountForm(quarter);
    const std::vector<Rule> account{{S("Line全寬_右"), 7230, 2}, {S("Line短_右"), 1800, 2}, {S("Line全寬_右"), 7230, 2},
                                    {S("Line全寬"), 7380, 3},   {S("Line全寬_右"), 7215, 3}, {S("Line全寬"), 7380, 3},
                                    {S("Line全寬_右"), 7215, 3}};
    EXPECT_EQ(rules(accountForm), account);
    rpt資產負債表_報告式 reportForm(quarter);
    const std::vector<Rule> report{{S("Line全寬"), 10350, 1}, {S("Line短"), 1350, 2}, {S("Line全寬"), 10350, 1},
                                   {S("Line短"), 1350, 2},    {S("Line全寬"), 10350, 1}, {S("Line短"), 1350, 2},
                                   {S("Line全寬"), 10350, 1}, {S("Line短"), 1530, 2},    {S("Line全寬"), 10350, 1}};
    EXPECT_EQ(rules(reportForm), report);
    rpt損益表 income(quarter, true);
    const std::vector<Rule> incomeRules{{S("Line全寬"), 10530, 1}, {S("Line短"), 1350, 2}, {S("Line全寬"), 10530, 1},
                                        {S("Line短"), 1350, 2},    {S("Line全寬"), 10530, 1}, {S("Line短"), 1530, 2},
                                        {S("Line全寬"), 10530, 1}};
    EXPECT_EQ(rules(income), incomeRules);
}

// The statements' lines stand in their layouts' columns: class lines, account lines and totals,
// each field at its left edge and width (the income statement's revenue amount narrower than the
// amounts below it; the account form's right half in the liabilities-and-equity columns).
TEST_F(BooksTest, EveryStatementLinesItsFiguresUpInItsColumns)
{
    const StatementPeriod quarter{S("11301"), S("11303")};
    rpt損益表 income(quarter, true);
    rpt損益表1 compactIncome(quarter, true);
    rpt資產負債表_報告式 report(quarter);
    rpt資產負債表_帳戶式 account(quarter);
    using Columns = std::vector<std::tuple<const char*, int, int>>;
    const Columns incomeColumns{{"txt分類代號", 90, 1350},     {"txt科目分類", 1440, 3870}, {"txt營業收入", 5400, 3420},
                                {"txt銷貨成本", 5400, 3495},   {"txt營業費用合計", 5400, 3495}, {"txt營業外收益總額", 5400, 3495},
                                {"txt營業外費用總額", 5400, 3495}, {"txt銷貨毛利", 5400, 3495}, {"txt本期損益", 5400, 3495},
                                {"lbl合計", 1440, 3870},       {"txt會計科目", 630, 1350},  {"txt科目名稱", 1980, 3420},
                                {"txt金額", 6840, 3780}};
    const struct {
        report::Layout* layout;
        Columns columns;
    } cases[] = {
        {&income, incomeColumns},
        {&compactIncome, incomeColumns},
        {&report, {{"txt分類代號", 180, 1890}, {"txt科目分類", 2160, 5220}, {"txt會計科目", 630, 1440}, {"txt科目名稱", 2640, 4680},
                   {"txt金額", 7470, 3060}, {"lbl合計", 2160, 5220}, {"txt資產總額", 7470, 3060}, {"txt負債股東總額", 7470, 3060}}},
        {&account, {{"txt分類代號", 180, 1440}, {"txt科目分類", 1680, 3780}, {"txt會計科目", 450, 1170}, {"txt科目名稱", 1920, 3555},
                    {"txt金額", 5520, 1800}, {"txt資產總額", 5520, 1800}, {"txt分類代號_右", 7650, 1440},
                    {"txt科目分類_右", 9150, 3780}, {"txt會計科目_右", 7920, 1170},
                    {"txt金額_右", 12990, 1800}, {"txt負債總額_右", 12990, 1800}, {"txt股東權益總額_右", 12990, 1800},
                    {"txt負債股東總額_右", 12885, 1890}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.layout->name().toStdString());
        const report::Document doc = k.layout->run();
        const double left = k.layout->pageSetup().marginLeft;
        for (const auto& [name, x, width] : k.columns) {
            SCOPED_TRACE(name);
            std::vector<const report::Item*> items;
            for (const report::Page& p : doc.pages)
                for (const report::Item* i : p.find(S(name))) items.push_back(i);
            ASSERT_FALSE(items.empty());
            for (const report::Item* i : items)
                EXPECT_EQ(std::pair(int(std::lround(i->rect.left() - left)), int(std::lround(i->rect.width()))), std::pair(x, width));
        }
    }
    // The account form's right half: the liabilities' names from 1740, the equity's (the posted
    // capital and the two computed results) from 1830 of the half, all ending at 5385.
    const report::Document doc = account.run();
    const double left = account.pageSetup().marginLeft;
    const struct {
        const char* name;
        int x, width;
    } names[] = {{"應付帳款", 9300, 3645}, {"股本", 9390, 3555}, {"本期損益", 9390, 3555}, {"累積盈虧", 9390, 3555}};
    QStringList seen;
    for (const report::Page& p : doc.pages)
        for (const report::Item* i : p.find(S("txt科目名稱_右"))) {
            seen << i->text;
            const auto* k = std::find_if(std::begin(names), std::end(names), [&](const auto& n) { return S(n.name) == i->text; });
            ASSERT_NE(k, std::end(names)) << i->text.toStdString();
            EXPECT_EQ(std::pair(int(std::lround(i->rect.left() - left)), int(std::lround(i->rect.width()))), std::pair(k->x, k->width))
                << k->name;
        }
    EXPECT_TRUE(seen.contains(S("應付帳款")) && seen.contains(S("本期損益"))) << seen.join(S(" ")).toStdString();
    // The grand total's caption ends 45 short of its amount, which stands out left of the panel's.
    QStringList captions;
    for (const report::Page& p : doc.pages)
        for (const report::Item* i : p.find(S("lbl合計_右"))) {
            captions << i->text;
            const int width = i->text == S("負債及股東權益總額：") ? 3690 : 3780;
            EXPECT_EQ(std::pair(int(std::lround(i->rect.left() - left)), int(std::lround(i->rect.width()))), std::pair(9150, width))
                << i->text.toStdString();
        }
    EXPECT_EQ(captions, (QStringList{S("負債總額："), S("股東權益總額："), S("負債及股東權益總額：")}));
}

// Where the `nth` item named `name` stands from the top of the layout's band, in the layout's normal
// and its compact spacing.
struct At {
    const char* name;
    int nth;
    int normal, compact;
};

void ExpectTopsFromBand(report::Layout& layout, const report::Page& page, std::span<const At> tops, bool compact)
{
    const double band = layout.pageSetup().marginTop + layout.pageHeader().height;
    for (const At& k : tops) {
        SCOPED_TRACE(std::string(k.name) + " " + std::to_string(k.nth));
        const auto items = page.find(S(k.name));
        ASSERT_GT(items.size(), size_t(k.nth));
        const report::Item* i = items[size_t(k.nth)];
        const double top = i->kind == report::Item::Kind::Line ? i->line.y1() : i->rect.top();
        EXPECT_EQ(int(std::lround(top - band)), compact ? k.compact : k.normal);
    }
}

// The income statement's lines stand where its band has them, from the band's top: each schedule
// directly under its class row, the rows below moved down by what the schedules take beyond their
// places (a schedule without accounts, 71 here, closes up), the results between their rules with
// their short rules under them. The quarter's schedules list two, one, two, none and one accounts.
TEST_F(BooksTest, TheIncomeStatementStandsItsLinesWhereItsBandHasThem)
{
    const StatementPeriod quarter{S("11301"), S("11303")};
    rpt損益表 income(quarter, true);
    rpt損益表1 compactIncome(quarter, true);
    // The layout's tops plus what the schedules above have grown by (normal: 2 x 407 - 390 = 424,
    // 407 - 390 = 17, 424, -390, 17; compact: 2 x 332 - 330 = 334, 2, 334, -330, 2).
    const At tops[] = {
        {"txt營業收入", 0, 180, 90},
        {"txt會計科目", 0, 540, 420},
        {"txt會計科目", 1, 947, 752},
        {"txt銷貨成本", 0, 1260 + 424, 900 + 334},
        {"txt會計科目", 2, 1620 + 424, 1215 + 334},
        {"Line全寬", 0, 2070 + 441, 1620 + 336},
        {"txt銷貨毛利", 0, 2160 + 441, 1710 + 336},
        {"Line短", 0, 2520 + 441, 2070 + 336},
        {"txt營業費用合計", 0, 2880 + 441, 2250 + 336},
        {"txt會計科目", 3, 3240 + 441, 2580 + 336},
        {"Line全寬", 1, 3690 + 865, 2970 + 670},
        {"txt營業利益", 0, 3780 + 865, 3060 + 670},
        {"Line短", 1, 4140 + 865, 3420 + 670},
        {"txt營業外收益總額", 0, 4500 + 865, 3600 + 670},
        {"txt營業外費用總額", 0, 5580 + 475, 4410 + 340},
        {"txt會計科目", 5, 5940 + 475, 4740 + 340},
        {"Line全寬", 2, 6390 + 492, 5130 + 342},
        {"txt本期損益", 0, 6570 + 492, 5220 + 342},
        {"Line短", 2, 6930 + 492, 5580 + 342},
        {"Line全寬", 3, 7020 + 492, 5670 + 342},
    };
    for (report::Layout* layout : {static_cast<report::Layout*>(&income), static_cast<report::Layout*>(&compactIncome)}) {
        const bool compact = layout == &compactIncome;
        SCOPED_TRACE(layout->name().toStdString());
        const report::Document doc = layout->run();
        ASSERT_EQ(doc.pageCount(), 1);
        const report::Page& page = doc.pages.front();
        ExpectTopsFromBand(*layout, page, tops, compact);
        // The class rows are 360 high (330 compact), the one over the compact cost of sales 315.
        EXPECT_EQ(int(std::lround(page.find(S("txt營業收入")).front()->rect.height())), compact ? 330 : 360);
        EXPECT_EQ(int(std::lround(page.find(S("txt銷貨成本")).front()->rect.height())), compact ? 315 : 360);
    }
}

// The report-form balance sheet stands its lines where its band has them, from the band's top:
// each schedule in its place, which grows with its class and account lines; the rule under it, its
// total with the short rule under the amount. The quarter lists one class with two accounts among
// the assets, one with one among the liabilities and the equity's two computed results.
TEST_F(BooksTest, TheReportFormBalanceSheetStandsItsLinesWhereItsBandHasThem)
{
    const StatementPeriod quarter{S("11301"), S("11303")};
    rpt資產負債表_報告式 normal(quarter);
    rpt資產負債表_報告式1 compact(quarter);
    // The layout's tops plus what the schedules above have grown by (normal: 375 + 2 x 407 - 390 =
    // 799, 375 + 407 - 390 = 392, 799; compact: 330 + 2 x 332 - 330 = 664, 332, 664).
    const At tops[] = {
        {"txt分類代號", 0, 90, 90},
        {"txt會計科目", 0, 465, 420},
        {"Line全寬", 0, 495 + 799, 420 + 664},
        {"txt資產總額", 0, 615 + 799, 525 + 664},
        {"Line短", 0, 975 + 799, 885 + 664},
        {"txt分類代號", 1, 1485 + 799, 1215 + 664},
        {"Line全寬", 1, 1890 + 1191, 1530 + 996},
        {"txt負債總額", 0, 1965 + 1191, 1605 + 996},
        {"Line短", 1, 2325 + 1191, 1965 + 996},
        {"txt分類代號", 2, 2700 + 1191, 2160 + 996},
        {"Line全寬", 2, 3105 + 1990, 2565 + 1660},
        {"txt股東權益總額", 0, 3165 + 1990, 2625 + 1660},
        {"Line短", 2, 3510 + 1990, 2970 + 1660},
        {"Line全寬", 3, 3600 + 1990, 3060 + 1660},
        {"txt負債股東總額", 0, 3675 + 1990, 3135 + 1660},
        {"Line短", 3, 4035 + 1990, 3495 + 1660},
        {"Line全寬", 4, 4140 + 1990, 3600 + 1660},
    };
    for (report::Layout* layout : {static_cast<report::Layout*>(&normal), static_cast<report::Layout*>(&compact)}) {
        const bool small = layout == &compact;
        SCOPED_TRACE(layout->name().toStdString());
        const report::Document doc = layout->run();
        ASSERT_EQ(doc.pageCount(), 1);
        const report::Page& page = doc.pages.front();
        ASSERT_EQ(page.texts(S("txt會計科目")), (QStringList{S("1101"), S("1201"), S("2101"), S("3211"), S("3213")}));
        ExpectTopsFromBand(*layout, page, tops, small);
        EXPECT_EQ(int(std::lround(page.find(S("txt分類代號")).front()->rect.height())), small ? 330 : 360);
        // The account lines' fields 360 high (320 compact), the compact amounts 315.
        for (const char* name : {"txt會計科目", "txt科目名稱", "txt金額"})
            for (const report::Item* i : page.find(S(name)))
                EXPECT_EQ(int(std::lround(i->rect.height())), !small ? 360 : name == std::string("txt金額") ? 315 : 320) << name;
    }
}

// The account-form balance sheet runs its two halves down each on its own, from the band's top:
// the assets on the left; on the right the panel of the liabilities with their rule, total and
// short rule, and the equity with its rule and total, each schedule in a place that grows with its
// lines. The two sides' totals stand between heavy rules below the longer half.
TEST_F(BooksTest, TheAccountFormBalanceSheetRunsItsHalvesDownWhereItsBandHasThem)
{
    const StatementPeriod quarter{S("11301"), S("11303")};
    rpt資產負債表_帳戶式 normal(quarter);
    rpt資產負債表_帳戶式1 compact(quarter);
    // The layouts' tops (the panel's from the band's 90, 60 compact) plus what the schedules above
    // have grown by: the liabilities 375 + 407 - 390 = 392 (330 + 332 - 330 = 332), the equity
    // 375 + 2 x 407 - 390 = 799 (664); the panel, 2025 + 1191 high (1710 + 996), by 2826 (2376).
    const At tops[] = {
        {"txt分類代號", 0, 90, 60},
        {"txt會計科目", 1, 90 + 375 + 407, 60 + 330 + 332},
        {"txt分類代號_右", 0, 90, 60},
        {"Line全寬_右", 0, 90 + 405 + 392, 60 + 330 + 332},
        {"txt負債總額_右", 0, 90 + 465 + 392, 60 + 375 + 332},
        {"Line短_右", 0, 90 + 825 + 392, 60 + 735 + 332},
        {"txt分類代號_右", 1, 90 + 1170 + 392, 60 + 990 + 332},
        {"Line全寬_右", 1, 90 + 1575 + 1191, 60 + 1320 + 996},
        {"txt股東權益總額_右", 0, 90 + 1635 + 1191, 60 + 1365 + 996},
        {"Line全寬", 0, 540 + 2826, 450 + 2376},
        {"Line全寬_右", 2, 540 + 2826, 450 + 2376},
        {"txt資產總額", 0, 615 + 2826, 525 + 2376},
        {"txt負債股東總額_右", 0, 615 + 2826, 525 + 2376},
        {"Line全寬", 1, 1035 + 2826, 945 + 2376},
        {"Line全寬_右", 3, 1035 + 2826, 945 + 2376},
    };
    for (report::Layout* layout : {static_cast<report::Layout*>(&normal), static_cast<report::Layout*>(&compact)}) {
        const bool small = layout == &compact;
        SCOPED_TRACE(layout->name().toStdString());
        const report::Document doc = layout->run();
        ASSERT_EQ(doc.pageCount(), 1);
        const report::Page& page = doc.pages.front();
        ASSERT_EQ(page.texts(S("txt會計科目")), (QStringList{S("1101"), S("1201")}));
        ASSERT_EQ(page.texts(S("txt會計科目_右")), (QStringList{S("2101"), S("3211"), S("3213")}));
        ExpectTopsFromBand(*layout, page, tops, small);
    }
}

// Each statement heads its pages where its layout puts the parts: the income statement from the
// printable edge's 90 twips, the balance sheets from 180, each with its own title frame, and the
// compact layouts raise the rows under the title (the account form, whose two sets of column
// headings fill a landscape page, further than the others).
TEST_F(BooksTest, EveryStatementHeadsItsPagesWhereItsLayoutPutsThem)
{
    const LoginSettings before = login();
    const auto restore = qScopeGuard([&] { setLogin(before); });
    EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業股份有限公司"); });
    const StatementPeriod quarter{S("11301"), S("11303")};
    rpt損益表 income(quarter, true);
    rpt損益表1 compactIncome(quarter, true);
    rpt資產負債表_報告式 report(quarter);
    rpt資產負債表_報告式1 compactReport(quarter);
    rpt資產負債表_帳戶式 account(quarter);
    rpt資產負債表_帳戶式1 compactAccount(quarter);
    const struct {
        report::Layout* layout;
        const char* caption;
        int left, companyWidth, titleLeft, titleWidth, pageLeft, ruleRight;
        int pageTop, periodTop, ruleTop, captionTop, underlineTop, height;
    } cases[] = {
        {&income, "會　　計　　科　　目", 90, 10530, 4050, 2610, 8280, 10620, 1065, 1425, 1815, 1935, 2340, 2370},
        {&compactIncome, "會　　計　　科　　目", 90, 10530, 4050, 2610, 8280, 10620, 975, 1335, 1725, 1845, 2205, 2220},
        {&report, "科 目 代 號", 180, 10350, 4140, 2430, 8190, 10530, 1065, 1425, 1815, 1935, 2340, 2355},
        {&compactReport, "科 目 代 號", 180, 10350, 4140, 2430, 8190, 10530, 975, 1335, 1725, 1845, 2205, 2220},
        {&account, "科目代號", 180, 14595, 6210, 2520, 12435, 14775, 1065, 1425, 1815, 1935, 2340, 2355},
        {&compactAccount, "科目代號", 180, 14595, 6210, 2520, 12435, 14775, 795, 1155, 1545, 1665, 2025, 2040},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.layout->name().toStdString());
        const report::Document doc = k.layout->run();
        ASSERT_FALSE(doc.pages.empty());
        const report::Page& page = doc.pages.front();
        const double top = page.find(S("lbl標題")).front()->rect.top() - 540;
        const double left = k.layout->pageSetup().marginLeft;
        static const report::Item none;
        auto item = [&](const QString& name) {
            const auto found = page.find(name);
            if (found.empty()) ADD_FAILURE() << "no " << name.toStdString();
            return found.empty() ? &none : found.front();
        };
        auto at = [&](const char* name) { return int(std::lround(item(S(name))->rect.top() - top)); };
        auto x = [&](const char* name) { return int(std::lround(item(S(name))->rect.left() - left)); };
        auto width = [&](const char* name) { return int(std::lround(item(S(name))->rect.width())); };
        EXPECT_EQ(std::pair(x("txt公司名稱"), width("txt公司名稱")), std::pair(k.left, k.companyWidth));
        EXPECT_EQ(std::pair(x("lbl標題"), width("lbl標題")), std::pair(k.titleLeft, k.titleWidth));
        EXPECT_EQ(std::pair(x("Box標題"), width("Box標題")), std::pair(k.titleLeft, k.titleWidth));
        const std::vector<int> period{x("Label年月"), x("txt年月1"), x("Label至"), x("txt年月2")};
        EXPECT_EQ(period, (std::vector<int>{k.left, k.left + 1260, k.left + 1980, k.left + 2340}));
        const std::vector<int> right{x("Label頁次"), x("txt頁次"), x("Label印表"), x("txt印表日期")};
        EXPECT_EQ(right, (std::vector<int>{k.pageLeft, k.pageLeft + 1260, k.pageLeft, k.pageLeft + 1260}));
        const QLineF rule = item(S("Line頁首"))->line;
        EXPECT_EQ(std::pair(int(std::lround(rule.x1() - left)), int(std::lround(rule.x2() - left))), std::pair(k.left, k.ruleRight));
        EXPECT_EQ(at("Label頁次"), k.pageTop);
        EXPECT_EQ(at("txt年月1"), k.periodTop);
        EXPECT_EQ(at("Label印表"), k.periodTop);
        EXPECT_EQ(int(std::lround(rule.y1() - top)), k.ruleTop);
        EXPECT_EQ(at(k.caption), k.captionTop);
        EXPECT_EQ(int(std::lround(item(S(k.caption) + S("_底線"))->line.y1() - top)), k.underlineTop);
        EXPECT_EQ(k.layout->pageHeader().height, k.height);
        // The account form's last heading rule ends with the page's rules, the compact one's at 14790.
        if (k.layout == &account || k.layout == &compactAccount)
            EXPECT_EQ(int(std::lround(item(S("本 期 金 額_右_底線"))->line.x2() - left)), k.layout == &account ? 14775 : 14790);
    }
}

} // namespace

namespace {

TEST_F(BooksTest, TwoWorkstationsPrintingAtOnceKeepTheirOwnFigures)
{
    const QString mine = gSessionId;
    const LedgerRange january = MakeLedgerRange(S("1130101"), S("1130131")), march = MakeLedgerRange(S("1130301"), S("1130331"));
    BuildTrialBalanceTable(c(), january);
    BuildOpeningBalances(c(), january);
    gSessionId = S("OTHERPC\\other");
    BuildTrialBalanceTable(c(), march);
    BuildOpeningBalances(c(), march);
    gSessionId = mine;
    const LedgerStatement tb = TrialBalanceStatement(january);
    double debit = 0;
    for (const db::Row& r : c().query(tb.sql, tb.params)) debit += r.number(S("本期借方"));
    double expected = 0;
    for (const Entry& e : entries)
        if (e.date >= S("1130101") && e.date <= S("1130131")) expected += e.debit;
    EXPECT_DOUBLE_EQ(debit, expected);
    const LedgerStatement ledger = SubsidiaryLedgerStatement(MakeLedgerRange(S("1130101"), S("1130131"), S("1201"), S("1201")), c().engine());
    const db::Rows rows = c().query(ledger.sql, ledger.params);
    ASSERT_FALSE(rows.empty());
    EXPECT_DOUBLE_EQ(rows[0].number(S("期初餘額")), 28000);
}

} // namespace


namespace {

// A month of many vouchers and accounts, enough to run every book over three pages and more.
class BooksOverPagesTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        for (int i = 1; i <= 120; ++i)
            transfer(c(), entries, S("1140510%1").arg(i, 3, 10, QLatin1Char('0')), S("11405%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                     {{"1101", 10, "4101", 10}, {"6101", 5, "1101", 5}});
        // Three vouchers of 40 lines each: their entries run over the journal's page breaks.
        for (int v = 1; v <= 3; ++v) {
            std::vector<TransferLine> lines(40, TransferLine{"6102", 1, "1101", 1});
            transfer(c(), entries, S("114052900%1").arg(v), S("1140529"), lines);
        }
        for (int i = 1; i <= 90; ++i) {
            const QString code = S("63%1").arg(i, 2, 10, QLatin1Char('0'));
            insert(c(), "會計科目資料", {{"會計科目", code}, {"科目名稱", S("費用") + QString::number(i)}, {"分類代號", S("61")},
                                     {"科目分類", S("營業費用")}, {"借貸", S("借方")}});
            const QByteArray account = code.toUtf8();
            transfer(c(), entries, S("11405300%1").arg(i, 2, 10, QLatin1Char('0')), S("1140530"), {{account.constData(), 1, "1101", 1}});
        }
    }
    // The first detail line's top on a page, from the top margin.
    static double firstLineTop(const report::Document& doc, const report::Page& page, const QString& field)
    {
        const auto found = page.find(field);
        return found.empty() ? -1 : found.front()->rect.top() - doc.setup.marginTop;
    }
};

// Each account of the subsidiary ledger and the cash book runs over pages of its own: its heading on
// every page, the opening line on its first page only (a lower heading after it), the balance running
// on across the pages and the totals under its last line only; the next account starts a new page.
TEST_F(BooksOverPagesTest, TheSubsidiaryLedgerAndTheCashBookRunEachAccountOverPagesOfItsOwn)
{
    const QString from = S("1140501"), to = S("1140531");
    const auto check = [&](const report::Document& doc, const QStringList& accounts, bool cashBook) {
        std::vector<std::vector<const report::Page*>> runs;
        QString current;
        for (const report::Page& page : doc.pages) {
            const QString name = cashBook ? S("現金") : page.text(S("txt科目名稱"));
            EXPECT_EQ(page.text(S("Label1")), cashBook ? S("現 金 帳") : S("明細分類帳")) << page.number;
            EXPECT_EQ(page.text(S("txt日期_起")), S("114/05/01")) << page.number;
            const bool first = !page.find(S("txt期初餘額")).empty();
            if (first) runs.emplace_back();
            ASSERT_FALSE(runs.empty()) << "page " << page.number << " of no account";
            if (first) current = name;
            EXPECT_EQ(name, current) << page.number;
            runs.back().push_back(&page);
            EXPECT_EQ(firstLineTop(doc, page, S("txt傳票號碼")), (first ? 2700 : 2280) + 30) << page.number;
        }
        ASSERT_EQ(int(runs.size()), accounts.size());
        for (size_t a = 0; a < runs.size(); ++a) {
            const QString account = accounts[int(a)];
            SCOPED_TRACE(account.toStdString());
            EXPECT_GE(runs[a].size(), size_t(3));
            double balance = opening(entries, account, from);
            QStringList running;
            for (size_t p = 0; p < runs[a].size(); ++p) {
                running += runs[a][p]->texts(S("txt餘額"));
                EXPECT_EQ(runs[a][p]->find(S("txt借方金額合計")).size(), p + 1 == runs[a].size() ? 1u : 0u) << p;
            }
            const std::vector<Entry> lines = ledgerEntries(account, from, to);
            ASSERT_EQ(running.size(), int(lines.size()));
            for (size_t i = 0; i < lines.size(); ++i) {
                balance += signedAmount(account, lines[i].debit, lines[i].credit);
                EXPECT_EQ(running[int(i)], LedgerWholeText(balance)) << "line " << i;
            }
            EXPECT_EQ(runs[a].back()->text(S("txt餘額1")), LedgerWholeText(balance));
        }
    };
    open<frm明細分類帳>();
    {
        const report::Document doc = preview(from, to, S("1101"), S("1101"));
        ASSERT_EQ(doc.name, S("rpt明細分類帳"));
        check(doc, {S("1101")}, false);
    }
    {
        const report::Document doc = preview(from, to, S("1101"), S("6101"));
        check(doc, {S("1101"), S("4101"), S("6101")}, false);
    }
    open<frm現金帳>();
    const report::Document cash = preview(from, to);
    ASSERT_EQ(cash.name, S("rpt明細分類帳_現金"));
    check(cash, {S("1101")}, true);
}

// "表2" over pages: every page of an account headed alike, with no opening line, the balance from 0
// running on across its pages, the totals under its last line; the next account on a new page.
TEST_F(BooksOverPagesTest, TheSecondSubsidiaryLedgerRunsEachAccountFromZeroOverItsPages)
{
    open<frm明細分類帳>();
    ui::click(ui::find<QRadioButton>(window, S("sopt選擇報表(1)")));
    const report::Document doc = preview(S("1140501"), S("1140531"), S("1101"), S("4101"));
    ASSERT_EQ(doc.name, S("rpt明細分類帳1"));
    QStringList names;
    for (const report::Page& page : doc.pages) {
        names << page.text(S("txt科目名稱"));
        EXPECT_TRUE(page.find(S("txt期初餘額")).empty()) << page.number;
        EXPECT_EQ(firstLineTop(doc, page, S("txt傳票號碼")), 2280 + 30) << page.number;
    }
    const int cash = int(names.count(S("現金")));
    ASSERT_GE(cash, 3);
    EXPECT_GE(names.count(S("銷貨收入")), 3);
    EXPECT_EQ(names.mid(0, cash), QStringList(cash, S("現金")));
    for (const auto& [account, first, last] : {std::tuple{S("1101"), 0, cash - 1}, {S("4101"), cash, doc.pageCount() - 1}}) {
        SCOPED_TRACE(account.toStdString());
        double balance = 0;
        QStringList running;
        for (int p = first; p <= last; ++p) {
            running += doc.pages[size_t(p)].texts(S("txt餘額"));
            EXPECT_EQ(doc.pages[size_t(p)].find(S("txt餘額1")).size(), p == last ? 1u : 0u) << p;
        }
        const std::vector<Entry> lines = ledgerEntries(account, S("1140501"), S("1140531"));
        ASSERT_EQ(running.size(), int(lines.size()));
        for (size_t i = 0; i < lines.size(); ++i) {
            balance += signedAmount(account, lines[i].debit, lines[i].credit);
            EXPECT_EQ(running[int(i)], LedgerWholeText(balance)) << "line " << i;
        }
        EXPECT_EQ(doc.pages[size_t(last)].text(S("txt餘額1")), LedgerWholeText(balance));
    }
}

// However many entries an account has, its opening line prints on its first page only, also when its
// totals are carried onto a page of their own, which is headed as its other later pages.
TEST_F(BooksOverPagesTest, AnAccountsTotalsOnAPageOfTheirOwnRepeatNoOpeningLine)
{
    int spilled = 0;
    for (int i = 1; i <= 50; ++i) {
        transfer(c(), entries, S("11406%1").arg(i, 5, 10, QLatin1Char('0')), S("1140601"), {{"1201", 1, "7101", 1}});
        rpt明細分類帳 ledger(PrintRequest{.rptFrom = S("1201"), .rptTo = S("1201"), .rptDateFrom = S("1140601"), .rptDateTo = S("1140630")});
        const report::Document doc = ledger.run();
        SCOPED_TRACE(i);
        ASSERT_FALSE(doc.pages.empty());
        int openings = 0;
        for (const report::Page& page : doc.pages) openings += int(page.find(S("txt期初餘額")).size());
        EXPECT_EQ(openings, 1);
        const report::Page& last = doc.pages.back();
        EXPECT_EQ(last.texts(S("txt餘額1")).size(), 1);
        if (last.find(S("txt傳票號碼")).empty()) {
            if (!spilled++) ExpectPdfExport(ledger, S("rpt明細分類帳_合計頁"));
            EXPECT_EQ(last.text(S("Label1")), S("明細分類帳"));
            EXPECT_EQ(last.find(S("Label20")).front()->rect.top() - doc.setup.marginTop, 2280 + 120);
        }
    }
    EXPECT_GT(spilled, 0) << "some count puts the totals on a page of their own";
}

// The counter-account cash book: its heading on every page with the page number, the opening line on
// the first page only, the totals under the last line only.
TEST_F(BooksOverPagesTest, TheCounterAccountCashBookHeadsEveryPageAndTotalsOnTheLast)
{
    rpt現金帳 layout(PrintRequest{.rptDateFrom = S("1140501"), .rptDateTo = S("1140531")});
    const report::Document doc = layout.run();
    ASSERT_GE(doc.pageCount(), 3);
    int lines = 0;
    for (const report::Page& page : doc.pages) {
        SCOPED_TRACE(page.number);
        const bool first = page.number == 1, last = page.number == doc.pageCount();
        EXPECT_EQ(page.text(S("txt頁次")), QString::number(page.number));
        EXPECT_EQ(page.text(S("Label1")), S("現 金 帳"));
        EXPECT_EQ(page.find(S("txt期初金額")).size(), first ? 1u : 0u);
        EXPECT_EQ(page.find(S("txt借方金額合計")).size(), last ? 1u : 0u);
        EXPECT_EQ(firstLineTop(doc, page, S("txt傳票號碼")), (first ? 2265 : 1905) + 30);
        lines += page.texts(S("txt傳票號碼")).size();
    }
    EXPECT_EQ(lines, int(ledgerEntries(S("1101"), S("1140501"), S("1140531")).size()));
}

// The journal, the general ledger and the trial balance over three pages and more: numbered 1, 2, 3 …
// under the heading of every page, the totals on the last page only; a voucher continued on a new
// page shows its head on its first line only.
TEST_F(BooksOverPagesTest, TheJournalTheGeneralLedgerAndTheTrialBalanceNumberTheirPagesAndTotalOnTheLast)
{
    const struct {
        const char* pageField;
        const char* total;
        const char* line;
    } cases[] = {{"txt頁次", "txt借方金額合計", "txt會計科目"}, {"fld頁次", "txt借方金額合計", "txt會計科目"},
                 {"txt頁次", "txt本期借方合計", "txt會計科目"}};
    for (int k = 0; k < 3; ++k) {
        if (k == 0) open<frm普通日記帳>();
        if (k == 1) open<frm總分類帳>();
        if (k == 2) open<frm試算表>();
        const report::Document doc = preview(S("1140501"), S("1140531"));
        SCOPED_TRACE(doc.name.toStdString());
        ASSERT_GE(doc.pageCount(), 3);
        for (const report::Page& page : doc.pages) {
            EXPECT_EQ(page.text(S(cases[k].pageField)), QString::number(page.number));
            EXPECT_EQ(page.text(S("txt公司名稱")), S("測試紙業股份有限公司")) << page.number;
            EXPECT_FALSE(page.texts(S(cases[k].line)).isEmpty()) << page.number;
            EXPECT_EQ(page.find(S(cases[k].total)).size(), page.number == doc.pageCount() ? 1u : 0u) << page.number;
        }
        if (k != 0) continue;
        // Every voucher's head prints once, the long vouchers' too.
        QStringList heads = doc.texts(S("txt傳票號碼"));
        const int printed = heads.size();
        heads.removeDuplicates();
        EXPECT_EQ(printed, heads.size());
        for (int v = 1; v <= 3; ++v) EXPECT_TRUE(heads.contains(S("114052900%1").arg(v)));
        bool continued = false;
        for (size_t p = 1; p < doc.pages.size(); ++p)
            continued = continued || doc.pages[p].find(S("txt傳票號碼")).empty() ||
                        doc.pages[p].find(S("txt傳票號碼")).front()->rect.top() > doc.pages[p].find(S("txt會計科目")).front()->rect.top();
        EXPECT_TRUE(continued) << "some page begins inside a voucher";
    }
}

} // namespace

} // namespace books_test
