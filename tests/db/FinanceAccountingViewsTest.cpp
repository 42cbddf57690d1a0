// The saved queries of receivables, payables, vouchers and ledgers over small fixtures: the sums
// that listings, statements and ledgers print.
#include "DbFixture.h"
#include "db/Database.h"
#include "db/Table.h"
#include <QDate>
#include <ctime>
#include <map>

using test::DbTest;

namespace {

using ColumnValues = std::vector<std::pair<const char*, QVariant>>;

// Fixtures write source rows through the connection c() of DbTest, and the tests read the saved
// queries back as db::Rows. The ledger prints need one step more: a build method must fill the
// _tmp table of a workstation from 科目餘額表 after the vouchers are in and before the query over it is
// read. Dates are seven-digit text, year less 1911 then month and day, so comparing them as text
// orders them by time.
class FinanceAccountingViewsTest : public DbTest {
protected:
    void insert(const char* table, const ColumnValues& values) { test::InsertRow(c(), S(table), values); }

    db::Rows rows(const QString& sql, const db::Params& params = {}) { return c().query(sql, params); }

    // The side given here decides the sign of a balance in the opening builders: 借方 accounts count
    // debit less credit, others credit less debit. An account missing from this table would take
    // the second form, since its joined side is null.
    void account(const char* code, const char* name, const char* side)
    {
        insert("會計科目資料", {{"會計科目", code}, {"科目名稱", name}, {"借貸", side}});
    }

    // A transfer voucher line: debit side, credit side (an empty code leaves the side unused).
    void transferLine(const char* id, int no, const char* debit, double debitAmount, const char* credit,
                      double creditAmount, const char* note = "", const char* creditNote = "")
    {
        ColumnValues v = {{"ID", id}, {"NO", no}, {"說明", note}, {"貸方說明", creditNote}};
        // An unused side is left out of the INSERT altogether, not written as zero. The journal
        // test relies on this when it checks that both amounts of an entry still come back
        // non-null.
        if (*debit) {
            v.push_back({"借方代號", debit});
            // The copied name differs on purpose from the chart of accounts, so a query that shows
            // it in place of the chart's name can be told apart.
            v.push_back({"借方科目", "(line)"});
            v.push_back({"借方金額", debitAmount});
        }
        if (*credit) {
            v.push_back({"貸方代號", credit});
            v.push_back({"貸方科目", "(line)"});
            v.push_back({"貸方金額", creditAmount});
        }
        insert("轉帳傳票作業明細", v);
    }

    // Two months of vouchers of every kind, and one voucher of the year before.
    void ledgerFixture()
    {
        // Cash ends at 600 + 500 - 250 - 100 = 750, receivables at 1000 - 600 = 400, income at
        // 1000 + 500 = 1500 and rent at 250 + 100 = 350. Debits and credits both total 1500. The
        // expected tables of three tests are derived from these vouchers, so a changed amount or
        // date here must be carried into each of them.
        account("1101", "現金", "借方");
        account("1201", "應收帳款", "借方");
        account("4101", "銷貨收入", "貸方");
        account("6101", "租金支出", "借方");
        insert("轉帳傳票作業", {{"ID", "11212150001"}, {"DATE", "1121215"}});
        transferLine("11212150001", 1, "1201", 1000, "4101", 1000);
        insert("轉帳傳票作業", {{"ID", "11301050001"}, {"DATE", "1130105"}});
        transferLine("11301050001", 1, "1101", 600, "1201", 600, "收現", "沖帳");
        insert("現金收入資料", {{"傳票單號", "11301200001"}, {"異動日期", "1130120"}, {"合計", 500.0}});
        insert("現金收入明細", {{"傳票單號", "11301200001"}, {"序", 1}, {"會計科目", "4101"}, {"科目名稱", "銷貨收入"},
                                {"金額", 300.0}, {"說明", "現銷"}});
        insert("現金收入明細", {{"傳票單號", "11301200001"}, {"序", 2}, {"會計科目", "4101"}, {"科目名稱", "銷貨收入"},
                                {"金額", 200.0}, {"說明", "現銷"}});
        insert("現金支出資料", {{"傳票單號", "11302030001"}, {"異動日期", "1130203"}, {"合計", 250.0}});
        // The line calls account 6101 房租 while the chart calls it 租金支出; the posting test uses the
        // difference to see where the name comes from.
        insert("現金支出明細", {{"傳票單號", "11302030001"}, {"序", 1}, {"會計科目", "6101"}, {"科目名稱", "房租"},
                                {"金額", 250.0}, {"說明", "房租"}});
        // One-sided lines: the cash credit stands on a line of its own.
        insert("轉帳傳票作業", {{"ID", "11302150001"}, {"DATE", "1130215"}});
        transferLine("11302150001", 1, "6101", 100, "", 0, "雜支");
        transferLine("11302150001", 2, "", 0, "1101", 100, "", "付現");
        // A line without a header is no entry.
        transferLine("99999999999", 1, "1101", 999, "4101", 999);
    }

    // What the ledger prints do before they read their saved query, for one workstation.
    void buildOpeningBalances(const QString& station, const QString& start)
    {
        // Rows are removed for this station alone, so a rebuild does not double its balances and
        // another station's rows survive.
        c().exec(QStringLiteral("DELETE FROM 科目餘額表_tmp WHERE 工作站 = ?"), {station});
        c().exec(QStringLiteral(R"SQL(
INSERT INTO 科目餘額表_tmp (工作站, 會計科目, 期初餘額)
SELECT ?, e.會計科目,
       SUM(CASE WHEN (substr(e.會計科目, 1, 1) IN ('1', '2', '3') AND e.日期 < ?)
                  OR (substr(e.會計科目, 1, 1) NOT IN ('1', '2', '3') AND e.日期 >= ? AND e.日期 < ?)
                THEN CASE WHEN a.借貸 = '借方' THEN e.借方金額 - e.貸方金額 ELSE e.貸方金額 - e.借方金額 END
                ELSE 0 END)
FROM 科目餘額表 e LEFT JOIN 會計科目資料 a ON a.會計科目 = e.會計科目
GROUP BY e.會計科目, a.借貸)SQL"),
                 {station, start, start.left(3) + QStringLiteral("0101"), start});
    }

    // Writes up to two rows per account, one with the opening balance and zero movement, one with
    // the movement and zero opening. The query 總分類帳 has to add them into one row, which the row
    // count of its test checks. Both ends of the period are included.
    void buildGeneralLedger(const QString& station, const QString& from, const QString& to)
    {
        c().exec(QStringLiteral("DELETE FROM 總分類帳_tmp WHERE 工作站 = ?"), {station});
        // The shared statement takes its WHERE clause at %1. The two uses below split the accounts
        // by first digit, so no account can receive an opening balance twice.
        const QString opening = QStringLiteral(R"SQL(
INSERT INTO 總分類帳_tmp (工作站, 會計科目, 期初餘額, 本期借方, 本期貸方)
SELECT ?, e.會計科目, SUM(CASE WHEN a.借貸 = '借方' THEN e.借方金額 - e.貸方金額 ELSE e.貸方金額 - e.借方金額 END), 0, 0
FROM 科目餘額表 e LEFT JOIN 會計科目資料 a ON a.會計科目 = e.會計科目
WHERE %1
GROUP BY e.會計科目, a.借貸)SQL");
        c().exec(opening.arg(QStringLiteral("e.日期 < ? AND substr(e.會計科目, 1, 1) IN ('1', '2', '3')")),
                 {station, from});
        // Accounts outside 1 to 3 open with the current year up to the day before the period. When
        // the period starts on 1 January the range is empty and no opening row is written.
        c().exec(opening.arg(QStringLiteral("e.日期 >= ? AND e.日期 < ? AND substr(e.會計科目, 1, 1) NOT IN ('1', '2', '3')")),
                 {station, from.left(3) + QStringLiteral("0101"), from});
        c().exec(QStringLiteral(R"SQL(
INSERT INTO 總分類帳_tmp (工作站, 會計科目, 期初餘額, 本期借方, 本期貸方)
SELECT ?, 會計科目, 0, SUM(借方金額), SUM(貸方金額) FROM 科目餘額表 WHERE 日期 BETWEEN ? AND ? GROUP BY 會計科目)SQL"),
                 {station, from, to});
    }

    // Unlike the general ledger, this opening takes all earlier entries of every account, with no
    // cut at the new year, so 4101 opens with 1500 and not 500. Debits and credits are stored
    // gross: 1201 opens with 1000 against 600, and the query 試算表 is expected to net them to 400.
    void buildTrialBalance(const QString& station, const QString& from, const QString& to)
    {
        c().exec(QStringLiteral("DELETE FROM 試算表_tmp WHERE 工作站 = ?"), {station});
        c().exec(QStringLiteral(R"SQL(
INSERT INTO 試算表_tmp (工作站, 會計科目, 期初借方, 期初貸方, 本期借方, 本期貸方)
SELECT ?, 會計科目, SUM(借方金額), SUM(貸方金額), 0, 0 FROM 科目餘額表 WHERE 日期 < ? GROUP BY 會計科目)SQL"),
                 {station, from});
        c().exec(QStringLiteral(R"SQL(
INSERT INTO 試算表_tmp (工作站, 會計科目, 期初借方, 期初貸方, 本期借方, 本期貸方)
SELECT ?, 會計科目, 0, 0, SUM(借方金額), SUM(貸方金額) FROM 科目餘額表 WHERE 日期 BETWEEN ? AND ? GROUP BY 會計科目)SQL"),
                 {station, from, to});
    }

    // A priced line of a billing document.
    void pricedLine(const char* doc, int no, const char* sale, int saleNo, const char* kind, double net, double tax,
                    double received)
    {
        insert("銷貨出庫明細", {{"出庫單號", doc}, {"序", no}, {"銷貨單號", sale}, {"銷貨序", saleNo}, {"單別", kind},
                                {"紙品代號", "P1"}, {"紙品名稱", "道林紙"}, {"小計", net}, {"稅額", tax},
                                {"合計", net + tax}, {"已收金額", received}});
    }

    // Customer C1 billed in 11301: a settled line, a part-paid line and a sales return; an
    // allowance of 40 + 2 tax granted by a receipt.
    void receivablesFixture()
    {
        insert("客戶資料", {{"客戶代號", "C1"}, {"客戶簡稱", "甲公司"}, {"客戶全銜", "甲紙業股份有限公司"},
                            {"通訊地址", "台北市"}});
        insert("銷貨資料", {{"銷貨單號", "1130110001"}, {"銷貨日期", "1130110"}, {"廠商簡稱", "倉庫A"}});
        // Only the first sale line gets a detail row. The statement query is still expected to
        // list all three billed lines, so it must keep those without one.
        insert("銷貨明細", {{"銷貨單號", "1130110001"}, {"序", 1}, {"廠牌", "永豐"}, {"說明", "急件"}});
        // The short name 甲 copied into the document differs from 甲公司 in the customer table, which
        // shows later which of the two a query reads.
        insert("銷貨出庫資料", {{"出庫單號", "1130131001"}, {"出庫日期", "1130131"}, {"客戶代號", "C1"},
                                {"客戶簡稱", "甲"}, {"請款年月", "11301"}});
        pricedLine("1130131001", 1, "1130110001", 1, "銷貨", 1000, 50, 1050);
        pricedLine("1130131001", 2, "1130110001", 2, "銷貨", 500, 25, 200);
        pricedLine("1130131001", 3, "1130110001", 3, "銷退", 100, 5, 0);
        // The 158 settled and the 40 + 2 allowed add up to the 200 that the second priced line
        // carries as received. Changing one of these figures means changing the other.
        insert("收款銷帳明細", {{"銷帳單號", "1130205001"}, {"序", 1}, {"單號", "1130110001"}, {"出庫單號", "1130131001"},
                                {"銷貨序", 2}, {"本次沖帳", 158.0}, {"原本次沖帳", 158.0}, {"原折讓金額", 40.0},
                                {"原折讓稅額", 2.0}});
    }

    // Vendor V1 in payment month 11301: a purchase document part-paid (600 paid, 28 + 2 allowed)
    // and a return document.
    void payablesFixture()
    {
        insert("廠商資料", {{"廠商代號", "V1"}, {"廠商簡稱", "乙紙廠"}, {"廠商全銜", "乙紙廠有限公司"}, {"電話1", "02-1"}});
        insert("進料入庫資料", {{"入庫單號", "1130125001"}, {"入庫日期", "1130125"}, {"廠商代號", "V1"},
                                {"付款年月", "11301"}, {"總計", 1000.0}, {"稅額", 50.0}, {"稅後金額", 1050.0}});
        insert("進料入庫明細", {{"入庫單號", "1130125001"}, {"序", 1}, {"進貨單號", "1130120001"}, {"進貨序", 1},
                                {"單別", "進貨"}, {"小計", 1000.0}, {"稅額", 50.0}, {"合計", 1050.0}, {"已付金額", 630.0}});
        // A return document holds negative totals in its header, while its line below holds
        // positive amounts with the kind 退貨. Queries over headers can add them as they are;
        // queries over lines must turn the sign themselves.
        insert("進料入庫資料", {{"入庫單號", "1130128001"}, {"入庫日期", "1130128"}, {"廠商代號", "V1"},
                                {"付款年月", "11301"}, {"總計", -100.0}, {"稅額", -5.0}, {"稅後金額", -105.0}});
        insert("進料入庫明細", {{"入庫單號", "1130128001"}, {"序", 1}, {"進貨單號", "1130127001"}, {"進貨序", 1},
                                {"單別", "退貨"}, {"小計", 100.0}, {"稅額", 5.0}, {"合計", 105.0}, {"已付金額", 0.0}});
        insert("付款銷帳資料", {{"付款單號", "1130210001"}, {"日期", "1130210"}, {"廠商代號", "V1"}});
        insert("付款銷帳明細", {{"付款單號", "1130210001"}, {"序", 1}, {"單號", "1130120001"}, {"入庫單號", "1130125001"},
                                {"進貨序", 1}, {"原本次沖帳", 600.0}, {"原折讓金額", 28.0}, {"原折讓稅額", 2.0}});
    }
};

// Amounts of a row by (column -> value), compared as numbers.
void expectAmounts(const db::Row& r, const std::map<QString, double>& expected)
{
    // The column name is added to a failure because the loop gives the same source line for each
    // amount.
    for (const auto& [col, value] : expected) EXPECT_DOUBLE_EQ(r.number(col), value) << col.toStdString();
}

TEST_F(FinanceAccountingViewsTest, EntriesSumPerAccountAndMonthOverEveryVoucherKind)
{
    ledgerFixture();
    // One row per month and account in the sort order of both queries, since the results are
    // compared by position. January cash is 600 from the transfer plus 300 + 200 from the receipt,
    // which makes 1100.
    struct Case {
        const char* month;
        const char* account;
        double debit, credit;
    } cases[] = {
        {"11212", "1201", 1000, 0}, {"11212", "4101", 0, 1000}, {"11301", "1101", 1100, 0},
        {"11301", "1201", 0, 600},  {"11301", "4101", 0, 500},  {"11302", "1101", 0, 350},
        {"11302", "6101", 350, 0},
    };
    const db::Rows months = rows(QStringLiteral("SELECT * FROM 各月餘額表 ORDER BY 年月, 會計科目"));
    const db::Rows posting = rows(QStringLiteral("SELECT * FROM 過帳查詢 ORDER BY 過帳年月, 會計科目"));
    // Both counts are fatal checks, because the loop indexes the two results and the expected
    // table with the same i.
    ASSERT_EQ(months.size(), int(std::size(cases)));
    ASSERT_EQ(posting.size(), int(std::size(cases)));
    for (int i = 0; i < months.size(); ++i) {
        const Case& k = cases[i];
        SCOPED_TRACE(std::string(k.month) + " " + k.account);
        EXPECT_EQ(months[i].text("年月"), k.month);
        EXPECT_EQ(months[i].text("會計科目"), k.account);
        expectAmounts(months[i], {{"借方金額", k.debit}, {"貸方金額", k.credit}});
        EXPECT_EQ(posting[i].text("過帳年月"), k.month);
        EXPECT_EQ(posting[i].text("會計科目"), k.account);
        expectAmounts(posting[i], {{"借方金額", k.debit}, {"貸方金額", k.credit}});
    }
    // Names come from the chart of accounts, not from what a voucher line copied.
    EXPECT_EQ(posting[6].text("科目名稱"), "租金支出");

    // The journal: one row per entry, never a null amount, the credit side described by its own text.
    const db::Rows journal = rows(QStringLiteral("SELECT * FROM 日記帳 ORDER BY 日期, 傳票單號, 類別, 序, 序1"));
    // Each cash voucher line yields two entries, one for its account and one for cash. That gives
    // 2 + 2 for the two full transfers, 4 for the receipt, 2 for the payment and 2 for the
    // one-sided lines; the line without a header adds none.
    ASSERT_EQ(journal.size(), 12);
    for (const db::Row& r : journal) {
        EXPECT_FALSE(r.isNull("借方金額"));
        EXPECT_FALSE(r.isNull("貸方金額"));
    }
    // Both entries come from one voucher line, so 序1 is what puts the debit side before the credit
    // side.
    const db::Rows line = rows(QStringLiteral("SELECT 會計科目, 說明, 類別 FROM 日記帳 WHERE 傳票單號 = '11301050001' ORDER BY 序1"));
    ASSERT_EQ(line.size(), 2);
    EXPECT_EQ(line[0].text("會計科目") + line[0].text("說明"), "1101收現");
    EXPECT_EQ(line[1].text("會計科目") + line[1].text("說明"), "1201沖帳");
    // Only the last two characters are compared, which leaves the prefix of the kind out of this
    // check.
    EXPECT_EQ(rows(QStringLiteral("SELECT 類別 FROM 日記帳 WHERE 傳票單號 = '11302030001'"))[0].text(0).right(2), "現支");

    // The cash book: every cash movement from its counter-account; the running sum is the cash balance.
    const db::Rows cash = rows(QStringLiteral("SELECT * FROM 現金帳 ORDER BY 日期, 類別, 傳票單號, 序"));
    ASSERT_EQ(cash.size(), 5);
    double balance = 0;
    // Amounts stand on the counter-account's side, so a credit there is cash coming in: 600 + 300
    // + 200 - 250 - 100 = 750.
    for (const db::Row& r : cash) balance += r.number("貸方金額") - r.number("借方金額");
    EXPECT_DOUBLE_EQ(balance, 750);
    EXPECT_EQ(cash[0].text("會計科目"), "1201");   // a transfer line's cash debit stands against its own credit
    EXPECT_DOUBLE_EQ(cash[0].number("貸方金額"), 600);
}

TEST_F(FinanceAccountingViewsTest, TrialBalanceAndGeneralLedgerBalanceForTheirWorkstation)
{
    ledgerFixture();
    // The period is February, so the December and January vouchers form the opening figures and
    // the two February vouchers the movement.
    buildTrialBalance(QStringLiteral("WS1"), QStringLiteral("1130201"), QStringLiteral("1130229"));
    buildGeneralLedger(QStringLiteral("WS1"), QStringLiteral("1130201"), QStringLiteral("1130229"));
    // Another workstation's print of another period at the same time.
    buildTrialBalance(QStringLiteral("WS2"), QStringLiteral("1130101"), QStringLiteral("1130131"));
    // The second station is built after the first and before anything is read. If a build deleted
    // or summed rows across stations, the WS1 figures checked next would change.
    buildGeneralLedger(QStringLiteral("WS2"), QStringLiteral("1130101"), QStringLiteral("1130131"));

    struct Trial {
        const char* account;
        double openDebit, openCredit, debit, credit, closeDebit, closeCredit;
    } trial[] = {
        {"1101", 1100, 0, 0, 350, 750, 0},
        {"1201", 400, 0, 0, 0, 400, 0},
        {"4101", 0, 1500, 0, 0, 0, 1500},
        {"6101", 0, 0, 350, 0, 350, 0},
    };
    // Closing figures are netted onto one side: cash opens with 1100 in debit, loses 350 and
    // closes with 750 in debit. The closing debits 750 + 400 + 350 equal the closing credit of
    // 1500.
    const db::Rows tb = rows(QStringLiteral("SELECT * FROM 試算表 WHERE 工作站 = 'WS1' ORDER BY 會計科目"));
    ASSERT_EQ(tb.size(), int(std::size(trial)));
    std::map<QString, double> totals;
    for (int i = 0; i < tb.size(); ++i) {
        const Trial& k = trial[i];
        SCOPED_TRACE(k.account);
        EXPECT_EQ(tb[i].text("會計科目"), k.account);
        expectAmounts(tb[i], {{"期初借方", k.openDebit}, {"期初貸方", k.openCredit}, {"本期借方", k.debit},
                              {"本期貸方", k.credit}, {"期末借方", k.closeDebit}, {"期末貸方", k.closeCredit}});
        for (const char* col : {"期初借方", "期初貸方", "期末借方", "期末貸方"})
            totals[QString::fromUtf8(col)] += tb[i].number(QString::fromUtf8(col));
    }
    EXPECT_DOUBLE_EQ(totals[QStringLiteral("期初借方")], totals[QStringLiteral("期初貸方")]);
    EXPECT_DOUBLE_EQ(totals[QStringLiteral("期末借方")], totals[QStringLiteral("期末貸方")]);
    EXPECT_EQ(tb[2].text("科目名稱"), "銷貨收入");

    // General ledger: income accounts open with the current year only, balance-sheet accounts with
    // everything before; the balance stands on the account's own side.
    struct Ledger {
        const char* account;
        // The opening balance appears twice. The first is positive on the account's own side, the
        // second is positive for debit, so 4101 shows 500 and then -500.
        double opening, openingDebitPositive, debit, credit, balance;
    } ledger[] = {
        {"1101", 1100, 1100, 0, 350, 750},
        {"1201", 400, 400, 0, 0, 400},
        {"4101", 500, -500, 0, 0, 500},
        {"6101", 0, 0, 350, 0, 350},
    };
    const db::Rows gl = rows(QStringLiteral("SELECT * FROM 總分類帳 WHERE 工作站 = 'WS1' ORDER BY 會計科目"));
    ASSERT_EQ(gl.size(), int(std::size(ledger)));
    double closing = 0;
    for (int i = 0; i < gl.size(); ++i) {
        const Ledger& k = ledger[i];
        SCOPED_TRACE(k.account);
        EXPECT_EQ(gl[i].text("會計科目"), k.account);
        EXPECT_EQ(gl[i].text("ID"), k.account);
        expectAmounts(gl[i], {{"期初餘額", k.opening}, {"期初餘額1", k.openingDebitPositive}, {"借方金額", k.debit},
                              {"貸方金額", k.credit}, {"餘額", k.balance}});
        // With debit counted positive the accounts give 750 + 400 - 500 + 350 = 1000, not zero.
        // The remainder is the income of the year before, which 4101 no longer carries while 1201
        // still holds its effect.
        closing += gl[i].number("期初餘額1") + gl[i].number("借方金額") - gl[i].number("貸方金額");
    }
    EXPECT_DOUBLE_EQ(closing, 1000);

    // The other workstation's figures stay its own: January alone.
    const db::Rows other = rows(QStringLiteral("SELECT * FROM 總分類帳 WHERE 工作站 = 'WS2' AND 會計科目 = '1101'"));
    ASSERT_EQ(other.size(), 1);
    expectAmounts(other[0], {{"期初餘額", 0}, {"借方金額", 1100}, {"貸方金額", 0}, {"餘額", 1100}});
}

TEST_F(FinanceAccountingViewsTest, SubsidiaryLedgerOffersEveryEntryWithTheWorkstationsOpeningBalance)
{
    ledgerFixture();
    buildOpeningBalances(QStringLiteral("WS1"), QStringLiteral("1130201"));
    // This start is the first day of the year, so income and expense accounts open with 0, while
    // 1201 keeps the 1000 of December.
    buildOpeningBalances(QStringLiteral("WS2"), QStringLiteral("1130101"));
    // The builder writes a zero row for 6101, so it is deleted to get an account with entries but
    // no opening row. Its two entries must still be listed for WS2, with a null opening balance.
    c().exec(QStringLiteral("DELETE FROM 科目餘額表_tmp WHERE 工作站 = 'WS2' AND 會計科目 = '6101'"));

    struct Case {
        const char* station;
        const char* account;
        int entries;
        QVariant opening;   // null: the workstation has no opening row for the account
    } cases[] = {
        {"WS1", "1101", 5, 1100.0}, {"WS1", "1201", 2, 400.0}, {"WS1", "4101", 3, 500.0}, {"WS1", "6101", 2, 0.0},
        {"WS2", "1101", 5, 0.0},    {"WS2", "1201", 2, 1000.0}, {"WS2", "4101", 3, 0.0},  {"WS2", "6101", 2, QVariant()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.station) + " " + k.account);
        const db::Rows r = rows(QStringLiteral("SELECT A.*, 會計科目資料.借貸 FROM 科目餘額表A A LEFT JOIN 會計科目資料 "
                                               "ON 會計科目資料.會計科目 = A.會計科目 WHERE A.工作站 = ? AND A.會計科目 = ? "
                                               "ORDER BY A.日期, A.傳票單號, A.類別, A.序"),
                                {QString::fromUtf8(k.station), QString::fromUtf8(k.account)});
        ASSERT_EQ(r.size(), k.entries);
        for (const db::Row& row : r) {
            // Null and zero are told apart here, because the numeric check below expects 0 for
            // both. WS1 has a real 0 for 6101, WS2 has null.
            EXPECT_EQ(row.isNull("期初餘額"), k.opening.isNull());
            EXPECT_DOUBLE_EQ(row.number("期初餘額"), k.opening.toDouble());
            EXPECT_FALSE(row.isNull("借方金額") || row.isNull("貸方金額"));
        }
    }
    // Cash voucher entries carry their kind; the line's description on both of its entries.
    const db::Rows receipt = rows(QStringLiteral("SELECT DISTINCT 類別, 說明 FROM 科目餘額表A WHERE 傳票單號 = '11301200001'"));
    ASSERT_EQ(receipt.size(), 1);
    EXPECT_EQ(receipt[0].text("類別") + receipt[0].text("說明"), "1.現收現銷");
}

TEST_F(FinanceAccountingViewsTest, VoucherPrintRowsCarryTheirVouchersDateAndTotals)
{
    insert("公司基本資料", {{"公司名稱", "測試紙業"}});
    insert("轉帳傳票作業", {{"ID", "11301050001"}, {"DATE", "1130105"}});
    // A posting has no voucher number of its own. Its month 11301 stands in the voucher column of
    // the print table, and the transfer query must then find the date here and not in 轉帳傳票作業.
    insert("過帳資料", {{"過帳年月", "11301"}, {"日期", "1130131"}});
    insert("現金支出資料", {{"傳票單號", "11301070001"}, {"異動日期", "1130107"}});
    insert("現金收入資料", {{"傳票單號", "11301080001"}, {"異動日期", "1130108"}});
    struct Case {
        const char* view;
        const char* voucher;
        const char* date;
        const char* month;   // 過帳年月 of the transfer view; null where the view has none
    } cases[] = {
        {"傳票查詢_轉帳", "11301050001", "1130105", "11301"},
        {"傳票查詢_轉帳", "11301", "1130131", "11301"},
        {"傳票查詢", "11301070001", "1130107", nullptr},
        {"傳票查詢_收入", "11301080001", "1130108", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.view) + " " + k.voucher);
        // The cases reuse the same stations and line numbers, so the print table is emptied before
        // each one.
        c().exec(QStringLiteral("DELETE FROM 傳票報表"));
        auto row = [&](const char* station, int no, const QVariant& debit, const QVariant& credit) {
            insert("傳票報表", {{"工作站", station}, {"傳票號碼", k.voucher}, {"序", no}, {"會計科目", "1101"},
                                {"借方金額", debit}, {"貸方金額", credit}});
        };
        // The debits 600 + 150 and the credit 750 give the totals expected on every row. Null
        // amounts must not spoil a sum, and the 99 of WS2 must stay out of it.
        row("WS1", 1, 600.0, QVariant());
        row("WS1", 3, 150.0, QVariant());
        row("WS1", 1002, QVariant(), 750.0);
        row("WS1", 2004, QVariant(), QVariant());
        row("WS2", 1, 99.0, QVariant());   // the same voucher printed on another workstation
        const db::Rows r = rows(QStringLiteral("SELECT * FROM %1 WHERE 工作站 = 'WS1' ORDER BY 傳票單號, 序").arg(QString::fromUtf8(k.view)));
        ASSERT_EQ(r.size(), 4);
        for (const db::Row& x : r) {
            EXPECT_EQ(x.text(0), "測試紙業");
            EXPECT_EQ(x.text(4), k.voucher);
            EXPECT_EQ(x.text(5), k.date);
            EXPECT_DOUBLE_EQ(x.number(11), 750);
            EXPECT_DOUBLE_EQ(x.number(12), 750);
            EXPECT_EQ(x.text("傳票單號"), k.voucher);
            if (k.month) EXPECT_EQ(x.text("過帳年月"), k.month);
        }
        // The line without amounts sorts last by its number, and both its amounts must stay null
        // and not turn into zeros.
        EXPECT_TRUE(r[3].isNull(9) && r[3].isNull(10));
    }
}

TEST_F(FinanceAccountingViewsTest, OpenItemsAndBillingDocumentsAgree)
{
    receivablesFixture();
    // Open items: the settled line is gone, the return counts negative.
    const db::Rows open = rows(QStringLiteral("SELECT * FROM 銷貨未銷明細 ORDER BY 銷貨序"));
    ASSERT_EQ(open.size(), 2);
    // The second line is 500 + 25 = 525 with 200 received, which leaves 325. The return has
    // nothing received and still counts as open, at -105.
    expectAmounts(open[0], {{"應收金額", 525}, {"已收金額", 200}, {"未收金額", 325}});
    expectAmounts(open[1], {{"應收金額", -105}, {"已收金額", 0}, {"未收金額", -105}});
    // The name is the one in the customer table, not the 甲 copied into the billing document.
    EXPECT_EQ(open[0].text("客戶簡稱"), "甲公司");
    EXPECT_EQ(open[0].text("銷貨日期"), "1130110");

    // One row per billing document, the customer code at column 3.
    const db::Rows docs = rows(QStringLiteral("SELECT * FROM 未收款明細表"));
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs[0].text(3), "C1");
    // The document nets all three lines: 1050 + 525 - 105 = 1470 due and 1050 + 200 = 1250
    // received. The allowance of 42 is shown beside these and is already part of the received
    // amount, so it is not taken off the 220 again.
    expectAmounts(docs[0], {{"應收金額", 1470}, {"已收金額", 1250}, {"未收金額", 220}, {"折讓", 42}});
    EXPECT_DOUBLE_EQ(docs[0].number("未收金額"), open[0].number("未收金額") + open[1].number("未收金額"));

    const db::Rows lines = rows(QStringLiteral("SELECT * FROM 未收款明細表_印明細 ORDER BY 序"));
    ASSERT_EQ(lines.size(), 3);
    for (const db::Row& r : lines) {
        EXPECT_EQ(r.text(3), "C1");
        // Each printed line repeats the totals of its document, with tax 50 + 25 - 5 = 70. Adding
        // these columns over the rows would count the document three times.
        expectAmounts(r, {{"稅額", 70}, {"應收金額", 1470}, {"已收金額", 1250}, {"未收金額", 220}});
    }
    EXPECT_DOUBLE_EQ(lines[1].number("小計"), 500);

    const db::Rows month = rows(QStringLiteral("SELECT * FROM 銷貨金額"));
    ASSERT_EQ(month.size(), 1);
    EXPECT_EQ(month[0].text("請款年月"), "11301");
    EXPECT_GT(month[0].number("應收金額") - month[0].number("已收金額"), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT 客戶代號 FROM 客戶有帳"))[0].text(0), "C1");

    // Statement lines: billing month at column 3, customer at column 4, with the sale's data.
    const db::Rows bill = rows(QStringLiteral("SELECT * FROM 請款明細 ORDER BY 客戶代號, 請款年月, 出庫日期, 銷貨單號, 序"));
    // The sale's brand and remark are checked on the first row only, as the other two lines have
    // no sale detail in the fixture.
    ASSERT_EQ(bill.size(), 3);
    EXPECT_EQ(bill[0].text(3), "11301");
    EXPECT_EQ(bill[0].text(4), "C1");
    EXPECT_EQ(bill[0].text("廠牌"), "永豐");
    EXPECT_EQ(bill[0].text("銷貨說明"), "急件");
    EXPECT_EQ(bill[0].text("廠商簡稱"), "倉庫A");
    EXPECT_EQ(bill[0].text("客戶全銜"), "甲紙業股份有限公司");
    EXPECT_EQ(bill[2].text("單別"), "銷退");
}

TEST_F(FinanceAccountingViewsTest, UnpaidPurchaseLinesAndMonthlyPaymentsAgree)
{
    payablesFixture();
    const db::Rows open = rows(QStringLiteral("SELECT * FROM 進貨未銷明細 ORDER BY 入庫單號"));
    ASSERT_EQ(open.size(), 2);
    // The 630 paid on the line is 600 in money plus the allowance of 28 + 2.
    expectAmounts(open[0], {{"應付金額", 1050}, {"已付金額", 630}, {"未付金額", 420}});
    expectAmounts(open[1], {{"應付金額", -105}, {"已付金額", 0}, {"未付金額", -105}});
    EXPECT_EQ(open[0].text("廠商簡稱"), "乙紙廠");

    const db::Rows month = rows(QStringLiteral("SELECT * FROM 每月付款"));
    ASSERT_EQ(month.size(), 1);
    EXPECT_EQ(month[0].text(0), "V1");
    // Here the allowance is kept apart from the payment: 945 - 28 - 2 = 915 is to be paid, and 915
    // - 600 = 315 is open. The line query counts the allowance as paid and reaches the same sum,
    // 420 - 105 = 315.
    expectAmounts(month[0], {{"合計", 900}, {"稅額", 45}, {"總計", 945}, {"折讓", 28}, {"折讓稅額", 2},
                             {"實付金額", 915}, {"已付金額", 600}, {"未付金額", 315}});
    EXPECT_DOUBLE_EQ(month[0].number("未付金額"), open[0].number("未付金額") + open[1].number("未付金額"));

    // The detail listing: one section per vendor and month, returns taken off the totals.
    const db::Rows detail = rows(QStringLiteral("SELECT * FROM 廠商應付明細 ORDER BY 廠商代號, 付款年月, 入庫日期, 入庫單號, 序"));
    ASSERT_EQ(detail.size(), 2);
    EXPECT_EQ(detail[0].text("PKEY"), detail[1].text("PKEY"));
    // The return line must come back as -105 for this to hold: 1050 - 105 = 945.
    EXPECT_DOUBLE_EQ(detail[0].number("合計") + detail[1].number("合計"), month[0].number("總計"));
    EXPECT_EQ(detail[0].text("廠商全銜"), "乙紙廠有限公司");
    EXPECT_EQ(rows(QStringLiteral("SELECT 廠商代號 FROM 廠商有帳"))[0].text(0), "V1");
}

TEST_F(FinanceAccountingViewsTest, CheckListsShowOnlyTheirWorkstationsSlots)
{
    insert("客戶資料", {{"客戶代號", "C1"}, {"客戶簡稱", "甲公司"}});
    insert("廠商資料", {{"廠商代號", "V1"}, {"廠商簡稱", "乙紙廠"}});
    insert("收款銷帳資料", {{"銷帳單號", "1130205001"}, {"日期", "1130205"}, {"客戶代號", "C1"}, {"請款年月", "11301"},
                            {"發票號碼", "AB12345678"}, {"備註", "頭"}});
    insert("付款銷帳資料", {{"付款單號", "1130210001"}, {"日期", "1130210"}, {"廠商代號", "V1"}, {"請款年月", "11301"},
                            {"備註", "頭"}, {"發票合計", 1050.0}});
    struct Case {
        const char* slotTable;
        const char* doc;
        const char* docColumn;
        const char* view;
        const char* party;
        // Month and remark exist both on the document and on the slot. Reading by position tells
        // them apart, and it ties these numbers to the column order of the queries.
        int slotMonth, slotNote;   // positions of the slot's month and remark
    } cases[] = {
        {"收款銷帳明細_P", "1130205001", "銷帳單號", "收款銷帳核對單", "甲公司", 15, 23},
        {"付款銷帳明細_P", "1130210001", "付款單號", "付款銷帳核對單", "乙紙廠", 12, 19},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.view);
        for (int n = 1; n <= 3; ++n)
            insert(k.slotTable, {{"工作站", "WS1"}, {k.docColumn, k.doc}, {"序", n}, {"請款年月", "11212"}, {"備註", "行"}});
        // The same document number and line numbers are used on WS2. If slots were matched by
        // document alone, the three rows of WS1 would be multiplied or mixed with these.
        for (int n = 1; n <= 25; ++n) insert(k.slotTable, {{"工作站", "WS2"}, {k.docColumn, k.doc}, {"序", n}});
        const db::Rows r = rows(QStringLiteral("SELECT * FROM %1 WHERE 工作站 = 'WS1' ORDER BY 1, 序").arg(QString::fromUtf8(k.view)));
        ASSERT_EQ(r.size(), 3);
        for (const db::Row& x : r) {
            EXPECT_EQ(x.text(0), k.doc);
            EXPECT_EQ(x.text(2), k.party);
            EXPECT_EQ(x.text(11), "11301");   // the document's own month
            EXPECT_EQ(x.text(k.slotMonth), "11212");
            EXPECT_EQ(x.text(k.slotNote), "行");
        }
    }
}

TEST_F(FinanceAccountingViewsTest, CollectionCandidatesCountDaysToTheDueDate)
{
    const QDate today = QDate::currentDate();
    auto roc = [](const QDate& d) {
        // The parts are padded with zeros to three, two and two digits, which keeps the text at a
        // fixed width. 5 February 2024 becomes 1130205.
        return QStringLiteral("%1%2%3").arg(d.year() - 1911, 3, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.day(), 2, 10, QLatin1Char('0'));
    };
    struct Case {
        QString receipt, due;
        QVariant days;
    } cases[] = {
        {"R1", roc(today.addDays(3)), 3}, {"R2", roc(today), 0}, {"R3", roc(today.addDays(-40)), -40},
        {"R4", "", QVariant()},           {"R5", "1131340", QVariant()},
    };
    // No customer row exists for C1 in this test, so the query must also keep receipts whose
    // customer it cannot look up.
    for (const Case& k : cases)
        insert("收款銷帳資料", {{"銷帳單號", k.receipt}, {"日期", roc(today)}, {"客戶代號", "C1"}, {"到期日", k.due},
                                {"支票金額", 1000.0}});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.receipt.toStdString());
        const db::Rows r = rows(QStringLiteral("SELECT 天數 FROM 票據代收查詢 WHERE 銷帳單號 = ?"), {k.receipt});
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].isNull(0), k.days.isNull());
        if (!k.days.isNull()) EXPECT_EQ(r[0].integer("天數"), k.days.toLongLong());
    }
}

// The saved queries count their days from this workstation's today, whatever the server's zone:
// under UTC+14 and UTC-12 (26 hours apart, so one of them is on another date than the server), a
// cheque due today and a last sale of today are 0 days away on a connection opened there.
TEST_F(FinanceAccountingViewsTest, SavedQueriesCountDaysInTheWorkstationsZone)
{
    // qgetenv returns an empty value both for an unset and for an empty variable, so a separate
    // flag records which of the two has to be restored.
    const QByteArray zoneWas = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    // A zone given by its rule alone reaches the server as its offset.
    for (const char* zone : {"Etc/GMT-14", "Etc/GMT+12", "<+1345>-13:45"}) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        // The C library keeps its own copy of the zone, so tzset must follow the change of the
        // variable and come before the date is read.
        tzset();
        const QDate today = QDate::currentDate();
        const QString roc = QStringLiteral("%1%2%3").arg(today.year() - 1911, 3, 10, QLatin1Char('0')).arg(today.month(), 2, 10, QLatin1Char('0')).arg(today.day(), 2, 10, QLatin1Char('0'));
        // The rows of earlier rounds stay in the tables, so each zone works with a key of its own:
        // Z1, Z2, Z3.
        static int n = 0;
        const QString key = QStringLiteral("Z%1").arg(++n);
        insert("客戶資料", {{"客戶代號", key}, {"客戶簡稱", key}});
        insert("收款銷帳資料", {{"銷帳單號", key}, {"日期", roc}, {"客戶代號", key}, {"到期日", roc}, {"支票金額", 1000.0}});
        insert("銷貨資料", {{"銷貨單號", key}, {"銷貨日期", roc}, {"客戶代號", key}, {"單別", "銷貨"}});
        // The connection is opened after the zone has changed; c() was opened before it and would
        // still count from the old one. The rows written through c() are read back here by key.
        std::unique_ptr<db::Connection> here = db::open(info);
        EXPECT_EQ(here->scalar(QStringLiteral("SELECT jet_date()")).toString(), roc);
        EXPECT_EQ(db::jetVal(here->scalar(QStringLiteral("SELECT 天數 FROM 票據代收查詢 WHERE 銷帳單號 = ?"), {key})), 0);
        EXPECT_EQ(db::jetVal(here->scalar(QStringLiteral("SELECT 天數 FROM 長時未交易明細 WHERE 客戶代號 = ?"), {key})), 0);
    }
    // The zone belongs to the whole process, so later tests would inherit the last one without
    // this step. The loop uses EXPECT only, since a failed ASSERT would leave the test before
    // reaching it.
    if (hadZone) qputenv("TZ", zoneWas);
    else qunsetenv("TZ");
    tzset();
}

TEST_F(FinanceAccountingViewsTest, MonthlyBillingByMultiplicationTaxesTheMonthsTotal)
{
    struct Case {
        const char* customer;
        const char* taxKind;
        double net;   // one priced line; 每月請款 gives the month's net total
        double expectNet, expectTax;
    } cases[] = {
        {"C1", "外稅", 1010, 1010, 51},   // 50.5 rounds up
        {"C2", "內稅", 1050, 1000, 50},
        {"C3", "零稅", 700, 700, 0},
    };
    for (const Case& k : cases) {
        insert("客戶資料", {{"客戶代號", k.customer}, {"稅率別", k.taxKind}, {"發票稅率", 5.0}, {"客戶簡稱", k.customer}});
        const QString doc = QStringLiteral("D") + QString::fromUtf8(k.customer);
        // The documents are stored without tax, so the tax expected from 每月請款_用乘 can only come
        // from the customer's tax kind and rate.
        insert("銷貨出庫資料", {{"出庫單號", doc}, {"客戶代號", k.customer}, {"請款年月", "11301"}, {"總計", k.net},
                                {"稅額", 0.0}, {"稅後金額", k.net}});
        insert("銷貨出庫明細", {{"出庫單號", doc}, {"序", 1}, {"單別", "銷貨"}, {"小計", k.net}, {"稅額", 0.0},
                                {"合計", k.net}, {"已收金額", 0.0}});
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.customer);
        const db::Rows plus = rows(QStringLiteral("SELECT * FROM 每月請款 WHERE 客戶代號 = ?"), {QString::fromUtf8(k.customer)});
        const db::Rows times = rows(QStringLiteral("SELECT * FROM 每月請款_用乘 WHERE 客戶代號 = ?"), {QString::fromUtf8(k.customer)});
        ASSERT_EQ(plus.size(), 1);
        ASSERT_EQ(times.size(), 1);
        // Confirms the starting figure first; if the plain monthly query were off, the comparison
        // of the taxed amounts below would mean nothing.
        ASSERT_DOUBLE_EQ(plus[0].number("合計"), k.net);
        EXPECT_EQ(times[0].text(0), k.customer);
        // Net, tax and total are worked out anew, and the amount to be paid is that new total less
        // the allowances of 每月請款. The open amount is expected to equal the one in 每月請款, not one
        // derived from the new tax.
        expectAmounts(times[0], {{"合計", k.expectNet}, {"稅額", k.expectTax}, {"總計", k.expectNet + k.expectTax},
                                 {"實收金額", k.expectNet + k.expectTax - plus[0].number("折讓") - plus[0].number("折讓稅額")},
                                 {"未收金額", plus[0].number("未收金額")}});
        EXPECT_EQ(times[0].text("客戶簡稱"), k.customer);
    }
}

} // namespace
