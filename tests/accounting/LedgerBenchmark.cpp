// The trial balance and one account's ledger for a year on ten years of vouchers, timed. Not part
// of the test run: scripts/bench runs it (both engines) and prints the times.
#include "BooksFixture.h"
#include "accounting/Ledgers.h"
#include <QElapsedTimer>
#include <cstdio>

namespace ledger_benchmark {
using namespace books;

namespace {

// Loads the books once in SetUp, then times the two ledger queries straight through their row
// functions, with no dialog or report in between.
class LedgerBenchmark : public test::DbTest {
protected:
    // The SQL in SetUp fixes the calendar (50 a day, 300 days, 15000 a year), so this count sets
    // only how far it runs. The test reads ROC year 113, which starts at voucher 135000, and its
    // November ends at 148749; a smaller count would leave that range partly empty.
    static constexpr int kVouchers = 150000;   // 50 a day, 25 days a month, ten years

    void SetUp() override
    {
        DbTest::SetUp();
        QElapsedTimer t;
        t.start();
        // One transaction spans the whole load, so the statements are not each committed on their
        // own.
        db::Transaction tx(c());
        for (int k = 0; k < 10; ++k) {
            insert(c(), "會計科目資料", {{"會計科目", QString::number(1101 + k)}, {"科目名稱", S("資產")}, {"分類代號", S("11")}, {"借貸", S("借方")}});
            insert(c(), "會計科目資料", {{"會計科目", QString::number(6101 + k)}, {"科目名稱", S("費用")}, {"分類代號", S("61")}, {"借貸", S("借方")}});
        }
        for (int k = 0; k < 5; ++k) {
            insert(c(), "會計科目資料", {{"會計科目", QString::number(4101 + k)}, {"科目名稱", S("收入")}, {"分類代號", S("41")}, {"借貸", S("貸方")}});
            insert(c(), "會計科目資料", {{"會計科目", QString::number(2101 + k)}, {"科目名稱", S("負債")}, {"分類代號", S("21")}, {"借貸", S("貸方")}});
        }
        // Voucher i: day i / 50 of 300 working days a year from ROC year 104, serial i % 50.
        const QString numbers = S(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
            "d(i, y, m, dd) AS (SELECT i, 104 + i / 15000, (i / 50) % 300 / 25 + 1, (i / 50) % 25 + 1 FROM n), "
            "v(i, dt) AS (SELECT i, CAST(y AS TEXT) || CASE WHEN m < 10 THEN '0' ELSE '' END || CAST(m AS TEXT) "
            "|| CASE WHEN dd < 10 THEN '0' ELSE '' END || CAST(dd AS TEXT) FROM d) ");
        // Pads the serial to four digits, so date and serial make an 11-character number: i = 57
        // falls on 1040102 with serial 7 and gives 10401020007.
        const QString serial = S("CASE WHEN i % 50 < 10 THEN '000' ELSE '00' END || CAST(i % 50 AS TEXT)");
        // The recursion adds a row while i is below the bound value, so binding kVouchers - 1 ends
        // at i = 149999 and yields exactly kVouchers rows.
        c().exec(numbers + S("INSERT INTO 轉帳傳票作業 (ID, DATE) SELECT dt || %1, dt FROM v").arg(serial), {kVouchers - 1});
        // Debit and credit take the same amount, so each voucher balances.
        c().exec(numbers + S("INSERT INTO 轉帳傳票作業明細 (ID, NO, 借方代號, 借方金額, 貸方代號, 貸方金額) "
                             "SELECT dt || %1, 1, CAST(1101 + i % 10 AS TEXT), 100 + i % 900, CAST(4101 + i % 5 AS TEXT), "
                             "100 + i % 900 FROM v").arg(serial),
                 {kVouchers - 1});
        c().exec(numbers + S("INSERT INTO 轉帳傳票作業明細 (ID, NO, 借方代號, 借方金額, 貸方代號, 貸方金額) "
                             "SELECT dt || %1, 2, CAST(6101 + i % 10 AS TEXT), 50 + i % 300, CAST(2101 + i % 5 AS TEXT), "
                             "50 + i % 300 FROM v").arg(serial),
                 {kVouchers - 1});
        // A cash receipt and a cash payment every tenth voucher.
        for (const char* kind : {"收入", "支出"}) {
            // The two-argument arg() fills both markers in one pass; the SQL modulo signs stay
            // intact because a space follows them.
            c().exec(numbers + S("INSERT INTO 現金%1資料 (傳票單號, 異動日期, 合計) SELECT dt || %2, dt, 500 FROM v WHERE i % 10 = 0")
                                   .arg(S(kind), serial),
                     {kVouchers - 1});
            c().exec(numbers + S("INSERT INTO 現金%1明細 (傳票單號, 序, 會計科目, 金額) SELECT dt || %2, 1, "
                                 "CAST(%3 + i % 5 AS TEXT), 500 FROM v WHERE i % 10 = 0")
                                   .arg(S(kind), serial, S(QString::fromUtf8(kind) == S("收入") ? "4101" : "6101")),
                     {kVouchers - 1});
        }
        tx.commit();
        // Gives the query planner statistics on the rows just loaded; without them the timings
        // could reflect poorly chosen plans.
        c().execScript(S("ANALYZE"));
        std::printf("[bench] %s: filled %d vouchers of ten years in %lld ms\n", engine(), kVouchers, t.elapsed());
    }

    static const char* engine() { return test::engineUnderTest() == db::Engine::Postgres ? "postgres" : "sqlite"; }

    // Returns the fastest of three runs in milliseconds, which damps cold caches and other load on
    // the machine. f runs three times, so it must be repeatable.
    template <class F>
    static double best(F f)
    {
        double b = 1e9;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            f();
            b = std::min(b, t.nsecsElapsed() / 1e6);
        }
        return b;
    }
};

// GoogleTest skips a DISABLED_ test, and its costly SetUp, unless disabled tests are asked for.
TEST_F(LedgerBenchmark, DISABLED_TrialBalanceAndAYearsLedgerAnswerWithinASecond)
{
    int accounts = 0, entries = 0;
    const double trial = best([&] { accounts = TrialBalanceRows(c(), MakeLedgerRange(S("1131101"), S("1131130"))).size(); });
    const double ledger = best([&] { entries = AccountLedgerRows(c(), S("1101"), S("1130101"), S("1131231")).size(); });
    std::printf("[bench] %s: trial balance of a month (%d accounts) %.0f ms\n", engine(), accounts, trial);
    std::printf("[bench] %s: ledger of account 1101 for a year (%d entries) %.0f ms\n", engine(), entries, ledger);
    // The chart has 10 + 10 + 5 + 5 accounts, and the transfer lines post to each of them.
    EXPECT_EQ(accounts, 30);
    // Transfers alone give 1101 one voucher in ten, 1,500 of the year's 15,000.
    EXPECT_GT(entries, 1000);
    EXPECT_LT(trial, 1000);
    EXPECT_LT(ledger, 1000);
}

} // namespace

} // namespace ledger_benchmark
