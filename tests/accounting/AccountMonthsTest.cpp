// The trial balance reads whole months from the kept month sums and the edge months from the
// vouchers: on vouchers at the month and year edges (first and last days, a blank date, no date,
// zero amounts, 3213, classes 1-3 and 4-9) it must give, for every range, what the entries summed
// afresh give, before and after the vouchers are changed every way a writer changes them; and the
// invariant must notice a kept sum that is wrong.
#include "DbFixture.h"
#include "Invariants.h"
#include "accounting/Ledgers.h"
#include "common/core/WorkTable.h"

namespace {

class AccountMonthsTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        const struct {
            const char* id;
            QVariant date;
        } vouchers[] = {{"11212310001", S("1121231")}, {"11301010001", S("1130101")}, {"11301150001", S("1130115")},
                        {"11301310001", S("1130131")}, {"11302010001", S("1130201")}, {"00000000001", S("")},
                        {"00000000002", QVariant()},  {"11303150001", S("1130315")}, {"11312310001", S("1131231")}};
        for (const auto& v : vouchers)
            c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號, 審單) VALUES (?, ?, '', 'N')"), {S(v.id), v.date});
        const struct {
            const char* id;
            int no;
            QVariant debitAccount, debit, creditAccount, credit;
        } lines[] = {
            {"11212310001", 1, S("1101"), 100, S("4101"), 100},   // last day of the year before
            {"11212310001", 2, S("5101"), 30, S("2101"), 30},
            {"11301010001", 1, S("3213"), 10, S("1102"), 10},     // first day of the year
            {"11301010001", 2, S("6101"), 0, S("2101"), 0},       // zero amounts
            {"11301010001", 3, S("6101"), QVariant(), S(""), 4},  // no debit amount, no credit account
            {"11301150001", 1, S("1101"), 7, S("4101"), 7},
            {"11301310001", 1, S("5101"), 5, S("1101"), 5},       // last day of a month
            {"11302010001", 1, S("1102"), 3, S("4102"), 3},
            {"00000000001", 1, S("1101"), 11, S("4101"), 11},     // blank date
            {"00000000002", 1, S("1101"), 13, S("4101"), 13},     // no date
            {"11303150001", 1, S("2101"), 2, S("1101"), 2},
            {"11312310001", 1, S("5101"), 1, S("1101"), 1},
            {"99999999999", 1, S("1101"), 17, S("4101"), 17},     // no voucher
        };
        for (const auto& l : lines)
            c().exec(S("INSERT INTO 轉帳傳票作業明細 (借方代號, 借方金額, 貸方代號, 貸方金額, ID, NO) VALUES (?, ?, ?, ?, ?, ?)"),
                     {l.debitAccount, l.debit, l.creditAccount, l.credit, S(l.id), l.no});
        for (const auto& [kind, number, date, account, amount] :
             std::vector<std::tuple<const char*, const char*, const char*, const char*, double>>{
                 {"收入", "R0001", "1130110", "4102", 40}, {"支出", "P0001", "1121220", "5102", 15},
                 {"支出", "P0002", "1130228", "6101", 8}, {"收入", "R0002", "1130131", "", 9}}) {
            c().exec(S("INSERT INTO 現金%1資料 (傳票單號, 異動日期, 合計, 審單) VALUES (?, ?, ?, 'N')").arg(S(kind)),
                     {S(number), S(date), amount});
            c().exec(S("INSERT INTO 現金%1明細 (會計科目, 金額, 傳票單號, 序) VALUES (?, ?, ?, 1)").arg(S(kind)),
                     {S(account), amount, S(number)});
        }
    }

    // Rows as "account opening-debit opening-credit period-debit period-credit", rows of zeros left out.
    static QStringList texts(const db::Rows& rows)
    {
        QStringList out;
        for (const db::Row& r : rows)
            if (r.number(1) != 0 || r.number(2) != 0 || r.number(3) != 0 || r.number(4) != 0)
                out << S("%1 %2 %3 %4 %5").arg(r.text(0)).arg(r.number(1)).arg(r.number(2)).arg(r.number(3)).arg(r.number(4));
        return out;
    }
    QStringList built(const LedgerRange& r)
    {
        BuildTrialBalanceTable(c(), r);
        return texts(c().query(S("SELECT 會計科目, 期初借方, 期初貸方, 本期借方, 本期貸方 FROM 試算表_tmp WHERE 工作站 = ? "
                                 "ORDER BY 會計科目"),
                               {WorkSessionKey()}));
    }
    // The same read from every entry.
    QStringList fromEntries(const LedgerRange& r)
    {
        return texts(c().query(S("SELECT 會計科目, SUM(CASE WHEN 日期 < ? THEN 借方金額 ELSE 0 END), SUM(CASE WHEN 日期 < ? THEN 貸方金額 ELSE 0 END), "
                                 "SUM(CASE WHEN 日期 >= ? AND 日期 <= ? THEN 借方金額 ELSE 0 END), "
                                 "SUM(CASE WHEN 日期 >= ? AND 日期 <= ? THEN 貸方金額 ELSE 0 END) "
                                 "FROM 科目餘額表 WHERE 會計科目 >= ? AND 會計科目 <= ? GROUP BY 會計科目 ORDER BY 會計科目"),
                               {r.dateFrom, r.dateFrom, r.dateFrom, r.dateTo, r.dateFrom, r.dateTo, r.accountFrom, r.accountTo}));
    }
    // Every range of the table against the entries, and the kept sums against the entries.
    void expectTheEntries(const char* after)
    {
        const struct {
            const char *from, *to, *accountFrom, *accountTo;
        } ranges[] = {
            {"1130101", "1131231", "", ""},   // a year
            {"1130110", "1130220", "", ""},   // from and to mid-month
            {"1130115", "1130131", "", ""},   // inside one month, up to its last day
            {"1130116", "1130130", "", ""},   // inside one month, nothing on its days
            {"1130201", "1130201", "", ""},   // one day, the first of a month
            {"1121231", "1130101", "", ""},   // across the year start
            {"1130116", "1130115", "", ""},   // end before start
            {"", "", "", ""},                 // everything
            {"", "1130131", "", ""},
            {"1130101", "", "", ""},
            {"1130101", "1131231", "1101", "1101"},
            {"1130110", "1130220", "2", "4999"},
        };
        for (const auto& x : ranges) {
            const LedgerRange r = MakeLedgerRange(S(x.from), S(x.to), S(x.accountFrom), S(x.accountTo));
            EXPECT_EQ(built(r), fromEntries(r)) << after << ": " << x.from << "-" << x.to << " " << x.accountFrom;
        }
        test::InvariantChecks months;
        months.orphanLines = months.vouchers = months.cashTotals = months.uniqueNumbers = months.invoiceNumbers = false;
        months.accountMonths = true;
        EXPECT_EQ(test::CheckInvariants(c(), months), QStringList()) << after;
    }
};

TEST_F(AccountMonthsTest, TheTrialBalanceGivesWhatTheEntriesGiveAsVouchersChange)
{
    // The figures themselves once, for the year: 3213 is kept in the work table (the print leaves it out).
    EXPECT_EQ(built(MakeLedgerRange(S("1130101"), S("1131231"))),
              QStringList({S("1101 111 15 56 16"), S("1102 0 0 3 10"), S("2101 0 30 2 0"), S("3213 0 0 10 0"), S("4101 0 111 0 7"),
                           S("4102 0 0 0 43"), S("5101 30 0 6 0"), S("5102 15 0 0 0"), S("6101 0 0 8 0")}));
    expectTheEntries("as saved");

    c().exec(S("UPDATE 轉帳傳票作業 SET DATE = '1130220' WHERE ID = '11301150001'"));   // to another month
    c().exec(S("UPDATE 轉帳傳票作業 SET DATE = '1130131' WHERE ID = '00000000002'"));   // dated at last
    c().exec(S("UPDATE 轉帳傳票作業 SET DATE = '' WHERE ID = '11303150001'"));          // date blanked
    c().exec(S("UPDATE 現金支出資料 SET 異動日期 = '1130105' WHERE 傳票單號 = 'P0002'"));
    expectTheEntries("dates moved");

    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方代號 = '1102' WHERE ID = '11301310001' AND NO = 1"));   // account changed
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 貸方代號 = '', 貸方金額 = 0 WHERE ID = '11302010001'"));   // side taken away
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方代號 = '' WHERE ID = '11301010001' AND NO = 3"));
    c().exec(S("UPDATE 現金收入明細 SET 會計科目 = '4103', 金額 = 41 WHERE 傳票單號 = 'R0001'"));
    c().exec(S("UPDATE 現金收入明細 SET 會計科目 = '4101' WHERE 傳票單號 = 'R0002'"));       // a named account at last
    expectTheEntries("lines changed");

    // Amounts alone, each entry staying in its month; beside them the changes that move an entry.
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方金額 = 借方金額 + 20, 貸方金額 = 貸方金額 + 20 WHERE ID = '11212310001'"));
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方金額 = 6, 貸方金額 = 6 WHERE ID = '11301010001' AND NO = 3"));   // no debit account now
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方金額 = 19 WHERE ID = '00000000002'"));                          // its voucher has no date
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方金額 = 21, 貸方金額 = 21 WHERE ID = '99999999999'"));             // no voucher at all
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方金額 = NULL, 貸方金額 = 9 WHERE ID = '11301010001' AND NO = 2"));
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方金額 = 4, 貸方代號 = '4102', 貸方金額 = 4 WHERE ID = '11303150001'"));   // and the account
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方金額 = 8, 貸方金額 = 8, NO = 7 WHERE ID = '11312310001'"));      // renumbered as well
    c().exec(S("UPDATE 現金收入明細 SET 金額 = 44 WHERE 傳票單號 = 'R0001'"));
    c().exec(S("UPDATE 現金支出明細 SET 金額 = 16 WHERE 傳票單號 = 'P0001'"));
    expectTheEntries("amounts changed");
    // An absurd amount comes and goes through amounts alone: the month is summed afresh.
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方金額 = 1e17, 貸方金額 = 1e17 WHERE ID = '11301310001' AND NO = 1"));
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方金額 = 5, 貸方金額 = 5 WHERE ID = '11301310001' AND NO = 1"));
    expectTheEntries("an absurd amount came and went");

    c().exec(S("UPDATE 轉帳傳票作業 SET ID = '11302200009' WHERE ID = '11301150001'"));     // its lines left behind
    c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號, 審單) VALUES ('99999999999', '1130301', '', 'N')"));   // lines found a voucher
    expectTheEntries("vouchers renumbered");

    c().exec(S("DELETE FROM 轉帳傳票作業明細 WHERE ID = '11212310001'"));
    c().exec(S("DELETE FROM 轉帳傳票作業 WHERE ID = '11212310001'"));
    c().exec(S("DELETE FROM 轉帳傳票作業 WHERE ID = '11301310001'"));   // header first
    c().exec(S("DELETE FROM 轉帳傳票作業明細 WHERE ID = '11301310001'"));
    c().exec(S("DELETE FROM 現金支出資料"));
    c().exec(S("DELETE FROM 現金支出明細"));
    expectTheEntries("vouchers deleted");
    // Every entry of a month gone: no month is left behind.
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 會計科目月計 WHERE 年月 = '11212'")).toInt(), 0);

    for (const char* t : {"轉帳傳票作業明細", "會計科目月計", "轉帳傳票作業", "現金收入資料", "現金收入明細"}) c().exec(S("DELETE FROM %1").arg(S(t)));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 會計科目月計")).toInt(), 0) << "emptied in any order";
}

TEST_F(AccountMonthsTest, LinesWrittenInOneStatementEachCount)
{
    c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號, 審單) VALUES ('11312050001', '1131205', '', 'N')"));
    c().exec(S("INSERT INTO 轉帳傳票作業明細 (借方代號, 借方金額, 貸方代號, 貸方金額, ID, NO) VALUES "
               "('1101', 0, '4101', 0, '11312050001', 1), ('1101', 2400, '4101', 2400, '11312050001', 2), "
               "('5101', 70, '2101', 70, '11312050001', 3)"));
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方金額 = 借方金額 + 1, 貸方金額 = 貸方金額 + 1 WHERE ID = '11312050001'"));
    expectTheEntries("written at once");
    c().exec(S("DELETE FROM 轉帳傳票作業明細 WHERE ID = '11312050001' AND NO > 1"));
    expectTheEntries("deleted at once");
    // An absurd amount comes and goes: the month's other amounts are not lost in its sum.
    c().exec(S("INSERT INTO 轉帳傳票作業明細 (借方代號, 借方金額, 貸方代號, 貸方金額, ID, NO) VALUES ('1101', 1.6e308, '4101', 1.6e308, '11312050001', 5)"));
    c().exec(S("INSERT INTO 轉帳傳票作業明細 (借方代號, 借方金額, 貸方代號, 貸方金額, ID, NO) VALUES ('1101', 2400, '4101', 2400, '11312050001', 6)"));
    c().exec(S("DELETE FROM 轉帳傳票作業明細 WHERE ID = '11312050001' AND NO = 5"));
    expectTheEntries("an absurd amount gone");
}

TEST_F(AccountMonthsTest, TheInvariantNoticesAWrongKeptSum)
{
    test::InvariantChecks months;
    months.orphanLines = months.vouchers = months.cashTotals = months.uniqueNumbers = months.invoiceNumbers = false;
    months.accountMonths = true;
    ASSERT_EQ(test::CheckInvariants(c(), months), QStringList());
    const struct {
        const char* damage;
        const char* reported;
    } cases[] = {
        {"UPDATE 會計科目月計 SET 借方金額 = 借方金額 + 1 WHERE 會計科目 = '1101' AND 年月 = '11301'", "kept month sums differ from the entries: 1101 11301"},
        {"UPDATE 會計科目月計 SET 筆數 = 筆數 + 1 WHERE 會計科目 = '4101' AND 年月 = ''", "kept month sums differ from the entries: 4101 "},
        {"DELETE FROM 會計科目月計 WHERE 會計科目 = '6101' AND 年月 = '11302'", "month of entries not kept: 6101 11302"},
        {"INSERT INTO 會計科目月計 (會計科目, 年月, 借方金額, 貸方金額, 筆數) VALUES ('9999', '11301', 0, 0, 1)",
         "kept month sums differ from the entries: 9999 11301"},
    };
    for (const auto& x : cases) {
        db::Transaction tx(c());
        c().exec(S(x.damage));
        const QStringList found = test::CheckInvariants(c(), months);
        ASSERT_EQ(found.size(), 1) << x.damage;
        EXPECT_EQ(test::DamagedRow(found.front()), S(x.reported));
        // Rolled back: the next case starts whole.
    }
}

} // namespace
