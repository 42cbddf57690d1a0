// The purchase cost build: the moving weighted average over the newest intake batches, the list
// price where they do not cover a line, the filters, and the stored cost source.
#include "SalesLinesFixture.h"
#include "analysis/PurchaseCost.h"
#include "common/core/globals.h"
#include "db/Batch.h"
#include <QHash>

namespace {

TEST(MovingAverageCost, WalksTheNewestBatchesFirst)
{
    const std::vector<Batch> b{{6, 100}, {8, 90}, {5, 80}};
    struct Case {
        std::vector<Batch> batches;
        double quantity;
        std::optional<double> cost;
    };
    for (const Case& k : {Case{b, 10, 96.0}, Case{b, 5, 100.0}, Case{b, 19, (600 + 720 + 400) / 19.0}, Case{b, 20, std::nullopt},
                          Case{{{6, 100}, {3, 90}}, 10, std::nullopt}, Case{{}, 1, std::nullopt}, Case{b, -3, 100.0},
                          Case{{{8, 0.125}}, 8, 0.13},
                          // 1.1 less 1 is just above 0.1 in binary, 0.8 less 0.7 too: the last batch still covers it.
                          Case{{{1, 100}, {0.1, 200}}, 1.1, 120 / 1.1}, Case{{{0.7, 10}, {0.1, 20}}, 0.8, 9 / 0.8}}) {
        const std::optional<double> got = MovingAverageCost(k.batches, k.quantity);
        ASSERT_EQ(got.has_value(), k.cost.has_value()) << k.quantity;
        if (got) EXPECT_DOUBLE_EQ(*got, std::round(*k.cost * 100) / 100) << k.quantity;
    }
}

class CostBuildTest : public sl::SalesLines {
protected:
    std::map<QString, double> costs()
    {
        std::map<QString, double> out;
        for (const db::Row& r : c().query(S("SELECT 銷貨單號, 序, 進貨單價 FROM 紙品進貨單價_tmp WHERE 工作站 = ?"), {gSessionId}))
            out[r.text(0) + S("/") + r.text(1)] = r.number(2);
        return out;
    }
    void SetUp() override
    {
        SalesLines::SetUp();
        insert("紙品資料", {{"紙品代號", "A"}, {"進貨牌價", n(50)}});
        insert("紙品資料", {{"紙品代號", "B"}, {"進貨牌價", n(40)}});
        batch("R1", "1130101", "A", 5, 400);    // 80
        batch("R2", "1130301", "A", 8, 720);    // 90, after the sale: the newest
        batch("R3", "1130201", "A", 6, 600);    // 100
        insert("客戶資料", {{"客戶代號", "C1"}, {"客戶簡稱", "東信"}});
        insert("客戶資料", {{"客戶代號", "C2"}, {"客戶簡稱", "大同"}});
        insert("銷貨出庫資料", {{"出庫單號", "O1"}, {"出庫日期", "1130131"}, {"客戶代號", "C1"}});
        sale("S1", "1130115", "C1", "E1");
        line("S1", 1, "A", 10);   // 8 at 90, 2 at 100: 92
        line("S1", 2, "A", 10);   // the same walk again: 92
        line("S1", 3, "A", 20);   // more than the batches hold: list price 50
        line("S1", 4, "B", 3);    // no batch: list price 40
        line("S1", 5, "Z", 3);    // no product, no batch: 0
        line("S1", 6, "A", 0);    // nothing sold to average: no row
        line("S1", 7, "B", 0);    // no batch: list price
    }
};

TEST_F(CostBuildTest, CostsEachLineFromTheNewestBatches)
{
    const CostBuild b = BuildPurchaseCostTable(c(), {S("1130101"), S("1131231")}, BatchOrder::DateAndNumber);
    EXPECT_EQ(b.lines, 6);
    EXPECT_EQ(b.skipped, 1);
    const std::map<QString, double> want{{S("S1/1"), 92}, {S("S1/2"), 92}, {S("S1/3"), 50}, {S("S1/4"), 40}, {S("S1/5"), 0}, {S("S1/7"), 40}};
    EXPECT_EQ(costs(), want);
    // The margin view reads this workstation's costs.
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 成本 FROM 銷貨業績統計3 WHERE 工作站 = ? AND 銷貨單號 = 'S1' AND 序 = 1"), {gSessionId}).toDouble(), 920);
}

// A product's newest batch is read where its newest intake document holds it, whatever the batches it
// had before (two hundred older ones here), and its whole walk from the index alone.
TEST_F(CostBuildTest, TheNewestBatchIsSoughtByItsDocumentNotWalkedOverTheOlderOnes)
{
    c().exec(S("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
               "INSERT INTO 進料入庫資料 (入庫單號, 入庫日期) SELECT 'Q' || CAST(1000 + i AS TEXT), '1120101' FROM n"));
    c().exec(S("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
               "INSERT INTO 進料入庫明細 (入庫單號, 序, 單別, 紙品代號, 令數, 小計, 單價, 進貨單號) "
               "SELECT 'Q' || CAST(1000 + i AS TEXT), 1, '進貨', 'A', 1, 70, 1, '' FROM n"));
    c().execScript(S("ANALYZE"));
    QString newest, walk;
    for (const QString& sql : test::StatementsSent(c(), [&] { BuildPurchaseCostTable(c(), {S("1130101"), S("1131231")}, BatchOrder::DateAndNumber); })) {
        // Product A's codes (as a text array where the server takes them so).
        const auto plan = [&] {
            return test::QueryPlan(c(), sql, sql.contains(S("TEXT[]")) ? db::Params{db::textArray({S("A")})} : db::Params(size_t(sql.count(QLatin1Char('?'))), S("A")));
        };
        if (sql.contains(S("FROM 紙品最近進價 k"))) newest += plan();
        else if (sql.startsWith(S("SELECT 紙品代號, 入庫單號"))) walk += plan();
    }
    if (c().engine() == db::Engine::SQLite) {
        EXPECT_TRUE(newest.contains(S("進料入庫明細_紙品_入庫 (紙品代號=? AND 入庫單號=?)"))) << newest.toStdString();
        EXPECT_TRUE(walk.contains(S("COVERING INDEX 進料入庫明細_紙品_入庫"))) << walk.toStdString();
    } else {
        // The server seeks the document by either index that leads with it or holds it after the product.
        bool sought = false;
        for (const QString& line : newest.split(QLatin1Char('\n')))
            sought = sought || (line.contains(S("Index Cond")) && line.contains(S("= k.\"入庫單號\"")));
        EXPECT_TRUE(sought) << newest.toStdString();
    }
    // The older batches change nothing the newest ones cover: S1's first lines are 8 at 90 and 2 at 100.
    EXPECT_EQ(costs()[S("S1/1")], 92);
}

// A sale line billed on two documents takes the cost of its line on the first document by number,
// on either engine: 10 reams at 92 on O3, not 20 at the list price on O4.
TEST_F(CostBuildTest, ASaleLineBilledTwiceTakesItsFirstDocumentsCost)
{
    sale("S3", "1130116", "C1", "E1");
    for (const char* doc : {"O4", "O3"}) insert("銷貨出庫資料", {{"出庫單號", doc}, {"出庫日期", "1130131"}, {"客戶代號", "C1"}});
    line("S3", 1, "A", 20, "O4");
    line("S3", 1, "A", 10, "O3");
    BuildPurchaseCostTable(c(), {S("1130101"), S("1131231")}, BatchOrder::DateAndNumber);
    EXPECT_EQ(costs()[S("S3/1")], 92);
}

// Two batches of a product on one intake document are walked in the document's line order, on
// either engine: a ream sold takes line 1's price.
TEST_F(CostBuildTest, BatchesOfOneIntakeDocumentAreWalkedInItsLineOrder)
{
    insert("紙品資料", {{"紙品代號", "C"}, {"進貨牌價", n(60)}});
    insert("進料入庫資料", {{"入庫單號", "R9"}, {"入庫日期", "1130401"}});
    for (const auto& [seq, amount] : {std::pair{2, 200.0}, {1, 100.0}})
        insert("進料入庫明細", {{"入庫單號", "R9"}, {"序", seq}, {"單別", "進貨"}, {"紙品代號", "C"}, {"令數", n(1)}, {"小計", n(amount)},
                                {"單價", n(1)}, {"進貨單號", ""}});
    sale("S3", "1130416", "C1", "E1");
    insert("銷貨出庫資料", {{"出庫單號", "O9"}, {"出庫日期", "1130430"}, {"客戶代號", "C1"}});
    line("S3", 1, "C", 1, "O9");
    for (const BatchOrder order : {BatchOrder::DateAndNumber, BatchOrder::DateNumberAndPurchase}) {
        BuildPurchaseCostTable(c(), {S("1130101"), S("1131231")}, order);
        EXPECT_EQ(costs()[S("S3/1")], 100) << int(order);
    }
}

TEST_F(CostBuildTest, FiltersLeaveLinesOutAndAnEmptyFilterNone)
{
    // The line's salesman is null: an empty salesman filter still keeps it.
    insert("銷貨資料", {{"銷貨單號", "S2"}, {"銷貨日期", "1130120"}, {"客戶代號", "C2"}});
    insert("銷貨出庫資料", {{"出庫單號", "O2"}, {"出庫日期", "1130131"}, {"客戶代號", "C2"}});
    line("S2", 1, "A", 1, "O2");
    struct Case {
        SalesLineFilter f;
        int lines;
    };
    for (const Case& k : {Case{{S("1130101"), S("1131231")}, 7}, Case{{S("1130101"), S("1130115")}, 6},
                          Case{{S("1130101"), S("1131231"), S("東")}, 6}, Case{{S("1130101"), S("1131231"), S(""), S("E1")}, 6},
                          Case{{S("1130101"), S("1131231"), S(""), S(""), S(""), S("B")}, 2},
                          Case{{S("1130101"), S("1131231"), S("%")}, 0}}) {
        EXPECT_EQ(BuildPurchaseCostTable(c(), k.f, BatchOrder::DateNumberAndPurchase).lines, k.lines)
            << k.f.dateTo.toStdString() << " " << k.f.customer.toStdString() << " " << k.f.salesman.toStdString();
        EXPECT_EQ(int(costs().size()), k.lines);
    }
}

TEST_F(CostBuildTest, ShipmentLinesWithoutASaleSharingALineNumberAreBuiltOnce)
{
    // Two shipments' lines with no sale number and the same 銷貨序: one cost row for their key, the
    // first met, and the build does not fail on the work table's key.
    insert("銷貨出庫資料", {{"出庫單號", "O2"}, {"出庫日期", "1130205"}, {"客戶代號", "C2"}});
    line("", 9, "B", 2, "O1");
    line("", 9, "A", 4, "O2");
    CostBuild b;
    ASSERT_NO_THROW(b = BuildPurchaseCostTable(c(), {S("1130101"), S("1131231")}, BatchOrder::DateAndNumber));
    EXPECT_EQ(b.lines, 7);
    const std::map<QString, double> costs = this->costs();
    ASSERT_EQ(costs.count(S("/9")), 1u);
    EXPECT_DOUBLE_EQ(costs.at(S("/9")), 40);   // O1's line, the earlier, at B's list price
    EXPECT_EQ(costs.at(S("S1/1")), 92);
}

TEST_F(CostBuildTest, TheCostSourceIsStoredInTheCompanyRecord)
{
    EXPECT_FALSE(ReadLastTransactionCost(c()));
    SaveLastTransactionCost(c(), true);   // no company row: nothing stored
    EXPECT_FALSE(ReadLastTransactionCost(c()));
    insert("公司基本資料", {{"公司名稱", "中興"}, {"結轉成本", 2}});
    EXPECT_FALSE(ReadLastTransactionCost(c()));
    SaveLastTransactionCost(c(), true);
    EXPECT_TRUE(ReadLastTransactionCost(c()));
    SaveLastTransactionCost(c(), false);
    EXPECT_EQ(c().scalar(S("SELECT 結轉成本 FROM 公司基本資料")).toInt(), 0);
}

// Each line's newest batch (最近進價) and the cost build's walk over a product's batches, where the
// batches' order or kind is easy to get wrong.
class BatchOrderTest : public sl::SalesLines {
protected:
    void intake(const char* no, const char* date, const char* code, const QVariant& kind, double reams, double amount, double price,
                const char* purchase = "")
    {
        insert("進料入庫資料", {{"入庫單號", no}, {"入庫日期", date}});
        insert("進料入庫明細", {{"入庫單號", no}, {"序", 1}, {"單別", kind}, {"紙品代號", code}, {"令數", n(reams)},
                                {"小計", n(amount)}, {"單價", n(price)}, {"進貨單號", purchase}});
    }
    void SetUp() override
    {
        SalesLines::SetUp();
        for (const char* code : {"A", "B", "C", "D", "E"}) insert("紙品資料", {{"紙品代號", code}, {"進貨牌價", n(50)}});
        intake("R10", "1130101", "A", S("進貨"), 4, 360, 1);    // 90
        intake("R11", "1130201", "A", S("進貨"), 2, 200, 1);    // 100, same day as R12
        intake("R12", "1130201", "A", S("進貨"), 2, 220, 1);    // 110: the higher number is the newer
        intake("R13", "1130301", "A", S("退貨"), 9, 4500, 1);   // a return is no batch
        intake("R20", "1130101", "B", S("進貨"), 5, 400, 1);    // 80
        intake("R21", "1131201", "B", QVariant(), 5, 600, 1);   // 120, after the sale and without a kind
        intake("R30", "1130101", "C", S("進貨"), 0, 0, 70);     // no reams: its unit price
        intake("R40", "1130101", "D", S("進貨"), 3, 300, 1, "P2");  // 100; same day and number as the next,
        insert("進料入庫明細", {{"入庫單號", "R40"}, {"序", 2}, {"單別", "進貨"}, {"紙品代號", "D"}, {"令數", n(3)},
                                {"小計", n(330)}, {"單價", n(1)}, {"進貨單號", "P1"}});   // 110: the higher purchase walked first
        insert("客戶資料", {{"客戶代號", "C1"}, {"客戶簡稱", "東信"}});
        insert("銷貨出庫資料", {{"出庫單號", "O1"}, {"出庫日期", "1130630"}, {"客戶代號", "C1"}});
        sale("S1", "1130615", "C1", "E1");
        line("S1", 1, "A", 3);   // 2 at 110, 1 at 100: 106.67
        line("S1", 2, "B", 6);   // 5 at 120, 1 at 80: 113.33
        line("S1", 3, "C", 1);   // the reamless batch covers nothing: list price
        line("S1", 4, "D", 4);   // 3 at 100 (P2), 1 at 110: 102.5
        line("S1", 5, "E", 1);   // no batch: list price
    }
};

TEST_F(BatchOrderTest, TheNewestBatchAndTheWalkFollowDateNumberAndKind)
{
    std::map<QString, QVariant> newest;
    for (const db::Row& r : c().query(S("SELECT 紙品代號, 最近進價 FROM 銷貨業績統計1 WHERE 銷貨單號 = 'S1'"))) newest[r.text(0)] = r[1];
    ASSERT_EQ(newest.size(), 5u);   // every line, with or without a batch
    EXPECT_DOUBLE_EQ(newest[S("A")].toDouble(), 110);
    EXPECT_DOUBLE_EQ(newest[S("B")].toDouble(), 120);
    EXPECT_DOUBLE_EQ(newest[S("C")].toDouble(), 70);
    EXPECT_TRUE(newest[S("E")].isNull());
    // The same as the batch view's newest row of each product (D's two batches tie on date and number).
    newest.erase(S("D"));
    for (const auto& [code, price] : newest) {
        const QVariant want = c().scalar(S("SELECT 單價 FROM 進料入庫 WHERE 紙品代號 = ? ORDER BY 入庫日期 DESC, 入庫單號 DESC LIMIT 1"), {code});
        EXPECT_EQ(price.isNull(), want.isNull()) << code.toStdString();
        if (!want.isNull()) EXPECT_DOUBLE_EQ(price.toDouble(), want.toDouble()) << code.toStdString();
    }
    // Read once for every product, the newest batch prices are the view's.
    const std::unordered_map<QString, double> prices = NewestBatchPrices(c());
    for (const auto& [code, price] : newest) {
        const auto it = prices.find(code);
        ASSERT_EQ(it == prices.end(), price.isNull()) << code.toStdString();
        if (it != prices.end()) EXPECT_DOUBLE_EQ(it->second, price.toDouble()) << code.toStdString();
    }
    ASSERT_TRUE(prices.count(S("D")));
    EXPECT_TRUE(prices.at(S("D")) == 100 || prices.at(S("D")) == 110);
    // The last transaction cost of each line is its newest batch price, else the list price.
    std::map<QString, double> lastCost;
    for (const db::Row& r : c().query(S("SELECT 紙品代號, 成本 FROM 銷貨業績統計3 WHERE 工作站 = '' AND 銷貨單號 = 'S1'")))
        if (r.text(0) != S("D")) lastCost[r.text(0)] = r.number(1);
    const std::map<QString, double> wantLast{{S("A"), 330}, {S("B"), 720}, {S("C"), 70}, {S("E"), 50}};
    EXPECT_EQ(lastCost, wantLast);

    EXPECT_EQ(BuildPurchaseCostTable(c(), {S("1130101"), S("1131231")}, BatchOrder::DateNumberAndPurchase).lines, 5);
    std::map<QString, double> moving;
    for (const db::Row& r : c().query(S("SELECT 紙品代號, 進貨單價 FROM 紙品進貨單價_tmp WHERE 工作站 = ?"), {gSessionId}))
        moving[r.text(0)] = r.number(1);
    const std::map<QString, double> wantMoving{{S("A"), 106.67}, {S("B"), 113.33}, {S("C"), 50}, {S("D"), 102.5}, {S("E"), 50}};
    EXPECT_EQ(moving, wantMoving);
}

// Batches tying on intake date and number, where the window's order has no purchase number to
// break the tie, are walked in the document's line order, alike on both engines: D's line of 4
// takes line 1's 3 at 100 (P2) and then line 2's 1 at 110 (P1).
TEST_F(BatchOrderTest, BatchesTyingOnDateAndNumberAreWalkedInTheDocumentsLineOrder)
{
    BuildPurchaseCostTable(c(), {S("1130101"), S("1131231")}, BatchOrder::DateAndNumber);
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 進貨單價 FROM 紙品進貨單價_tmp WHERE 工作站 = ? AND 紙品代號 = 'D'"), {gSessionId}).toDouble(), 102.5);
}

// The build against the batches read the way it once read them (the products through the priced
// lines again, in one statement), on lines at the edges: the month's first and last day and the day
// after, a line without a dated sale, a return, 令數 0 with and without batches, no product, a code
// with a trailing blank, a returned batch and an intake without a date; and lines that the newest
// batch alone costs (F: less than it holds, all of it, a negative quantity, newer than a returned
// batch) beside one that needs the batch before it.
class CostBuildEdgeTest : public sl::SalesLines {
protected:
    void SetUp() override
    {
        SalesLines::SetUp();
        insert("紙品資料", {{"紙品代號", "A"}, {"進貨牌價", n(50)}});
        insert("紙品資料", {{"紙品代號", "B"}, {"進貨牌價", n(40)}});
        batch("R1", "1131001", "A", 5, 400);
        batch("R2", "1131105", "A", 3, 330);
        insert("進料入庫資料", {{"入庫單號", "R4"}, {"入庫日期", "1131110"}});
        insert("進料入庫明細", {{"入庫單號", "R4"}, {"序", 1}, {"單別", "退貨"}, {"紙品代號", "A"}, {"令數", n(9)},
                                {"小計", n(9000)}, {"單價", n(1)}, {"進貨單號", ""}});
        batch("R5", "", "C", 2, 100);   // an intake without a date: the oldest
        batch("R6", "1131102", "C", 1, 70);
        insert("客戶資料", {{"客戶代號", "C1"}, {"客戶簡稱", "東信"}});
        insert("銷貨出庫資料", {{"出庫單號", "O1"}, {"出庫日期", "1131130"}, {"客戶代號", "C1"}});
        insert("銷貨出庫資料", {{"出庫單號", "O2"}, {"出庫日期", "1131115"}, {"客戶代號", "C2"}});
        insert("銷貨出庫資料", {{"出庫單號", "O3"}, {"出庫日期", "1131130"}, {"客戶代號", "C1"}});
        insert("銷貨出庫資料", {{"出庫單號", "O4"}, {"出庫日期", "1131201"}, {"客戶代號", "C1"}});
        sale("S1", "1131101", "C1", "E1");
        sale("S2", "1131130", "C1", "E1");
        sale("S3", "1131201", "C1", "E1");
        insert("銷貨資料", {{"銷貨單號", "S4"}, {"銷貨日期", "1131103"}, {"單別", "銷退"}, {"客戶代號", "C1"}});
        line("S1", 1, "A", 4);
        line("S1", 2, "A", 0);    // batches but nothing to average
        line("S1", 3, "B", 0);    // no batch: list price
        line("S1", 4, "A ", 6);   // A's batches
        line("S1", 5, "C", 2.5);
        line("S2", 1, "A", 20, "O3");   // more than the batches
        line("S3", 1, "A", 1, "O4");    // the day after the month
        line("S5", 1, "C", 1, "O2");   // no sale: the shipment's date
        insert("銷貨出庫明細", {{"出庫單號", "O1"}, {"序", 9}, {"銷貨單號", "S4"}, {"銷貨序", 1}, {"單別", "銷退"},
                                {"紙品代號", "A"}, {"令數", n(2)}, {"小計", n(-400)}});
        insert("銷貨出庫明細", {{"出庫單號", "O3"}, {"序", 10}, {"銷貨單號", "S2"}, {"銷貨序", 2}, {"單別", "銷貨"},
                                {"令數", n(1)}, {"小計", n(100)}});   // no product
        insert("紙品資料", {{"紙品代號", "F"}, {"進貨牌價", n(60)}});
        batch("R10", "1130901", "F", 2, 200);   // 100
        batch("R11", "1131020", "F", 4, 360);   // 90, the newest batch
        insert("進料入庫資料", {{"入庫單號", "R12"}, {"入庫日期", "1131108"}});
        insert("進料入庫明細", {{"入庫單號", "R12"}, {"序", 1}, {"單別", "退貨"}, {"紙品代號", "F"}, {"令數", n(1)},
                                {"小計", n(500)}, {"單價", n(1)}, {"進貨單號", ""}});
        insert("銷貨出庫資料", {{"出庫單號", "O5"}, {"出庫日期", "1131130"}, {"客戶代號", "C1"}});
        line("S1", 6, "F", 3, "O5");    // 90
        line("S1", 7, "F", 0, "O5");    // batches but nothing to average
        line("S1", 8, "F", -2, "O5");   // 90
        line("S1", 9, "F", 4, "O5");    // 90, the whole newest batch
        line("S1", 10, "F", 5, "O5");   // 4 at 90, 1 at 100: 92
        // A batch without its intake document is none of C's (undated, it would come before R5).
        insert("進料入庫明細", {{"入庫單號", "R9"}, {"序", 1}, {"紙品代號", "C"}, {"令數", n(50)}, {"小計", n(50)}, {"單價", n(1)}, {"進貨單號", ""}});
    }
    // The rows the build once wrote, from its former statements.
    std::map<QString, double> formerCosts(const SalesLineFilter& f, BatchOrder order)
    {
        db::Params params;
        const QString where = SalesLineConditions(f, params, S("l"));
        const db::Rows lines = c().query(S("SELECT l.紙品代號, l.銷貨單號, l.序, l.令數, l.進貨牌價 FROM 銷貨業績統計1 l WHERE 1 = 1") + where, params);
        const QString by = order == BatchOrder::DateAndNumber ? S("bh.入庫日期 DESC, b.入庫單號 DESC") : S("bh.入庫日期 DESC, b.入庫單號 DESC, b.進貨單號 DESC");
        QHash<QString, std::vector<Batch>> batches;
        for (const db::Row& b : c().query(S("SELECT b.紙品代號, jet_val(b.令數), CASE WHEN jet_val(b.令數) <> 0 THEN "
                                            "CAST(jet_val(b.小計) AS DOUBLE PRECISION) / jet_val(b.令數) ELSE jet_val(b.單價) END "
                                            "FROM 進料入庫明細 b JOIN 進料入庫資料 bh ON bh.入庫單號 = b.入庫單號 WHERE COALESCE(b.單別, '') <> '退貨' "
                                            "AND b.紙品代號 IN (SELECT l.紙品代號 FROM 銷貨業績統計1 l WHERE 1 = 1") +
                                              where + S(") ORDER BY b.紙品代號, ") + by,
                                          params))
            batches[b.text(0).trimmed()].push_back({b.number(1), b.number(2)});
        std::map<QString, double> out;
        for (const db::Row& l : lines) {
            const auto found = batches.constFind(l.text(0).trimmed());
            const bool has = found != batches.constEnd();
            if (l.number(3) == 0 && has) continue;
            const std::optional<double> cost = has ? MovingAverageCost(*found, l.number(3)) : std::nullopt;
            out[l.text(1) + S("/") + l.text(2)] = cost ? *cost : l.number(4);
        }
        return out;
    }
    // The rows the build writes now, by sale and line.
    std::map<QString, double> builtCosts(const SalesLineFilter& f, BatchOrder order, CostBuild* build = nullptr)
    {
        const CostBuild b = BuildPurchaseCostTable(c(), f, order);
        if (build) *build = b;
        std::map<QString, double> got;
        for (const db::Row& r : c().query(S("SELECT 銷貨單號, 序, 進貨單價 FROM 紙品進貨單價_tmp WHERE 工作站 = ?"), {gSessionId}))
            got[r.text(0) + S("/") + r.text(1)] = r.number(2);
        return got;
    }
    // The build writes what the former statements gave, on either order, for each of `filters`.
    void expectTheFormerCosts(std::initializer_list<SalesLineFilter> filters)
    {
        for (const BatchOrder order : {BatchOrder::DateAndNumber, BatchOrder::DateNumberAndPurchase})
            for (const SalesLineFilter& f : filters) {
                const std::map<QString, double> want = formerCosts(f, order);
                CostBuild b;
                EXPECT_EQ(builtCosts(f, order, &b), want) << f.dateFrom.toStdString() << "-" << f.dateTo.toStdString() << " " << f.productCode.toStdString();
                EXPECT_EQ(b.lines, int(want.size()));
            }
    }
};

TEST_F(CostBuildEdgeTest, WritesWhatTheFormerStatementsGave)
{
    expectTheFormerCosts({SalesLineFilter{S("1131101"), S("1131130")}, SalesLineFilter{S("1131102"), S("1131201")},
                          SalesLineFilter{S("1131101"), S("1131130"), S(""), S(""), S(""), S("A")},
                          // The customer by short name and by a code not on file, the salesman.
                          SalesLineFilter{S("1131101"), S("1131201"), S("東")}, SalesLineFilter{S("1131101"), S("1131130"), S("C2")},
                          SalesLineFilter{S("1131101"), S("1131201"), S(""), S("E1")}});
    // The month: S1's ten lines less the two of 令數 0 with batches, S2's two, S4's return, S5's shipment.
    const std::map<QString, double> month = formerCosts({S("1131101"), S("1131130")}, BatchOrder::DateAndNumber);
    EXPECT_EQ(month.size(), 12u);
    const std::map<QString, double> f{{S("S1/6"), 90}, {S("S1/8"), 90}, {S("S1/9"), 90}, {S("S1/10"), 92}};
    for (const auto& [line, cost] : f) EXPECT_DOUBLE_EQ(month.at(line), cost) << line.toStdString();
}

// The newest intake holding two lines of the product: its lines are walked in the batches' order
// (the higher purchase number first), not from the line 紙品最近進價 names alone.
TEST_F(CostBuildEdgeTest, ANewestIntakeWithTwoLinesOfTheProductIsWalkedInTheBatchesOrder)
{
    insert("紙品資料", {{"紙品代號", "G"}, {"進貨牌價", n(50)}});
    batch("R13", "1131001", "G", 5, 400);   // 80
    batch("R14", "1131104", "G", 2, 240, "P2");   // 120, walked first
    insert("進料入庫明細", {{"入庫單號", "R14"}, {"序", 2}, {"單別", "進貨"}, {"紙品代號", "G"}, {"令數", n(2)}, {"小計", n(200)},
                            {"單價", n(1)}, {"進貨單號", "P1"}});   // 100, the line 紙品最近進價 names
    line("S2", 4, "G", 1, "O3");   // 120
    line("S2", 5, "G", 3, "O3");   // 2 at 120, 1 at 100: 113.33
    line("S2", 6, "G", 5, "O3");   // 240 + 200 + 80: 104
    const SalesLineFilter month{S("1131101"), S("1131130")};
    const std::map<QString, double> want = formerCosts(month, BatchOrder::DateNumberAndPurchase);
    std::map<QString, double> got = builtCosts(month, BatchOrder::DateNumberAndPurchase);
    EXPECT_EQ(got, want);
    EXPECT_DOUBLE_EQ(got[S("S2/4")], 120);
    EXPECT_DOUBLE_EQ(got[S("S2/5")], 113.33);
    EXPECT_DOUBLE_EQ(got[S("S2/6")], 104);
}

// Newest batches the newest-batch path must not misread: one of 令數 0 (priced at its 單價, holding
// nothing, so a line of any positive quantity walks on to the batch before it) and a newest intake
// holding a return of the product beside its one batch; on the month's first and last day and the
// day after.
TEST_F(CostBuildEdgeTest, NewestBatchesOfNoReamsOrBesideAReturnCostAsTheWholeWalk)
{
    insert("紙品資料", {{"紙品代號", "H"}, {"進貨牌價", n(45)}});
    batch("R20", "1131015", "H", 3, 300);   // 100
    insert("進料入庫資料", {{"入庫單號", "R21"}, {"入庫日期", "1131112"}});
    insert("進料入庫明細", {{"入庫單號", "R21"}, {"序", 1}, {"單別", "進貨"}, {"紙品代號", "H"}, {"令數", n(0)}, {"小計", n(0)},
                            {"單價", n(75)}, {"進貨單號", ""}});   // the newest, of no reams: 75
    insert("紙品資料", {{"紙品代號", "K"}, {"進貨牌價", n(65)}});
    batch("R22", "1131001", "K", 2, 160);   // 80
    insert("進料入庫資料", {{"入庫單號", "R23"}, {"入庫日期", "1131110"}});
    insert("進料入庫明細", {{"入庫單號", "R23"}, {"序", 1}, {"單別", "退貨"}, {"紙品代號", "K"}, {"令數", n(5)}, {"小計", n(1000)},
                            {"單價", n(1)}, {"進貨單號", ""}});
    insert("進料入庫明細", {{"入庫單號", "R23"}, {"序", 2}, {"單別", "進貨"}, {"紙品代號", "K"}, {"令數", n(1)}, {"小計", n(150)},
                            {"單價", n(1)}, {"進貨單號", ""}});   // the newest: 150
    insert("銷貨出庫資料", {{"出庫單號", "O6"}, {"出庫日期", "1131130"}, {"客戶代號", "C1"}});
    insert("銷貨出庫資料", {{"出庫單號", "O7"}, {"出庫日期", "1131201"}, {"客戶代號", "C1"}});
    line("S1", 11, "H", 2, "O6");    // 0 at 75, 2 at 100: 100
    line("S1", 12, "K", 1, "O6");    // 150
    line("S2", 13, "H", -1, "O6");   // 75
    line("S2", 14, "H", 0, "O6");    // batches but nothing to average
    line("S2", 15, "K", 2, "O6");    // 1 at 150, 1 at 80: 115
    line("S3", 16, "H", 1, "O7");    // 100
    line("S3", 17, "K", 0.5, "O7");  // 150
    const SalesLineFilter month{S("1131101"), S("1131130")}, later{S("1131130"), S("1131201")}, lastDay{S("1131201"), S("1131201")},
        ofH{S("1131101"), S("1131201"), S(""), S(""), S(""), S("H")};
    expectTheFormerCosts({month, later, lastDay, ofH});
    EXPECT_EQ(builtCosts(ofH, BatchOrder::DateAndNumber), (std::map<QString, double>{{S("S1/11"), 100}, {S("S2/13"), 75}, {S("S3/16"), 100}}));
    const std::map<QString, double> k = builtCosts(later, BatchOrder::DateAndNumber);
    EXPECT_DOUBLE_EQ(k.at(S("S2/15")), 115);
    EXPECT_DOUBLE_EQ(k.at(S("S3/17")), 150);
}

TEST_F(CostBuildEdgeTest, AnIntakeWithoutADateIsTheOldestOnEitherEngine)
{
    insert("紙品資料", {{"紙品代號", "D"}, {"進貨牌價", n(50)}});
    insert("進料入庫資料", {{"入庫單號", "R7"}, {"入庫日期", QVariant()}});
    insert("進料入庫明細", {{"入庫單號", "R7"}, {"序", 1}, {"單別", "進貨"}, {"紙品代號", "D"}, {"令數", n(5)}, {"小計", n(500)},
                            {"單價", n(1)}, {"進貨單號", ""}});
    batch("R8", "1130101", "D", 1, 80);
    line("S2", 3, "D", 2, "O3");   // 1 at 80, then 1 at 100 from the intake without a date
    BuildPurchaseCostTable(c(), {S("1131101"), S("1131130")}, BatchOrder::DateAndNumber);
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 進貨單價 FROM 紙品進貨單價_tmp WHERE 工作站 = ? AND 銷貨單號 = 'S2' AND 序 = 3"), {gSessionId}).toDouble(), 90);
}

} // namespace
