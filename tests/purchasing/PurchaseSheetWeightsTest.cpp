// A database saved while a purchase line in sheets weighed its sheets as reams: the upgrade weighs
// it in reams (sheets / 500) and moves its purchase's 總公斤 by the difference; what is right
// already stays, and a second run finds nothing to change.
#include "PurchaseTestSupport.h"
#include "db/Schema.h"

namespace purchase_sheet_weights_test {

class PurchaseSheetWeights : public test::DbTest {
protected:
    double scalar(const char* sql, const db::Params& p = {}) { return db::jetVal(c().scalar(S(sql), p)); }
    void addPurchase(const char* number, double total)
    {
        c().exec(S("INSERT INTO 進貨資料 (進貨單號, 進貨日期, 單別, 廠商代號, 總公斤) VALUES (?, '1131202', '進貨', 'V01', ?)"), {S(number), total});
    }
    void addLine(const char* number, int seq, const char* unit, double count, double weight, double kg)
    {
        c().exec(S("INSERT INTO 進貨明細 (進貨單號, 序, 紙品代號, 計價單位, 令數, 重量, 公斤) VALUES (?, ?, 'P01', ?, ?, ?, ?)"),
                 {S(number), seq, S(unit), count, weight, kg});
    }
    void runAgain()
    {
        c().exec(S("DELETE FROM schema_migrations WHERE area = 'purchasing' AND number = 15"));
        EXPECT_EQ(db::migrate(c()), 1);
    }
};

TEST_F(PurchaseSheetWeights, AnUpgradeWeighsTheLinesInSheetsInReams)
{
    // 1000 sheets of a 0.043 t ream stored as 43 t beside a ream line of 0.886 t (the document's
    // 43.886 t); a purchase whose sheet line is right; a pound line; a sheet line with a stray blank.
    addPurchase("P1", 43.886);
    addLine("P1", 1, "張", 1000, 0.043, 43);
    addLine("P1", 2, "令", 20.6047, 0.043, 0.886);
    addPurchase("P2", 0.01);
    addLine("P2", 1, "張", 250, 0.02, 0.01);
    addPurchase("P3", 0.06);
    addLine("P3", 1, "磅", 3, 0.02, 0.06);
    addPurchase("P4", 7.5);
    addLine("P4", 1, " 張", 300, 0.025, 7.5);
    runAgain();
    const struct {
        const char* number;
        int seq;
        double line, total;
    } expected[] = {{"P1", 1, 0.086, 0.972}, {"P1", 2, 0.886, 0.972}, {"P2", 1, 0.01, 0.01}, {"P3", 1, 0.06, 0.06}, {"P4", 1, 0.015, 0.015}};
    for (const auto& k : expected) {
        SCOPED_TRACE(std::string(k.number) + " " + std::to_string(k.seq));
        EXPECT_DOUBLE_EQ(scalar("SELECT 公斤 FROM 進貨明細 WHERE 進貨單號 = ? AND 序 = ?", {S(k.number), k.seq}), k.line);
        EXPECT_DOUBLE_EQ(scalar("SELECT 總公斤 FROM 進貨資料 WHERE 進貨單號 = ?", {S(k.number)}), k.total);
    }
    runAgain();
    EXPECT_DOUBLE_EQ(scalar("SELECT 總公斤 FROM 進貨資料 WHERE 進貨單號 = 'P1'"), 0.972);
}

} // namespace purchase_sheet_weights_test
