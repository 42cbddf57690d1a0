// The trial balance and the subsidiary ledger's opening balances read whole months from the kept
// month sums and the edge months from the vouchers: on vouchers at the month and year edges (first
// and last days, a blank date, no date, zero amounts, 3213, classes 1-3 and 4-9) they must give, for
// every range, what the entries summed afresh give, before and after the vouchers are changed every
// way a writer changes them; and the invariant must notice a kept sum that is wrong.
#include "DbFixture.h"
#include "Invariants.h"
#include "accounting/Ledgers.h"
#include "common/core/WorkTable.h"
#include <map>
#include <tuple>
#include <vector>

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
        // Debit-side accounts count debit - credit; the rest (also those not in the chart) credit - debit.
        for (const char* account : {"1101", "5101", "6101"})
            c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱, 借貸) VALUES (?, ?, '借方')"), {S(account), S(account)});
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
    // Per account of the ledger's rows "account opening", each row checked to carry its account's.
    QStringList ledgerOpenings(const LedgerRange& r)
    {
        std::map<QString, double> opening;
        const LedgerStatement st = SubsidiaryLedgerStatement(r, c().engine());
        for (const db::Row& row : c().query(st.sql, st.params)) {
            const auto [at, added] = opening.emplace(row.text(S("會計科目")), row.number(S("期初餘額")));
            EXPECT_EQ(at->second, row.number(S("期初餘額"))) << at->first.toStdString() << " differs between its rows";
        }
        QStringList out;
        for (const auto& [account, amount] : opening) out << S("%1 %2").arg(account).arg(amount);
        return out;
    }
    // The same for the accounts the ledger lists, from every entry of their opening windows: all
    // earlier ones for classes 1-3, those from the start date's year start for the others.
    QStringList openingsFromEntries(const LedgerRange& r)
    {
        const db::Rows rows = c().query(
            S("SELECT k.會計科目, COALESCE(SUM(CASE WHEN TRIM(a.借貸) = '借方' THEN e.借方金額 - e.貸方金額 ELSE e.貸方金額 - e.借方金額 END), 0) "
              "FROM (SELECT DISTINCT 會計科目 FROM 科目餘額表 WHERE 日期 >= ? AND 日期 <= ? AND 會計科目 >= ? AND 會計科目 <= ? "
              "      AND 會計科目 <> '' AND (借方金額 <> 0 OR 貸方金額 <> 0)) k "
              "LEFT JOIN 科目餘額表 e ON e.會計科目 = k.會計科目 AND e.日期 < ? "
              "     AND (substr(e.會計科目, 1, 1) IN ('1', '2', '3') OR e.日期 >= ?) "
              "LEFT JOIN 會計科目資料 a ON a.會計科目 = k.會計科目 GROUP BY k.會計科目 ORDER BY k.會計科目"),
            {r.dateFrom, r.dateTo, r.accountFrom, r.accountTo, r.dateFrom, r.dateFrom.left(3) + S("0101")});
        QStringList out;
        for (const db::Row& row : rows) out << S("%1 %2").arg(row.text(0)).arg(row.number(1));
        return out;
    }
    // The general ledger's work rows as "account opening period-debit period-credit", every row.
    static QStringList ledgerTexts(const db::Rows& rows)
    {
        QStringList out;
        for (const db::Row& r : rows) out << S("%1 %2 %3 %4").arg(r.text(0)).arg(r.number(1)).arg(r.number(2)).arg(r.number(3));
        return out;
    }
    QStringList generalLedger(const LedgerRange& r)
    {
        BuildGeneralLedgerTable(c(), r);
        return ledgerTexts(c().query(S("SELECT 會計科目, 期初餘額, 本期借方, 本期貸方 FROM 總分類帳_tmp WHERE 工作站 = ? ORDER BY 會計科目"),
                                     {WorkSessionKey()}));
    }
    // The same summed from every entry: per account with an entry in its opening window or the
    // period, its opening balance on its own side and the period's debits and credits.
    QStringList generalLedgerFromEntries(const LedgerRange& r)
    {
        const QString window = S("(e.日期 < ? AND (substr(e.會計科目, 1, 1) IN ('1', '2', '3') OR e.日期 >= ?))");
        const QString ys = r.dateFrom.left(3) + S("0101");
        return ledgerTexts(c().query(
            S("SELECT e.會計科目, SUM(CASE WHEN %1 THEN CASE WHEN TRIM(a.借貸) = '借方' THEN e.借方金額 - e.貸方金額 "
              "ELSE e.貸方金額 - e.借方金額 END ELSE 0 END), "
              "SUM(CASE WHEN e.日期 >= ? AND e.日期 <= ? THEN e.借方金額 ELSE 0 END), SUM(CASE WHEN e.日期 >= ? AND e.日期 <= ? THEN e.貸方金額 ELSE 0 END) "
              "FROM 科目餘額表 e LEFT JOIN 會計科目資料 a ON a.會計科目 = e.會計科目 WHERE e.會計科目 >= ? AND e.會計科目 <= ? "
              "GROUP BY e.會計科目 HAVING SUM(CASE WHEN %1 OR (e.日期 >= ? AND e.日期 <= ?) THEN 1 ELSE 0 END) > 0 ORDER BY e.會計科目")
                .arg(window),
            {r.dateFrom, ys, r.dateFrom, r.dateTo, r.dateFrom, r.dateTo, r.accountFrom, r.accountTo, r.dateFrom, ys, r.dateFrom, r.dateTo}));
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
            {"1130201", "1131231", "1101", "1101"},   // one account of classes 1-3 after a month of entries
            {"1130116", "1131231", "1101", "1101"},   // its start month's entries partly before the start
            {"1130201", "1131231", "4101", "4101"},   // one account of the others: its year's months only
            {"1130116", "1131231", "4102", "4102"},
            {"1121231", "1131231", "5101", "5101"},   // a start on the year's last day
            {"1130201", "1131231", "1102", "1102"},   // an entry on the start day, the first of its month
            {"1130102", "1131231", "1102", "1102"},   // an entry on its start month's first day, before the start
            {"1121201", "1131231", "1101", "1101"},   // before every kept month but the blank date's
            {"1121101", "1131231", "5101", "5101"},   // before every entry of its year
            {"1130116", "1131231", "1", "9"},         // a range of accounts of both kinds, from mid-month
            {"1130102", "1131231", "", ""},
            {"1120615", "1130615", "", ""},           // from mid-year across a year end
            {"1110101", "1131231", "", ""},           // several years
            {"1110701", "1130131", "4", "9"},         // the others from mid-year, over years of their entries
            {"1130301", "1130228", "4101", "6101"},   // end before start
            {"11302", "1131231", "", ""},             // a start month typed alone: from its first day
            {"11301", "11303", "", ""},               // an end month typed alone: none of its days (text order)
            {"11302", "1130331", "4101", "4101"},
            {"1130116", "11302", "1101", "1101"},
        };
        for (const auto& x : ranges) {
            const LedgerRange r = MakeLedgerRange(S(x.from), S(x.to), S(x.accountFrom), S(x.accountTo));
            EXPECT_EQ(built(r), fromEntries(r)) << after << ": " << x.from << "-" << x.to << " " << x.accountFrom;
            EXPECT_EQ(ledgerOpenings(r), openingsFromEntries(r)) << after << ": ledger " << x.from << "-" << x.to << " " << x.accountFrom;
            EXPECT_EQ(generalLedger(r), generalLedgerFromEntries(r))
                << after << ": general ledger " << x.from << "-" << x.to << " " << x.accountFrom;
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

TEST_F(AccountMonthsTest, TheGeneralLedgerGivesWhatTheEntriesGiveOverSeveralYears)
{
    // Years before the fixture's, and dates cut short (a month alone, a year alone) that lie beside
    // the year start and the month start in text order.
    const struct {
        const char *id, *date;
    } vouchers[] = {{"11003150001", "1100315"}, {"11106300001", "1110630"}, {"11112310001", "1111231"},
                    {"11201010001", "1120101"}, {"11301000001", "11301"}, {"11300000001", "113"}};
    for (const auto& v : vouchers)
        c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號, 審單) VALUES (?, ?, '', 'N')"), {S(v.id), S(v.date)});
    const struct {
        const char* id;
        const char *debitAccount, *creditAccount;
        int amount;
    } lines[] = {{"11003150001", "1101", "4101", 1000}, {"11106300001", "5101", "1101", 200}, {"11106300001", "1102", "4102", 60},
                 {"11112310001", "6101", "2101", 70},   {"11201010001", "2101", "4101", 9},   {"11301000001", "1101", "4101", 5},
                 {"11300000001", "6101", "1102", 3}};
    int no = 0;
    for (const auto& l : lines)
        c().exec(S("INSERT INTO 轉帳傳票作業明細 (借方代號, 借方金額, 貸方代號, 貸方金額, ID, NO) VALUES (?, ?, ?, ?, ?, ?)"),
                 {S(l.debitAccount), l.amount, S(l.creditAccount), l.amount, S(l.id), ++no});
    c().exec(S("INSERT INTO 現金收入資料 (傳票單號, 異動日期, 合計, 審單) VALUES ('R1101', '1110102', 80, 'N')"));
    c().exec(S("INSERT INTO 現金收入明細 (會計科目, 金額, 傳票單號, 序) VALUES ('4102', 80, 'R1101', 1)"));
    // Today's statement, read from every entry, gives these for a year mid-way.
    EXPECT_EQ(generalLedgerFromEntries(MakeLedgerRange(S("1120101"), S("1121231"))),
              QStringList({S("1101 891 100 15"), S("1102 -60 0 0"), S("2101 70 9 30"), S("4101 0 0 109"), S("5101 0 30 0"),
                           S("5102 0 15 0")}));
    expectTheEntries("several years");
    c().exec(S("UPDATE 轉帳傳票作業 SET DATE = '1130105' WHERE ID = '11106300001'"));   // into another year
    c().exec(S("UPDATE 轉帳傳票作業 SET DATE = NULL WHERE ID = '11003150001'"));        // its date taken away
    expectTheEntries("dates moved across years");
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

TEST_F(AccountMonthsTest, AnUpdateOfManyLinesInOneStatementMovesEachEntryOnce)
{
    // Amounts raised on lines of several months and of the blank date, an amount taken away, a line
    // moved to a voucher of another month, an account changed, a line of no voucher: all in one.
    c().exec(S("UPDATE 轉帳傳票作業明細 SET "
               "借方金額 = CASE WHEN ID = '11301010001' AND NO = 2 THEN NULL ELSE COALESCE(借方金額, 0) + 3 END, "
               "貸方金額 = COALESCE(貸方金額, 0) * 2, "
               "借方代號 = CASE WHEN ID = '11302010001' THEN '1103' ELSE 借方代號 END, "
               "NO = CASE WHEN ID = '11301150001' THEN 9 ELSE NO END, "
               "ID = CASE WHEN ID = '11301150001' THEN '11303150001' ELSE ID END"));
    expectTheEntries("many lines at once");
    // Two lines of one month trading their amounts, and the month's sums stay as they were.
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方金額 = CASE NO WHEN 1 THEN 33 ELSE 0 END, 貸方金額 = CASE NO WHEN 1 THEN 33 ELSE 0 END "
               "WHERE ID = '11212310001'"));
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方代號 = '1101', 貸方代號 = '4101' WHERE ID = '11212310001'"));
    expectTheEntries("one account's lines rewritten");
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方金額 = CASE NO WHEN 1 THEN 0 ELSE 33 END, 貸方金額 = CASE NO WHEN 1 THEN 0 ELSE 33 END "
               "WHERE ID = '11212310001'"));
    expectTheEntries("amounts traded");
    // An absurd amount among many lines: its months summed afresh, the others' amounts not lost.
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方金額 = CASE WHEN ID = '11301310001' THEN 1e17 ELSE 借方金額 END, 貸方金額 = 貸方金額 + 1"));
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方金額 = CASE WHEN ID = '11301310001' THEN 5 ELSE 借方金額 END, 貸方金額 = 貸方金額 - 1"));
    expectTheEntries("an absurd amount among many");

    // Nothing that counts changed: no month is written.
    const QString months = S("SELECT 會計科目, 年月, 借方金額, 貸方金額, 筆數%1 FROM 會計科目月計 ORDER BY 會計科目, 年月")
                               .arg(c().engine() == db::Engine::Postgres ? S(", CAST(xmin AS TEXT)") : QString());
    const db::Rows before = c().query(months);
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 說明 = 'x'"));
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方金額 = 借方金額, 貸方代號 = 貸方代號"));
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方金額 = 1 WHERE ID = 'none'"));
    EXPECT_EQ(test::RowTexts(c().query(months)), test::RowTexts(before));
    expectTheEntries("nothing that counts changed");
}

TEST_F(AccountMonthsTest, OnTheServerAnUpdateOfLinesFindsTheMonthsItWritesByTheirKey)
{
    // The statement trigger of the lines must not look through every kept month (ten years of them
    // for each account) to learn which it left empty: with the server's table scans made the last
    // resort, an update of a text alone, of an amount, and one that empties a month scan no month.
    if (c().engine() != db::Engine::Postgres) GTEST_SKIP() << "the statement trigger is the server's";
    c().execScript(S("SET enable_seqscan = off"));
    db::Transaction tx(c());
    auto scans = [&] {
        return c().scalar(S("SELECT seq_scan FROM pg_stat_xact_user_tables WHERE relname = '會計科目月計'")).toLongLong();
    };
    const qlonglong before = scans();
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 說明 = '改' WHERE ID = '11301150001' AND NO = 1"));
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方金額 = 8, 貸方金額 = 8 WHERE ID = '11301150001' AND NO = 1"));
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 借方代號 = '1102' WHERE ID = '11301310001' AND NO = 1"));   // 5101's only entry of 11301
    EXPECT_EQ(scans(), before);
    c().execScript(S("RESET enable_seqscan"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 會計科目月計 WHERE 會計科目 = '5101' AND 年月 = '11301'")).toInt(), 0);
    expectTheEntries("lines updated one by one");
    tx.commit();
}

TEST_F(AccountMonthsTest, TheLedgerListsEveryEntryOfItsRangeInOrder)
{
    // Cash lines beside the fixture's: a voucher of two lines (one without an amount, one with no
    // text), a payment under a receipt's number and day, lines whose voucher is not on file or lies
    // outside the dates, and a receipt of the year before.
    for (const auto& [kind, number, date] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"收入", "R0003", "1130110"}, {"支出", "R0003", "1130110"}, {"收入", "R0004", "1121231"}, {"支出", "P0003", "1140101"}})
        c().exec(S("INSERT INTO 現金%1資料 (傳票單號, 異動日期, 合計, 審單) VALUES (?, ?, 0, 'N')").arg(S(kind)), {S(number), S(date)});
    const struct {
        const char* kind;
        const char* number;
        int line;
        const char* account;
        QVariant amount, text;
    } lines[] = {
        {"收入", "R0003", 1, "4101", 25, S("貨款")},     {"收入", "R0003", 2, "4102", QVariant(), S("無金額")},
        {"收入", "R0003", 3, "4102", 6, QVariant()},     {"支出", "R0003", 1, "6101", 12, S("")},
        {"收入", "R0004", 1, "4101", 3, S("去年")},      {"支出", "P0003", 1, "6101", 4, S("明年")},
        {"收入", "R9999", 1, "4101", 50, S("無傳票")},   {"支出", "P9999", 1, "5102", 60, S("無傳票")},
    };
    for (const auto& l : lines)
        c().exec(S("INSERT INTO 現金%1明細 (傳票單號, 序, 會計科目, 金額, 說明) VALUES (?, ?, ?, ?, ?)").arg(S(l.kind)),
                 {S(l.number), l.line, S(l.account), l.amount, l.text});
    // A transfer voucher naming 1101 on either side of its lines, on both sides of one, and with no
    // amount, among a line without it.
    c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號, 審單) VALUES ('11306300001', '1130630', '', 'N')"));
    const struct {
        int no;
        const char *debitAccount, *creditAccount;
        QVariant amount;
    } transfers[] = {{1, "6101", "1101", 9}, {2, "5101", "2101", 6}, {3, "1101", "4101", 20}, {4, "1101", "1101", 5}, {5, "1101", "2101", 0}};
    for (const auto& t : transfers)
        c().exec(S("INSERT INTO 轉帳傳票作業明細 (借方代號, 借方金額, 貸方代號, 貸方金額, ID, NO, 說明, 貸方說明) "
                   "VALUES (?, ?, ?, ?, '11306300001', ?, ?, ?)"),
                 {S(t.debitAccount), t.amount, S(t.creditAccount), t.amount, t.no, S("借%1").arg(t.no), S("貸%1").arg(t.no)});
    // Rows as text, the ledger's columns in its order.
    auto texts = [](const db::Rows& rows) {
        QStringList out;
        for (const db::Row& r : rows) {
            QStringList cells;
            for (const char* column : {"會計科目", "日期", "傳票單號", "類別", "序", "科目名稱", "說明", "貸方說明"}) cells << r.text(S(column));
            cells << QString::number(r.number(S("借方金額"))) << QString::number(r.number(S("貸方金額")));
            out << cells.join(S("|"));
        }
        return out;
    };
    const struct {
        const char *from, *to, *accountFrom, *accountTo;
    } ranges[] = {
        {"1130101", "1131231", "1101", "1101"},   // cash: every line of the dates' cash vouchers
        {"1130110", "1130110", "1101", "1101"},   // one day
        {"1130101", "1131231", "4102", "4102"},   // a receipt's own account
        {"1130101", "1131231", "6101", "6101"},
        {"1130101", "1131231", "4101", "4101"},   // transfers' credit sides alone
        {"1130630", "1131231", "5101", "5101"},   // their debit sides alone
        {"1121201", "1140131", "", ""},           // every account, across two year ends
        {"", "", "1", "4999"},
    };
    for (const auto& x : ranges) {
        SCOPED_TRACE(std::string(x.from) + "-" + x.to + " " + x.accountFrom);
        const LedgerRange r = MakeLedgerRange(S(x.from), S(x.to), S(x.accountFrom), S(x.accountTo));
        const QStringList want = texts(c().query(
            S("SELECT * FROM 科目餘額表 WHERE 日期 >= ? AND 日期 <= ? AND 會計科目 >= ? AND 會計科目 <= ? AND 會計科目 <> '' "
              "AND (借方金額 <> 0 OR 貸方金額 <> 0) ORDER BY 會計科目, 日期, 傳票單號, 類別, 序, 序1"),
            {r.dateFrom, r.dateTo, r.accountFrom, r.accountTo}));
        ASSERT_FALSE(want.isEmpty());
        // The statement written for this engine, and on the server the embedded engine's as well.
        std::vector<db::Engine> forms{c().engine()};
        if (c().engine() == db::Engine::Postgres) forms.push_back(db::Engine::SQLite);
        for (const db::Engine form : forms) {
            const LedgerStatement st = SubsidiaryLedgerStatement(r, form);
            EXPECT_EQ(texts(c().query(st.sql, st.params)), want) << (form == db::Engine::Postgres ? "server form" : "embedded form");
        }
    }
}

// SQLite reads every trigger's text at each connection's first statement (the program's start
// waits on it): the month sums' triggers stay short.
TEST_F(AccountMonthsTest, TheTriggersTextStaysShortOnTheEmbeddedEngine)
{
    if (c().engine() != db::Engine::SQLite) GTEST_SKIP() << "the server keeps its functions compiled";
    const qlonglong bytes = qlonglong(db::jetVal(c().scalar(
        S("SELECT SUM(length(sql)) FROM sqlite_master WHERE type = 'trigger' AND name LIKE '會計科目月計%'"))));
    EXPECT_GT(bytes, 0);
    EXPECT_LT(bytes, 130000) << "the triggers' text grew to " << bytes << " characters";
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
