// Work tables per workstation: each workstation clears and reads only its own rows.
#include "DbFixture.h"
#include "common/core/WorkTable.h"
#include "common/core/globals.h"
#include "db/Table.h"

namespace {

// The key columns hold no session, yet the first test keeps A001/1 for two sessions at once, so
// rows must be told apart by more than 單號 and 序.
const db::Table kPrintRows{"列印測試",
                           {{"單號", db::Kind::Text, 10}, {"序", db::Kind::Integer}, {"說明", db::Kind::Text, 20}},
                           {"單號", "序"},
                           {},
                           true,
                           true};
const db::Table kShared{"共用測試", {{"單號", db::Kind::Text, 10}}};

class WorkTableTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Both tables are really created, so the exception expected for kShared cannot come from a
        // missing table.
        for (const db::Table* t : {&kPrintRows, &kShared})
            for (const QString& stmt : db::tableDdl(*t, c().engine())) c().execScript(stmt);
    }
    // What a print of `session` fills: its rows for one document.
    void print(const QString& session, const QString& number, int rows)
    {
        // The global stays set after the call, so mine() then reads as the workstation that
        // printed last.
        gSessionId = session;
        ClearWorkTable(c(), kPrintRows);
        for (int i = 1; i <= rows; ++i)
            InsertWorkRow(c(), kPrintRows, {{"單號", number}, {"序", i}, {"說明", session}});
    }
    // Rows of the session now in gSessionId, each joined as 單號/序/說明; the session key is bound to
    // the condition's placeholder, and the sort makes the lists comparable.
    QStringList mine()
    {
        QStringList out;
        const db::Rows rows = c().query(
            QStringLiteral("SELECT 單號, 序, 說明 FROM 列印測試 WHERE %1 ORDER BY 單號, 序").arg(WorkRowsCondition()),
            {WorkSessionKey()});
        for (const db::Row& r : rows) out << r.text(0) + QLatin1Char('/') + r.text(1) + QLatin1Char('/') + r.text(2);
        return out;
    }
};

TEST_F(WorkTableTest, TwoWorkstationsPrintingAtOnceKeepTheirOwnRows)
{
    print(QStringLiteral("PC1\\amy"), QStringLiteral("A001"), 3);
    // The same document printed on a second workstation: same keys, its own rows.
    print(QStringLiteral("PC2\\bob"), QStringLiteral("A001"), 2);
    EXPECT_EQ(mine(), QStringList({"A001/1/PC2\\bob", "A001/2/PC2\\bob"}));
    // The first workstation prints again: its old rows go, the second one's stay.
    print(QStringLiteral("PC1\\amy"), QStringLiteral("B002"), 1);
    EXPECT_EQ(mine(), QStringList({"B002/1/PC1\\amy"}));
    gSessionId = QStringLiteral("PC2\\bob");
    EXPECT_EQ(mine(), QStringList({"A001/1/PC2\\bob", "A001/2/PC2\\bob"}));
    // Counted without the session condition: 1 row of PC1 plus 2 of PC2, so PC1's three A001 rows
    // are gone from the table itself.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM 列印測試")).toInt(), 3);
}

TEST_F(WorkTableTest, RefusedWithoutSessionOrOnASharedTable)
{
    gSessionId.clear();
    EXPECT_THROW(ClearWorkTable(c(), kPrintRows), std::logic_error);
    EXPECT_THROW(InsertWorkRow(c(), kPrintRows, {{"單號", QStringLiteral("A")}}), std::logic_error);
    gSessionId = QStringLiteral("PC1\\amy");
    EXPECT_THROW(ClearWorkTable(c(), kShared), std::logic_error);
    // With a valid session, the column name alone causes the refusal; names become part of the SQL
    // text and cannot be bound like values.
    EXPECT_THROW(InsertWorkRow(c(), kPrintRows, {{"單號; DROP TABLE 列印測試", QStringLiteral("A")}}), std::logic_error);
    // Zero rows shows that the refused inserts stored nothing, and that the table still exists.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM 列印測試")).toInt(), 0);
}

} // namespace
