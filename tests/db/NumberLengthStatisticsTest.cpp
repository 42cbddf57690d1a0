// The server's planner must know that the numbers longer than their column's width are few, or it
// reads the number searches' longer numbers by another index across the whole table instead of
// their partial index: every table with such an index keeps statistics of its numbers' lengths,
// and they give the estimate on analysed data.
#include "DbFixture.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class NumberLengthStatisticsTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (c().engine() != db::Engine::Postgres) GTEST_SKIP() << "statistics of expressions are the server's";
    }
};

TEST_F(NumberLengthStatisticsTest, EveryPartialIndexOfLongerNumbersHasTheLengthsCounted)
{
    const db::Rows indexes = c().query(QStringLiteral("SELECT tablename, indexname FROM pg_indexes WHERE indexname LIKE '%\\_長單號' "
                                                      "ORDER BY indexname"));
    ASSERT_GE(indexes.size(), 10u);
    for (const db::Row& i : indexes) {
        const QString table = i.text(0), column = i.text(1).mid(table.size() + 1).chopped(4);
        const db::Rows stats = c().query(QStringLiteral("SELECT 1 FROM pg_statistic_ext s WHERE s.stxrelid = CAST(? AS regclass) "
                                                        "AND lower(?) IN (SELECT replace(e, '\"', '') FROM unnest(pg_get_statisticsobjdef_expressions(s.oid)) e)"),
                                         {table, QStringLiteral("length(%1)").arg(column)});
        EXPECT_EQ(stats.size(), 1u) << i.text(1).toStdString();
    }
}

TEST_F(NumberLengthStatisticsTest, TheLongerNumbersAreEstimatedFewOnAnalysedData)
{
    c().exec(QStringLiteral("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期) SELECT '1130101' || lpad(CAST(i AS TEXT), 3, '0'), '1130101' "
                            "FROM generate_series(1, 900) i"));
    c().execScript(QStringLiteral("ANALYZE 銷貨資料"));
    const db::Rows plan = c().query(QStringLiteral("EXPLAIN (FORMAT JSON) SELECT 銷貨單號 FROM 銷貨資料 WHERE length(銷貨單號) > 10"));
    const QJsonObject top = QJsonDocument::fromJson(plan.front().text(0).toUtf8()).array().at(0).toObject();
    const double estimate = top[QStringLiteral("Plan")].toObject()[QStringLiteral("Plan Rows")].toDouble();
    EXPECT_LE(estimate, 5) << "of 900, none longer than 10";
}

} // namespace
