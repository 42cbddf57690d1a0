// The long-inactive customers on ten years of sales, timed against the former grouped statement
// and a hand-written one. Not part of the test run:
//   build/tests/test_analysis --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
#include "DbFixture.h"
#include "analysis/rpt長時未交易客戶.h"
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Fills a test database with a large sales history, then times three statements over it and prints
// one line for each. SetUp commits the rows and refreshes the statistics before the test body
// runs, so the queries share the same data. Nothing is asserted: the outcome is the printed
// timings.
class InactiveCustomersBenchmark : public test::DbTest {
protected:
    // Sale i goes to customer (i * 7) % 2000, so each customer gets 250 sales. A customer's sales
    // lie 2000 apart in i, which fixes i % 10 and i % 20: C1007 has i = 1, 2001, 4001 and so on,
    // all in year 105, and one customer in twenty has returns only.
    static constexpr int kCustomers = 2000, kSales = 500000;

    void SetUp() override
    {
        DbTest::SetUp();
        db::Transaction tx(c());
        // The recursion stops at the bound itself, hence kCustomers - 1: i runs from 0 to 1999,
        // giving C1000 to C2999.
        c().exec(S("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) SELECT 'C' || CAST(1000 + i AS TEXT), '客戶' || CAST(i AS TEXT) FROM n"),
                 {kCustomers - 1});
        // Ten years of sales (104 to 113), one in twenty a return.
        c().exec(S("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
                   "d(i, m, dd) AS (SELECT i, 1 + (i / 10) % 12, 1 + (i / 120) % 28 FROM n) "
                   "INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 單別, 客戶代號) "
                   "SELECT 'S' || CAST(1000000 + i AS TEXT), CAST(104 + i % 10 AS TEXT) || CASE WHEN m < 10 THEN '0' ELSE '' END || "
                   "CAST(m AS TEXT) || CASE WHEN dd < 10 THEN '0' ELSE '' END || CAST(dd AS TEXT), "
                   "CASE WHEN i % 20 = 0 THEN '銷退' ELSE '銷貨' END, 'C' || CAST(1000 + (i * 7) % ? AS TEXT) FROM d"),
                 {kSales - 1, kCustomers});
        tx.commit();
        // The planner gets statistics of the rows just loaded; without them its plans, and so the
        // timings, could differ.
        c().execScript(S("ANALYZE"));
    }

    template <class F>
    static double best(F f, int& rows)
    {
        // A start value in milliseconds that a real run stays below.
        double b = 1e9;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            rows = f();
            b = std::min(b, t.nsecsElapsed() / 1e6);
        }
        return b;
    }

    void report(const char* what, int rows, double ms)
    {
        std::printf("[bench] %s: %-52s %6d rows %8.1f ms\n", test::engineUnderTest() == db::Engine::Postgres ? "postgres" : "sqlite",
                    what, rows, ms);
    }
};

TEST_F(InactiveCustomersBenchmark, DISABLED_TenYearsOfSales)
{
    int rows = 0;
    const InactiveCustomersStatement st = InactiveCustomersStatementOf({QString(), S("90")}, c().engine(), c().serverToday());
    report("long-inactive customers (the view)", rows, best([&] { return c().query(st.sql, st.params).size(); }, rows));
    report("the former grouped statement", rows, best([&] {
        return c().query(S("SELECT k.客戶代號, x.d, (SELECT MAX(s.銷貨單號) FROM 銷貨資料 s WHERE s.客戶代號 = x.客戶代號 AND s.單別 = '銷貨' "
                           "AND s.銷貨日期 = x.d) FROM 客戶資料 k JOIN (SELECT 客戶代號, MAX(銷貨日期) AS d FROM 銷貨資料 "
                           "WHERE 單別 = '銷貨' AND LENGTH(銷貨日期) = 7 GROUP BY 客戶代號) x ON x.客戶代號 = k.客戶代號 ORDER BY k.客戶代號"))
            .size();
    }, rows));
    report("hand-written: each customer's last sale by a seek", rows, best([&] {
        // A customer without a sale has a null d, which the comparison drops. The generated dates
        // end at 1131228, so everyone else passes.
        return c().query(S("SELECT x.客戶代號, x.d, (SELECT MAX(s.銷貨單號) FROM 銷貨資料 s WHERE s.客戶代號 = x.客戶代號 AND s.單別 = '銷貨' "
                           "AND s.銷貨日期 = x.d) FROM (SELECT k.客戶代號, (SELECT MAX(s.銷貨日期) FROM 銷貨資料 s WHERE s.客戶代號 = k.客戶代號 "
                           "AND s.單別 = '銷貨') AS d FROM 客戶資料 k) x WHERE x.d < ? ORDER BY x.客戶代號"),
                         {S("1140101")})
            .size();
    }, rows));
}

} // namespace
