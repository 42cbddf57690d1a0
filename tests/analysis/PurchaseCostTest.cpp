// The purchase cost build: the moving weighted average over the newest intake batches, the list
// price where they do not cover a line, the filters, and the stored cost source.
#include "SalesLinesFixture.h"
#include "analysis/PurchaseCost.h"
#include "common/core/globals.h"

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
                          Case{{{8, 0.125}}, 8, 0.13}}) {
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

} // namespace
