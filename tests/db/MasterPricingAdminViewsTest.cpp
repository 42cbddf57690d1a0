// Saved queries of the pricing and maintenance areas: consigned quantities per customer and item,
// quantities taken into intake pricing, latest delivery day of each product.
#include "DbFixture.h"
#include "db/Schema.h"
#include "db/schema/areas.h"

using test::DbTest;

namespace {


// Tests saved queries by inserting small sets of documents and comparing the rows each view
// returns with totals worked out by hand. SetUp first makes sure that every table the views read
// exists, then runs the view definitions, so a test body only has to insert and select. Quantity
// rows go through one shared checker, while the intake and delivery-day tests compare their rows
// in place. Expected rows are listed in the order of each query's ORDER BY, because rows are
// matched by position.
class MasterPricingAdminViewsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The documents these queries read belong to other areas; where they are not built yet, the
        // least of them stands in, and the queries are created again over it.
        const char* stand_ins[][2] = {
            {"寄庫庫存資料", "紙品代號 TEXT NOT NULL, 計價單位 TEXT"},
            {"寄庫入庫資料", "單號 TEXT NOT NULL, 客戶代號 TEXT, 紙品代號 TEXT, 令 TEXT, 張 TEXT"},
            {"寄庫出庫資料", "單號 TEXT NOT NULL, 客戶代號 TEXT, 紙品代號 TEXT, 令 TEXT, 張 TEXT"},
            {"進貨明細", "進貨單號 TEXT NOT NULL, 序 INTEGER NOT NULL"},
            {"進料入庫明細", "入庫單號 TEXT NOT NULL, 序 INTEGER NOT NULL, 進貨單號 TEXT, 進貨序 INTEGER, 令數 TEXT"},
            {"銷貨資料", "銷貨單號 TEXT NOT NULL, 銷貨日期 TEXT, 單別 TEXT"},
            {"銷貨明細", "銷貨單號 TEXT NOT NULL, 序 INTEGER NOT NULL, 紙品代號 TEXT"},
        };
        for (const auto& t : stand_ins)
            if (!c().hasTable(S(t[0]))) c().execScript(QStringLiteral("CREATE TABLE %1 (%2)").arg(S(t[0]), S(t[1])));
        for (const auto& views : {db::schema::adminViews(), db::schema::pricingViews()})
            for (const db::Migration& m : views) {
                // The steps are executed directly instead of through db::migrate, so they run
                // whether or not they were applied before. A step may carry SQL, code or both;
                // blank SQL is skipped but its code still runs.
                if (!m.sql.trimmed().isEmpty()) c().execScript(db::translateDdl(m.sql, c().engine()));
                if (m.code) m.code(c());
            }
    }

    void exec(const char* sql, const db::Params& p) { c().exec(S(sql), p); }
};

struct Quantity {
    const char* customer;
    const char* item;
    double reams;
};

// The ASSERT lines return from this helper only, so after a mismatch the calling test goes on to
// its next view; the trace tells which view failed.
void expectQuantities(db::Connection& c, const char* view, const std::vector<Quantity>& expected)
{
    SCOPED_TRACE(view);
    const db::Rows rows =
        c.query(QStringLiteral("SELECT * FROM %1 ORDER BY 客戶代號, 紙品代號").arg(S(view)));
    // Names and order are both checked, since the cells below are read by column index.
    ASSERT_EQ(rows.columns(), (QStringList{S("客戶代號"), S("紙品代號"), S("令數")}));
    // Must stop here on a different count, or the loop could index past the end of the expected
    // list.
    ASSERT_EQ(rows.size(), int(expected.size()));
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].text(0), S(expected[size_t(i)].customer)) << i;
        EXPECT_EQ(rows[i].text(1), S(expected[size_t(i)].item)) << i;
        // The tolerance absorbs floating-point noise in the sums yet is far below 0.001, the
        // smallest step that rounding can make.
        EXPECT_NEAR(rows[i].number(2), expected[size_t(i)].reams, 1e-9) << i;
    }
}

// Each document counts as its balance moves: reams plus sheets / 500 rounded to three decimals for items
// priced by 令 or 磅, reams plus sheets (units) for any other or unknown unit; summed per customer and item.
TEST_F(MasterPricingAdminViewsTest, ConsignedQuantitiesCountEachDocumentAsItsBalanceMoves)
{
    // Item X is left out on purpose, so that a document below can name an item with no unit on
    // record.
    for (auto [item, unit] : {std::pair{"R", "令"}, std::pair{"P", "磅"}, std::pair{"B", "包"}, std::pair{"E", ""}})
        exec("INSERT INTO 寄庫庫存資料 (紙品代號, 計價單位) VALUES (?, ?)", {S(item), S(unit)});
    struct Doc {
        const char* table;
        const char* customer;
        const char* item;
        QVariant reams, sheets;
    };
    // The two P rows tell the order of rounding and summing apart: 0.8 / 500 = 0.0016 gives 0.002
    // each and 0.004 together, while summing first would give 0.0032 and so 0.003. A null reams or
    // sheets must count as zero and not void the row.
    const Doc docs[] = {
        {"寄庫入庫資料", "C1", "R", S("3"), S("250")},   // 3.5
        {"寄庫入庫資料", "C1", "R", S("1"), S("1")},     // 1.002
        {"寄庫入庫資料", "C1", "P", QVariant(), S("0.8")},  // 0.0016 rounds to 0.002 for each document
        {"寄庫入庫資料", "C1", "P", QVariant(), S("0.8")},
        {"寄庫入庫資料", "C1", "B", S("2"), S("5")},     // 7 units
        {"寄庫入庫資料", "C1", "E", S("1"), S("40")},    // item with an empty unit: 41
        {"寄庫入庫資料", "C1", "X", S("0"), S("12")},    // no such item: 12
        {"寄庫入庫資料", "C2", "R", S("2"), QVariant()}, // another customer's balance of the same item
        {"寄庫出庫資料", "C1", "R", S("1"), S("100")},   // 1.2
        {"寄庫出庫資料", "C1", "R", S("0"), S("50")},    // 0.1
        {"寄庫出庫資料", "C2", "B", S("1"), S("1")},     // 2
    };
    int number = 0;
    for (const Doc& d : docs)
        c().exec(QStringLiteral("INSERT INTO %1 (單號, 客戶代號, 紙品代號, 令, 張) VALUES (?, ?, ?, ?, ?)").arg(S(d.table)),
                 {QString::number(++number), S(d.customer), S(d.item), d.reams, d.sheets});

    expectQuantities(c(), "寄庫入庫數量",
                     {{"C1", "B", 7}, {"C1", "E", 41}, {"C1", "P", 0.004}, {"C1", "R", 4.502}, {"C1", "X", 12},
                      {"C2", "R", 2}});
    // C2 has deliveries of B but no intake of it, and still gets a row: each view totals its own
    // documents, without netting one against the other.
    expectQuantities(c(), "寄庫出庫數量", {{"C1", "R", 1.3}, {"C2", "B", 2}});
}

TEST_F(MasterPricingAdminViewsTest, IntakeFixUpQueriesSumPricedQuantitiesAndListUnpricedLines)
{
    for (auto [doc, line] : {std::pair{"P1", 1}, std::pair{"P1", 2}, std::pair{"P2", 1}})
        exec("INSERT INTO 進貨明細 (進貨單號, 序) VALUES (?, ?)", {S(doc), line});
    struct Intake {
        const char* doc;
        int line;
        const char* purchase;
        int purchaseLine;
        QVariant reams;
    };
    for (const Intake& i : {Intake{"I1", 1, "P1", 1, S("2.5")}, Intake{"I2", 1, "P1", 1, S("1")},
                            Intake{"I2", 2, "P2", 1, S("4")}, Intake{"I2", 3, "P2", 1, QVariant()},
                            Intake{"I3", 1, "P9", 1, S("3")}})
        exec("INSERT INTO 進料入庫明細 (入庫單號, 序, 進貨單號, 進貨序, 令數) VALUES (?, ?, ?, ?, ?)",
             {S(i.doc), i.line, S(i.purchase), i.purchaseLine, i.reams});

    const db::Rows taken = c().query(S("SELECT * FROM 進料修正2 ORDER BY 進貨單號, 序"));
    ASSERT_EQ(taken.columns(), (QStringList{S("進貨單號"), S("序"), S("令數")}));
    ASSERT_EQ(taken.size(), 3);
    const std::tuple<const char*, int, double> expected[] = {{"P1", 1, 3.5}, {"P2", 1, 4}, {"P9", 1, 3}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(taken[i].text(0), S(std::get<0>(expected[i])));
        EXPECT_EQ(taken[i].integer(S("序")), std::get<1>(expected[i]));
        EXPECT_NEAR(taken[i].number(2), std::get<2>(expected[i]), 1e-9);
    }

    const db::Rows unpriced = c().query(S("SELECT * FROM 進料修正3"));
    ASSERT_EQ(unpriced.columns(), (QStringList{S("進貨單號"), S("序")}));
    ASSERT_EQ(unpriced.size(), 1);
    EXPECT_EQ(unpriced[0].text(0), S("P1"));
    EXPECT_EQ(unpriced[0].integer(S("序")), 2);
}

// Sales and consignment deliveries count; returns and consignment intake do not.
TEST_F(MasterPricingAdminViewsTest, LatestDeliveryDayIsOneRowPerDeliveredProduct)
{
    struct Sale {
        const char* number;
        const char* date;
        const char* kind;
        std::vector<const char*> products;
    };
    // A is sold on 1130105; the later return S2 and consignment intake S4 must not move that day,
    // nor may S5, entered afterwards with the earlier day 1121231. B moves from 1130105 to 1130301
    // through the consignment delivery S3.
    for (const Sale& s : {Sale{"S1", "1130105", "銷貨", {"A", "B", ""}}, Sale{"S2", "1130210", "銷退", {"A"}},
                          Sale{"S3", "1130301", "寄出", {"B"}}, Sale{"S4", "1130115", "寄入", {"A"}},
                          Sale{"S5", "1121231", "銷貨", {"C", "A"}}, Sale{"S6", "", "銷貨", {"D"}}}) {
        exec("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 單別) VALUES (?, ?, ?)", {S(s.number), S(s.date), S(s.kind)});
        int line = 0;
        for (const char* p : s.products)
            exec("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號) VALUES (?, ?, ?)", {S(s.number), ++line, S(p)});
    }
    const db::Rows rows = c().query(S("SELECT * FROM 紙品近期交貨日 ORDER BY 紙品代號"));
    ASSERT_EQ(rows.columns(), (QStringList{S("紙品代號"), S("近期交貨日")}));
    QStringList got;
    // Joining product and day into one text lets a single comparison catch a wrong day, a missing
    // product and a surplus or repeated row.
    for (const db::Row& r : rows) got << r.text(0) + QLatin1Char('=') + r.text(1);
    EXPECT_EQ(got, (QStringList{S("A=1130105"), S("B=1130301"), S("C=1121231")}));
}

} // namespace
