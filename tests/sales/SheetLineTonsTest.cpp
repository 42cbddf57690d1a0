// A database saved while a line in sheets weighed its sheets as reams: the upgrade weighs it in
// reams (sheets / 500) and moves its sale's total tons, which dispatch charges freight on, by the
// difference; what is right already and what a dispatch trip was priced on stay.
#include "SalesTestSupport.h"
#include "db/Schema.h"

namespace sheet_line_tons_test {

class SheetLineTons : public test::DbTest {
protected:
    double scalar(const char* sql, const db::Params& p = {}) { return db::jetVal(c().scalar(S(sql), p)); }
    void addSale(const char* number, double total)
    {
        c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 單別, 客戶代號, 總噸數) VALUES (?, '1131202', '銷貨', 'C01', ?)"), {S(number), total});
    }
    void addLine(const char* number, int seq, const char* unit, double count, double weight, double tons)
    {
        c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 單位, 令數, 重量, 噸數) VALUES (?, ?, 'P01', ?, ?, ?, ?)"),
                 {S(number), seq, S(unit), count, weight, tons});
    }
};

TEST_F(SheetLineTons, AnUpgradeWeighsTheLinesInSheetsInReams)
{
    // 500 sheets of a 0.043 t ream stored as 21.5 t beside a ream line; a sale whose sheet line is
    // right; a pound line; a sale on a dispatch trip priced on its wrong tons.
    addSale("S1", 21.6075);
    addLine("S1", 1, "張", 500, 0.043, 21.5);
    addLine("S1", 2, "令", 2.5, 0.043, 0.1075);
    addSale("S2", 0.01);
    addLine("S2", 1, "張", 250, 0.02, 0.01);
    addSale("S3", 0.06);
    addLine("S3", 1, "磅", 3, 0.02, 0.06);
    addSale("S4", 7.5);
    addLine("S4", 1, " 張", 300, 0.025, 7.5);
    c().exec(S("INSERT INTO 運送明細 (運送單號, 序, 銷貨單號, 公斤, 金額, 合計) VALUES ('T1', 1, 'S4', 7.5, 3000, 3000)"));
    c().exec(S("DELETE FROM schema_migrations WHERE area = 'sales' AND number = 15"));

    EXPECT_EQ(db::migrate(c()), 1);
    const struct {
        const char* number;
        int seq;
        double line, total;
    } expected[] = {{"S1", 1, 0.043, 0.1505}, {"S1", 2, 0.1075, 0.1505}, {"S2", 1, 0.01, 0.01}, {"S3", 1, 0.06, 0.06}, {"S4", 1, 0.015, 0.015}};
    for (const auto& k : expected) {
        SCOPED_TRACE(std::string(k.number) + " " + std::to_string(k.seq));
        EXPECT_DOUBLE_EQ(scalar("SELECT 噸數 FROM 銷貨明細 WHERE 銷貨單號 = ? AND 序 = ?", {S(k.number), k.seq}), k.line);
        EXPECT_DOUBLE_EQ(scalar("SELECT 總噸數 FROM 銷貨資料 WHERE 銷貨單號 = ?", {S(k.number)}), k.total);
    }
    EXPECT_DOUBLE_EQ(scalar("SELECT 公斤 FROM 運送明細 WHERE 運送單號 = 'T1'"), 7.5);
    EXPECT_DOUBLE_EQ(scalar("SELECT 金額 FROM 運送明細 WHERE 運送單號 = 'T1'"), 3000);
    // Run again, it finds nothing left to change.
    c().exec(S("DELETE FROM schema_migrations WHERE area = 'sales' AND number = 15"));
    EXPECT_EQ(db::migrate(c()), 1);
    EXPECT_DOUBLE_EQ(scalar("SELECT 總噸數 FROM 銷貨資料 WHERE 銷貨單號 = 'S1'"), 0.1505);
}

} // namespace sheet_line_tons_test
