// The priced lines are read by sale line and, still open, by billing document through the indexes
// that carry those keys, on both engines, with the rows a plain reading gives.
#include "SalesTestSupport.h"
#include "db/Batch.h"
#include "sales/ReceiptDocument.h"
#include "sales/SalesWindowData.h"

namespace {

class BilledLineIndexes : public test::DbTest {
protected:
    // 3000 priced lines of 300 billing documents (3 customers) and 600 sales, all paid but two.
    void SetUp() override
    {
        test::DbTest::SetUp();
        for (const char* code : {"C0", "C1", "C2"})
            c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES (?, ?)"), {S(code), S(code) + S("紙行")});
        c().exec(S("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
                   "INSERT INTO 銷貨出庫資料 (出庫單號, 客戶代號, 請款年月) SELECT 'B' || CAST(1000 + i AS TEXT), 'C' || CAST(i % 3 AS TEXT), '11312' FROM n"));
        c().exec(S("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
                   "INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 令數, 小計, 合計, 已收金額) "
                   "SELECT 'B' || CAST(1000 + i / 10 AS TEXT), i % 10 + 1, 'S' || CAST(1000 + i / 5 AS TEXT), i % 5 + 1, '銷貨', 'P1', 1, 100, 105, "
                   "CASE WHEN i IN (1201, 2412) THEN 5 ELSE 105 END FROM n"));
        c().execScript(S("ANALYZE"));
    }

    // The plan of each statement `read` sends to 銷貨出庫明細.
    QString planOf(const std::function<void()>& read)
    {
        QString plan;
        for (const QString& sql : test::StatementsSent(c(), read))
            if (sql.contains(S("銷貨出庫明細"))) plan += test::QueryPlan(c(), sql, db::Params(size_t(sql.count(QLatin1Char('?'))), S("S1100")));
        return plan;
    }
};

TEST_F(BilledLineIndexes, ASalesLinesPricedLinesAreFoundByItsKey)
{
    SalesDocumentFacts facts;
    const QString plan = planOf([&] { facts = ReadSalesDocumentFacts(c(), S("S1240"), QString()); });
    EXPECT_TRUE(plan.contains(S("銷貨出庫明細_銷貨單號_數量"))) << plan.toStdString();
    EXPECT_TRUE(facts.priced);
    EXPECT_DOUBLE_EQ(facts.received, 4 * 105 + 5);   // line 1201 is sale S1240's second
    EXPECT_EQ(facts.paidLines, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(ReadSalesDocumentFacts(c(), S("S9999"), QString()).priced);
}

TEST_F(BilledLineIndexes, TheCustomersWithOpenLinesProbeEachDocumentsOpenLines)
{
    db::Rows customers;
    const QString plan = planOf([&] { customers = ReadOpenItemsCustomers(c(), QString()); });
    EXPECT_TRUE(plan.contains(S("銷貨出庫明細_未收金額"))) << plan.toStdString();
    // Lines 1201 and 2412: documents B1120 (C0) and B1241 (C1).
    QStringList codes;
    for (const db::Row& r : customers) codes << r.text(0);
    EXPECT_EQ(codes, (QStringList{S("C0"), S("C1")}));
}

} // namespace
