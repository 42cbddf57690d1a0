// The consignment documents of a sales document, found by its number among many made by hand
// (empty 銷貨單號): through the index however the statistics stand, and the same rows as an equality.
#include "SalesTestSupport.h"
#include "support/DocumentEdits.h"
#include "db/Batch.h"

namespace sales_consignment_read_test {

// Both tests need consignment tables crowded with rows of no sale, which this fixture writes
// straight into the tables, past the save.
class SalesConsignmentReadTest : public test::DbTest {
protected:
    // Hand-made documents (empty 銷貨單號; with `edges` some without one) outnumbering those of
    // sales, and with `edges` numbers beside each other.
    void fillDocuments(bool edges)
    {
        for (const char* table : {"寄庫入庫資料", "寄庫出庫資料"}) {
            std::vector<db::Params> rows;
            // With `edges`, rows 0, 50 .. 350 get NULL, so each table holds 8 NULLs and 392 empty
            // strings; without it, 400 empty strings.
            for (int i = 0; i < 400; ++i) rows.push_back({S("H%1").arg(i, 5, 10, QLatin1Char('0')), edges && i % 50 == 0 ? QVariant() : QVariant(S("")), 0});
            int n = 0;
            // One number twice, its own prefix, its neighbour, the same with a leading space, and
            // a single letter: values a range or prefix search could confuse with each other.
            if (edges)
                for (const char* sale : {"1131202001", "1131202001", "113120200", "1131202002", " 1131202001", "A"})
                    rows.push_back({S("S%1").arg(++n), S(sale), n});
            for (const db::Command& insert : db::insertRows(c(), S(table), {S("單號"), S("銷貨單號"), S("銷貨序")}, rows))
                c().exec(insert.sql, insert.params);
        }
    }
};

TEST_F(SalesConsignmentReadTest, TheSaleConditionFindsWhatTheEqualityFinds)
{
    fillDocuments(true);
    // "1131202003" and "a" name no inserted row, while "" must find the 392 empty numbers and
    // leave out the NULLs.
    for (const char* number : {"1131202001", "113120200", "1131202002", "1131202003", "", " 1131202001", "A", "a"}) {
        for (const char* table : {"寄庫入庫資料", "寄庫出庫資料"}) {
            SCOPED_TRACE(std::string(table) + " '" + number + "'");
            auto numbers = [&](const QString& where, const db::Params& params) {
                QStringList out;
                for (const db::Row& r : c().query(S("SELECT 單號 FROM %1 WHERE %2 ORDER BY 單號").arg(S(table), where), params))
                    out << r.text(0);
                return out;
            };
            const QString n = S(number);
            // The condition has two placeholders for the one number, hence {n, n}.
            EXPECT_EQ(numbers(ConsignmentOfSale(), {n, n}), numbers(S("銷貨單號 = ?"), {n}));
        }
    }
}

TEST_F(SalesConsignmentReadTest, ASaleEditedAndDeletedReadsItsConsignmentDocumentsThroughTheIndex)
{
    if (c().engine() != db::Engine::SQLite) GTEST_SKIP() << "the server plans each run for its values";
    st::prepare(c());
    fillDocuments(false);
    const QString number = SaveDocument(c(), SalesDocument(), st::sale("寄入", {{"P01", 2}, {"P02", 1}}));
    // Run after the fill and the sale, so the statistics describe a column where nearly every row
    // has the same empty number.
    c().execScript(S("ANALYZE"));
    QStringList sent;
    db::setStatementLog(c(), [&](const QString& sql) { sent << sql; });
    std::optional<DocumentModel> doc = LoadDocument(c(), SalesDocument(), number);
    ASSERT_TRUE(doc);
    test::SetReams(*doc->line(doc->lines().front().number), 3);
    SaveDocument(c(), SalesDocument(), *doc);
    RemoveDocument(c(), SalesDocument(), number);
    // The log comes off before the loop, because planning on this connection would otherwise
    // append to `sent` while it is being iterated.
    db::setStatementLog(c(), {});
    int reads = 0;
    for (const QString& sql : sent) {
        if (!sql.startsWith(S("SELECT")) || !(sql.contains(S("寄庫入庫資料")) || sql.contains(S("寄庫出庫資料")))) continue;
        ++reads;
        const QString plan = test::QueryPlan(c(), sql, db::Params(size_t(sql.count(QLatin1Char('?')))));   // planned without the values
        EXPECT_FALSE(plan.contains(S("SCAN TABLE 寄庫入庫資料")) || plan.contains(S("SCAN TABLE 寄庫出庫資料")))
            << sql.toStdString() << "\n" << plan.toStdString();
    }
    // Without this the test would pass even if no logged SELECT named either table.
    EXPECT_GT(reads, 0);
}

} // namespace sales_consignment_read_test
