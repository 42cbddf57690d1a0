// The trial balance's work table from a few vouchers around a year boundary: each side of a transfer
// line counted for its own account (a line with one side only, a line with the same account on
// both sides), cash vouchers against 1101, entries before the start date as opening figures,
// entries after the end date left out, and the account range.
#include "DbFixture.h"
#include "accounting/Ledgers.h"
#include "common/core/WorkTable.h"

namespace {

class TrialBalanceTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        const struct {
            const char* id;
            const char* date;
        } vouchers[] = {{"11212150001", "1121215"}, {"11301100001", "1130110"}, {"11303010001", "1130301"}};
        for (const auto& v : vouchers)
            c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號, 審單) VALUES (?, ?, '', 'N')"), {S(v.id), S(v.date)});
        const struct {
            const char* id;
            int no;
            QVariant debitAccount, debit, creditAccount, credit;
        } lines[] = {
            {"11212150001", 1, S("1101"), 100, S("4101"), 100},
            {"11212150001", 2, S("5101"), 30, QVariant(), QVariant()},   // debit side only
            {"11301100001", 1, S("1101"), 50, S("1101"), 50},            // one account on both sides
            {"11301100001", 2, S(""), 0, S("2101"), 20},                 // credit side only
            {"11303010001", 1, S("1101"), 7, S("4101"), 7},              // after the end date
        };
        for (const auto& l : lines)
            c().exec(S("INSERT INTO 轉帳傳票作業明細 (借方代號, 借方金額, 貸方代號, 貸方金額, ID, NO) VALUES (?, ?, ?, ?, ?, ?)"),
                     {l.debitAccount, l.debit, l.creditAccount, l.credit, S(l.id), l.no});
        // A receipt in the period and a payment before it.
        for (const auto& [kind, number, date, account, amount] :
             std::vector<std::tuple<const char*, const char*, const char*, const char*, double>>{
                 {"收入", "R0001", "1130105", "4102", 40}, {"支出", "P0001", "1121220", "5102", 15}}) {
            c().exec(S("INSERT INTO 現金%1資料 (傳票單號, 異動日期, 合計, 審單) VALUES (?, ?, ?, 'N')").arg(S(kind)),
                     {S(number), S(date), amount});
            c().exec(S("INSERT INTO 現金%1明細 (會計科目, 金額, 傳票單號, 序) VALUES (?, ?, ?, 1)").arg(S(kind)),
                     {S(account), amount, S(number)});
        }
    }
    // This workstation's rows as "account opening-debit opening-credit period-debit period-credit".
    QStringList figures(const QString& accountFrom = {}, const QString& accountTo = {})
    {
        BuildTrialBalanceTable(c(), MakeLedgerRange(S("1130101"), S("1130131"), accountFrom, accountTo));
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 會計科目, 期初借方, 期初貸方, 本期借方, 本期貸方 FROM 試算表_tmp WHERE 工作站 = ? "
                                            "ORDER BY 會計科目"),
                                          {WorkSessionKey()}))
            out << S("%1 %2 %3 %4 %5").arg(r.text(0)).arg(r.number(1)).arg(r.number(2)).arg(r.number(3)).arg(r.number(4));
        return out;
    }
};

TEST_F(TrialBalanceTest, EachSideCountsForItsAccountWithinTheDates)
{
    EXPECT_EQ(figures(), QStringList({S("1101 100 15 90 50"), S("2101 0 0 0 20"), S("4101 0 100 0 0"), S("4102 0 0 0 40"),
                                      S("5101 30 0 0 0"), S("5102 15 0 0 0")}));
    EXPECT_EQ(figures(S("2"), S("4999")), QStringList({S("2101 0 0 0 20"), S("4101 0 100 0 0"), S("4102 0 0 0 40")}));
}

// Entries whose sum in binary misses the figures by a hair: an account whose opening entries cancel
// out is left out, one whose period entries cancel out closes at 0 on both sides, on both engines.
TEST_F(TrialBalanceTest, EntriesThatCancelOutLeaveNothingOnEitherSide)
{
    const struct {
        const char* id;
        const char* date;
        const char* account;
        std::vector<std::pair<double, double>> sides;
    } vouchers[] = {{"11212010001", "1121201", "6105", {{0.1, 0}, {0.2, 0}, {0, 0.3}}},
                    {"11301200001", "1130120", "6106", {{1.005, 0}, {2.675, 0}, {0, 3.68}}}};
    for (const auto& v : vouchers) {
        c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號, 審單) VALUES (?, ?, '', 'N')"), {S(v.id), S(v.date)});
        int no = 0;
        for (const auto& [debit, credit] : v.sides)
            c().exec(S("INSERT INTO 轉帳傳票作業明細 (借方代號, 借方金額, 貸方代號, 貸方金額, ID, NO) VALUES (?, ?, ?, ?, ?, ?)"),
                     {debit != 0 ? QVariant(S(v.account)) : QVariant(), debit != 0 ? QVariant(debit) : QVariant(),
                      credit != 0 ? QVariant(S(v.account)) : QVariant(), credit != 0 ? QVariant(credit) : QVariant(), S(v.id), ++no});
    }
    QStringList listed;
    for (const db::Row& r : TrialBalanceRows(c(), MakeLedgerRange(S("1130101"), S("1130131"), S("6"), S("6zzz")))) {
        QStringList figures{r.text(0)};
        for (int col = 2; col < 8; ++col) figures << QString::number(r.number(col), 'g', 17);
        listed << figures.join(QLatin1Char(' '));
    }
    EXPECT_EQ(listed, QStringList{S("6106 0 0 3.6800000000000002 3.6800000000000002 0 0")});
}

TEST_F(TrialBalanceTest, ALineWithoutItsVoucherCountsNowhere)
{
    const LedgerRange range = MakeLedgerRange(S("1130101"), S("1130131"), S("1101"), S("4101"));
    auto openings = [&] {
        BuildOpeningBalances(c(), range);
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 會計科目, 期初餘額 FROM 科目餘額表_tmp WHERE 工作站 = ? ORDER BY 會計科目"),
                                          {WorkSessionKey()}))
            out << S("%1 %2").arg(r.text(0)).arg(r.number(1));
        return out;
    };
    const QStringList trial = figures(), opening = openings();
    // Left behind by an old deletion: no header, so no date and no voucher.
    c().exec(S("INSERT INTO 轉帳傳票作業明細 (借方代號, 借方金額, 貸方代號, 貸方金額, ID, NO) "
               "VALUES ('1101', 999, '4101', 999, '11201010009', 1)"));
    EXPECT_EQ(figures(), trial);
    EXPECT_EQ(openings(), opening);
    for (const char* view : {"科目餘額表", "現金帳"})
        EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM %1 WHERE 傳票單號 = '11201010009'").arg(S(view))).toInt(), 0) << view;
}

TEST_F(TrialBalanceTest, TheCashBookShowsEachCashSideFromTheOtherSideOfItsLine)
{
    QStringList rows;
    for (const db::Row& r : c().query(S("SELECT 日期, 類別, 傳票單號, 序, 會計科目, 貸方金額, 借方金額 FROM 現金帳 "
                                        "ORDER BY 日期, 類別, 傳票單號, 序, 借方金額")))
        rows << S("%1 %2 %3 %4 %5 %6 %7").arg(r.text(0), r.text(1), r.text(2), r.text(3), r.text(4)).arg(r.number(5)).arg(r.number(6));
    EXPECT_EQ(rows, QStringList({S("1121215 3.轉帳 11212150001 1 4101 100 0"), S("1121220 2.現支 P0001 1 5102 0 15"),
                                 S("1130105 1.現收 R0001 1 4102 40 0"), S("1130110 3.轉帳 11301100001 1 1101 50 0"),
                                 S("1130110 3.轉帳 11301100001 1 1101 0 50"), S("1130301 3.轉帳 11303010001 1 4101 7 0")}));
}

} // namespace
