// 最近進價 of the priced lines (and NewestBatchPrices, which the salesman-customer analysis reads)
// from the kept newest batch of each product, against the subquery over every batch that the
// priced-lines view ran for each line before, on the batches where it is easy to get wrong.
#include "SalesLinesFixture.h"
#include "analysis/PurchaseCost.h"
#include "analysis/rpt業務客戶分析.h"

namespace {

// The former lookup of a line's newest batch price, word for word.
const char* const kFormerNewestPrice = R"SQL(
(SELECT CASE WHEN jet_val(b.令數) <> 0 THEN CAST(jet_val(b.小計) AS DOUBLE PRECISION) / jet_val(b.令數)
             ELSE jet_val(b.單價) END
 FROM 進料入庫明細 b JOIN 進料入庫資料 bh ON bh.入庫單號 = b.入庫單號
 WHERE b.紙品代號 = d.紙品代號 AND COALESCE(b.單別, '') <> '退貨'
 ORDER BY bh.入庫日期 DESC, b.入庫單號 DESC LIMIT 1))SQL";

class NewestBatchPrice : public sl::SalesLines {
protected:
    void intakeLine(const char* no, int seq, const char* code, const QVariant& reams, const QVariant& amount, double price,
                    const char* kind = "進貨")
    {
        insert("進料入庫明細", {{"入庫單號", no}, {"序", seq}, {"單別", kind}, {"紙品代號", code}, {"令數", reams}, {"小計", amount},
                                {"單價", n(price)}});
    }
    void SetUp() override
    {
        SalesLines::SetUp();
        for (const char* code : {"A", "B", "C", "D", "E", "F", "G", "H"}) insert("紙品資料", {{"紙品代號", code}, {"進貨牌價", n(50)}});
        batch("R1", "1130101", "A", 4, 360);              // A: 90, then the same day's higher number 110
        batch("R2", "1130101", "A", 2, 220);
        // B has no batch.
        batch("R3", "1130201", "C", 1, 80);               // C: 80 once its newer batch is deleted
        batch("R4", "1130301", "C", 1, 95);
        c().exec(S("DELETE FROM 進料入庫明細 WHERE 入庫單號 = 'R4'"));
        batch("R5", "1130101", "D", 5, 400);              // D: 80, its newer rows are returns
        insert("進料入庫資料", {{"入庫單號", "R6"}, {"入庫日期", "1130601"}});
        intakeLine("R6", 1, "D", n(2), n(900), 1, "退貨");
        batch("R7", "1130101", "E", 0, 0);                // E: no reams, the unit price 1
        insert("進料入庫資料", {{"入庫單號", "R8"}, {"入庫日期", "1130701"}});
        intakeLine("R8", 1, "F", n(1), n(60), 1);         // F: two lines of one document, the last one stands: 70
        intakeLine("R8", 2, "F", n(1), n(70), 1);
        batch("R9", "1130101", "G", 1, 40);               // G: 40; an intake without a date is the oldest
        insert("進料入庫資料", {{"入庫單號", "R90"}, {"入庫日期", QVariant()}});
        intakeLine("R90", 1, "G", n(1), n(99), 1);
        insert("進料入庫資料", {{"入庫單號", "R91"}, {"入庫日期", "1130801"}});
        intakeLine("R91", 1, "H", n(3), QVariant(), 1);   // H: no amount on its newest batch, a price of 0
        insert("客戶資料", {{"客戶代號", "C1"}, {"客戶簡稱", "東信"}});
        insert("銷貨出庫資料", {{"出庫單號", "O1"}, {"出庫日期", "1131130"}, {"客戶代號", "C1"}});
        insert("銷貨出庫資料", {{"出庫單號", "O2"}, {"出庫日期", "1131120"}, {"客戶代號", "C1"}});
        sale("S1", "1131101", "C1", "E1");
        insert("銷貨資料", {{"銷貨單號", "S2"}, {"客戶代號", "C1"}});   // a sale without a date: the shipment's
        int seq = 0;
        for (const char* code : {"A", "B", "C", "D", "E", "F", "G", "H"}) line("S1", ++seq, code, 2);
        line("S1", ++seq, "A", 0);          // 令數 0
        line("S2", 1, "C", 3, "O2");
        line("S9", 2, "D", 1, "O2");        // no sale at all
    }
    // Shipment/line -> 最近進價 (null: none).
    std::map<QString, QVariant> read(const QString& sql)
    {
        std::map<QString, QVariant> out;
        for (const db::Row& r : c().query(sql)) out[r.text(0) + S("/") + r.text(1) + S(" ") + r.text(2)] = r[3];
        return out;
    }
};

TEST_F(NewestBatchPrice, EachLineTakesItsProductsNewestBatch)
{
    const std::map<QString, QVariant> now = read(S("SELECT 出庫單號, 出庫序, 紙品代號, 最近進價 FROM 銷貨業績統計1"));
    const std::map<QString, QVariant> former =
        read(S("SELECT d.出庫單號, d.序, d.紙品代號, %1 FROM 銷貨出庫明細 d").arg(QString::fromUtf8(kFormerNewestPrice)));
    ASSERT_EQ(now.size(), 11u);
    ASSERT_EQ(former.size(), now.size());
    const std::map<QString, double> want{{S("A"), 110}, {S("C"), 80}, {S("D"), 80}, {S("E"), 1}, {S("F"), 70}, {S("G"), 40}, {S("H"), 0}};
    for (const auto& [key, price] : now) {
        SCOPED_TRACE(key.toStdString());
        const QString code = key.section(QLatin1Char(' '), 1);
        const auto w = want.find(code);
        ASSERT_EQ(price.isNull(), w == want.end());
        if (!price.isNull()) EXPECT_DOUBLE_EQ(price.toDouble(), w->second);
        // The former lookup left a tie within one document to chance, and on the server sorted an
        // intake without a date first (as the newest).
        if (code == S("F") || (code == S("G") && c().engine() == db::Engine::Postgres)) continue;
        const QVariant was = former.at(key);
        ASSERT_EQ(was.isNull(), price.isNull());
        if (!was.isNull()) EXPECT_DOUBLE_EQ(was.toDouble(), price.toDouble());
    }
    // Read once for every product, the same prices; the salesman-customer analysis costs the lines
    // as the margin view does (B without a batch at its list price).
    const std::unordered_map<QString, double> prices = NewestBatchPrices(c());
    EXPECT_EQ(prices.size(), want.size());
    for (const auto& [code, price] : want) EXPECT_DOUBLE_EQ(prices.count(code) ? prices.at(code) : -1, price) << code.toStdString();
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 成本 FROM 銷貨業績統計3 WHERE 工作站 = '' AND 紙品代號 = 'B'")).toDouble(), 100);
    const SalesmanCustomerAnalysis a = ReadSalesmanCustomerAnalysis(c(), {S("1131101"), S("1131130"), S(""), S(""), false});
    double cost = 0;
    for (const db::Row& r : a.rows) cost += r.number(S("成本"));
    EXPECT_NEAR(cost, c().scalar(S("SELECT SUM(成本) FROM 銷貨業績統計3 WHERE 工作站 = '' AND 銷貨日期 BETWEEN '1131101' AND '1131130'")).toDouble(),
                1e-6);
}

} // namespace
