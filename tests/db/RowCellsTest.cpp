// What a row's cells hold, for every column type both engines return: the same values, types and
// nulls whether a result is read whole, through a cursor or among queries sent together.
#include "DbFixture.h"
#include "db/Schema.h"

using test::DbTest;

namespace {

QByteArray allBytes()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i) b.append(char(i));
    return b;
}

// Texts of one length whose first and last characters agree, and that differ only inside.
const QString kLongA = QString(40, QLatin1Char('X')) + QStringLiteral("甲") + QString(40, QLatin1Char('Y'));
const QString kLongB = QString(40, QLatin1Char('X')) + QStringLiteral("乙") + QString(40, QLatin1Char('Y'));

struct Stored {
    QVariant text, integer, real, blob;
};

// Repeated values next to each other and apart, nulls between equal values, empty text beside a
// blank and a null, numbers at the edges of what a double holds exactly; past the sixteenth row
// (a large result's handling) the same kinds again, among texts read before it.
const std::vector<Stored>& storedRows()
{
    static const std::vector<Stored> rows = {
        {QStringLiteral("紙"), qlonglong(0), 0.0, allBytes()},
        {QStringLiteral("紙"), qlonglong(-7), 0.1, QByteArray("")},
        {QVariant(), QVariant(), QVariant(), QVariant()},
        {QStringLiteral(""), qlonglong(9007199254740993LL), 1234.5678, QByteArray("\0\1", 2)},
        {QStringLiteral(" "), qlonglong(1), -0.25, allBytes()},
        {QStringLiteral(""), qlonglong(1), 1e-9, QByteArray("\0\1", 2)},
        {QVariant(), qlonglong(1), 1e300, QVariant()},
        {QStringLiteral("紙"), QVariant(), -0.0, QByteArray("x")},
        {kLongA, qlonglong(-9007199254740993LL), 0.1, QByteArray("x")},
        {kLongB, qlonglong(0), 2.5, QByteArray("y")},
        {kLongA, qlonglong(0), 2.5, QByteArray("y")},
        {QStringLiteral("AB"), qlonglong(42), 1.0 / 3, QByteArray()},
        {QStringLiteral("BA"), qlonglong(42), 1.0 / 3, QByteArray()},
        {QStringLiteral("it's \"quoted\" ? mark\n\t"), qlonglong(42), 7.0, QByteArray("\xff", 1)},
        {QStringLiteral("AB"), qlonglong(42), 1.0 / 3, QByteArray()},
        {kLongB, qlonglong(3), 0.1, QByteArray("y")},
        {QStringLiteral(""), QVariant(), 0.0, QVariant()},
        {QVariant(), qlonglong(3), QVariant(), QByteArray("y")},
        {QStringLiteral("紙"), qlonglong(3), 0.1, QByteArray("x")},
        {kLongB, qlonglong(4), 0.5, QByteArray("x")},
        {kLongA, qlonglong(4), 0.5, QByteArray("x")},
        {kLongA, qlonglong(4), 0.5, QByteArray("x")},
        {QStringLiteral(""), qlonglong(5), QVariant(), QVariant()},
        {QStringLiteral(" "), qlonglong(5), 0.0, QByteArray("")},
        {QVariant(), QVariant(), QVariant(), QVariant()},
        {QStringLiteral(""), qlonglong(5), -0.0, QByteArray("y")},
        {QStringLiteral("BA"), qlonglong(6), 1.0 / 3, QByteArray()},
        {QStringLiteral("AB"), qlonglong(6), 1.0 / 3, QByteArray()},
        {QStringLiteral("紙張"), qlonglong(6), 2.5, QByteArray("x")},
        {QStringLiteral("紙"), qlonglong(6), 2.5, QByteArray("x")},
        {QStringLiteral("it's \"quoted\" ? mark\n\t"), qlonglong(7), 7.0, QByteArray("\xff", 1)},
    };
    return rows;
}

class RowCellsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        c().execScript(db::translateDdl(
            QStringLiteral("CREATE TABLE 型別 (序 INTEGER PRIMARY KEY, 文字 TEXT, 整數 INTEGER, 實數 REALNUM, 資料 BLOB)"), c().engine()));
        db::Transaction tx(c());
        int n = 0;
        for (const Stored& s : storedRows())
            c().exec("INSERT INTO 型別 (序, 文字, 整數, 實數, 資料) VALUES (?, ?, ?, ?, ?)", {++n, s.text, s.integer, s.real, s.blob});
        tx.commit();
    }

    // Every cell as stored: the value, its type, null or not.
    static void expectStored(const db::Row& r, const Stored& s)
    {
        ASSERT_EQ(r.size(), 4);
        EXPECT_EQ(r.isNull(0), s.text.isNull());
        EXPECT_EQ(r.isNull(1), s.integer.isNull());
        EXPECT_EQ(r.isNull(2), s.real.isNull());
        if (s.text.isNull()) {
            EXPECT_FALSE(r[0].isValid());
            EXPECT_EQ(r.text(0), QString());
        } else {
            EXPECT_EQ(r[0].typeId(), QMetaType::QString);
            EXPECT_EQ(r[0].toString(), s.text.toString());
            EXPECT_FALSE(r[0].toString().isNull());
        }
        if (!s.integer.isNull()) {
            EXPECT_EQ(r[1].typeId(), QMetaType::LongLong);
            EXPECT_EQ(r[1].toLongLong(), s.integer.toLongLong());
        }
        if (!s.real.isNull()) {
            EXPECT_EQ(r[2].typeId(), QMetaType::Double);
            EXPECT_EQ(r[2].toDouble(), s.real.toDouble());   // exactly
        }
        // An empty blob reads back empty, as null on one engine and as no bytes on the other.
        if (!s.blob.isNull() && !s.blob.toByteArray().isEmpty()) {
            EXPECT_EQ(r[3].typeId(), QMetaType::QByteArray);
            EXPECT_EQ(r.blob("資料"), s.blob.toByteArray());
        } else {
            EXPECT_TRUE(r.blob("資料").isEmpty());
        }
    }

    static const QString& selectAll()
    {
        static const QString sql = QStringLiteral("SELECT 文字, 整數, 實數, 資料 FROM 型別 ORDER BY 序");
        return sql;
    }
};

TEST_F(RowCellsTest, StoredCellsReadBackAsStored)
{
    const auto& stored = storedRows();
    for (int round = 0; round < 2; ++round) {   // the second read through the kept statement
        const db::Rows rows = c().query(selectAll());
        ASSERT_EQ(size_t(rows.size()), stored.size());
        for (size_t i = 0; i < stored.size(); ++i) {
            SCOPED_TRACE(i + 1);
            expectStored(rows[int(i)], stored[i]);
        }
    }
    // A cell taken from an earlier row and kept stays as it was.
    const QString kept = c().query(selectAll())[8].text(0);
    EXPECT_EQ(kept, kLongA);
}

TEST_F(RowCellsTest, CursorsAndQueriesSentTogetherReadTheSameCells)
{
    const auto& stored = storedRows();
    {
        db::Cursor cur(c(), selectAll());
        size_t i = 0;
        while (cur.next()) {
            SCOPED_TRACE(i + 1);
            ASSERT_LT(i, stored.size());
            expectStored(cur.row(), stored[i++]);
        }
        EXPECT_EQ(i, stored.size());
    }
    {
        // Rows kept as a report keeps them, cell by cell while the cursor reuses its row, stay as read.
        db::Cursor cur(c(), selectAll());
        ASSERT_TRUE(cur.next());
        db::RowsBuilder builder(cur.columns());
        do builder.add(cur.row());
        while (cur.next());
        const db::Rows kept = builder.take();
        ASSERT_EQ(size_t(kept.size()), stored.size());
        for (size_t i = 0; i < stored.size(); ++i) {
            SCOPED_TRACE(i + 1);
            expectStored(kept[int(i)], stored[i]);
        }
    }
    db::Transaction tx(c());
    const std::vector<db::Rows> together = c().queryAll({{selectAll(), {}}, {QStringLiteral("SELECT 文字, 整數, 實數, 資料 FROM 型別 WHERE 序 = ?"), {9}}});
    ASSERT_EQ(together.size(), 2u);
    ASSERT_EQ(size_t(together[0].size()), stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i + 1);
        expectStored(together[0][int(i)], stored[i]);
    }
    ASSERT_EQ(together[1].size(), 1);
    expectStored(together[1][0], stored[8]);
    tx.commit();
}

// What the engines compute: counts, sums, casts, comparisons and literals.
TEST_F(RowCellsTest, ComputedCellsKeepTheirEnginesTypes)
{
    const bool pg = c().engine() == db::Engine::Postgres;
    const db::Rows rows = c().query(QStringLiteral(
        "SELECT COUNT(*), SUM(整數), SUM(實數), MAX(文字), CAST(3 AS SMALLINT), CAST(1234.5678 AS NUMERIC(12, 4)), "
        "CAST(0.5 AS REAL), 1 = 1, 2 = 1, 2.5, 'x', '', NULL, CAST(NULL AS INTEGER) FROM 型別 WHERE 序 <= 6"));
    ASSERT_EQ(rows.size(), 1);
    const db::Row& r = rows[0];
    struct Cell {
        int at;
        QMetaType::Type sqlite, postgres;
        QVariant value;
    } cells[] = {
        {0, QMetaType::LongLong, QMetaType::LongLong, qlonglong(6)},
        // A server sums whole numbers as a numeric.
        {1, QMetaType::LongLong, QMetaType::Double, qlonglong(9007199254740993LL - 7 + 1 + 1)},
        {2, QMetaType::Double, QMetaType::Double, 0.1 + 1234.5678 - 0.25 + 1e-9},
        {3, QMetaType::QString, QMetaType::QString, QStringLiteral("紙")},
        {4, QMetaType::LongLong, QMetaType::LongLong, qlonglong(3)},
        {5, QMetaType::Double, QMetaType::Double, 1234.5678},
        {6, QMetaType::Double, QMetaType::Double, 0.5},
        {7, QMetaType::LongLong, QMetaType::LongLong, qlonglong(1)},
        {8, QMetaType::LongLong, QMetaType::LongLong, qlonglong(0)},
        {9, QMetaType::Double, QMetaType::Double, 2.5},
        {10, QMetaType::QString, QMetaType::QString, QStringLiteral("x")},
        {11, QMetaType::QString, QMetaType::QString, QStringLiteral("")},
    };
    for (const Cell& k : cells) {
        SCOPED_TRACE(k.at);
        EXPECT_EQ(r[k.at].typeId(), pg ? k.postgres : k.sqlite);
        if (k.value.typeId() == QMetaType::QString) EXPECT_EQ(r.text(k.at), k.value.toString());
        else if (k.value.typeId() == QMetaType::Double) EXPECT_DOUBLE_EQ(r.number(k.at), k.value.toDouble());
        else EXPECT_EQ(r[k.at].toLongLong(), k.value.toLongLong());
    }
    EXPECT_FALSE(r[11].toString().isNull());
    EXPECT_TRUE(r.isNull(12));
    EXPECT_TRUE(r.isNull(13));
}

} // namespace
