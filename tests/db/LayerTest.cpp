// Rows, cursors and the per-connection statement cache.
#include "DbFixture.h"
#include "DocumentTemplates.h"
#include "db/Batch.h"
#include "db/Schema.h"
#include <QFileInfo>
#include <optional>

using test::DbTest;

namespace {

class LayerTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        c().execScript(db::translateDdl(QStringLiteral("CREATE TABLE 清單 (號 INTEGER PRIMARY KEY, 名 TEXT, 值 REALNUM)"),
                                        c().engine()));
    }
    void fill(int n)
    {
        db::Transaction tx(c());
        for (int i = 1; i <= n; ++i)
            c().exec("INSERT INTO 清單 (號, 名, 值) VALUES (?, ?, ?)", {i, QStringLiteral("名%1").arg(i), i / 4.0});
        tx.commit();
    }
    std::unique_ptr<db::Connection> second() { return db::open(info); }
    // The database after `writes`, which are then rolled back.
    QString dumpAfter(const std::vector<db::Command>& writes)
    {
        db::Transaction tx(c());
        c().execAll(writes);
        const QString out = test::DumpDatabase(c());
        tx.rollback();
        return out;
    }
};

TEST_F(LayerTest, RowsKeptOutliveTheirResult)
{
    fill(3);
    db::Row kept;
    std::vector<db::Row> copies;
    {
        const db::Rows rows = c().query("SELECT 號, 名, 值 FROM 清單 ORDER BY 號");
        kept = rows[1];
        copies.assign(rows.begin(), rows.end());
    }
    EXPECT_EQ(kept.integer("號"), 2);
    EXPECT_EQ(kept.text("名"), "名2");
    EXPECT_EQ(kept.columns(), QStringList({"號", "名", "值"}));
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_DOUBLE_EQ(copies[2].number(2), 0.75);
    EXPECT_EQ(db::Row().size(), 0);
    EXPECT_TRUE(db::Row().columns().isEmpty());
    EXPECT_THROW(kept[3], std::out_of_range);
}

TEST_F(LayerTest, LargeResultsKeepEveryRowInOrder)
{
    fill(5000);
    const db::Rows rows = c().query("SELECT 號, 名, 值 FROM 清單 ORDER BY 號");
    ASSERT_EQ(rows.size(), 5000);
    int i = 0;
    for (const db::Row& r : rows) {
        ++i;
        ASSERT_EQ(r.integer("號"), i);
        ASSERT_EQ(r.text(1), QStringLiteral("名%1").arg(i));
        ASSERT_DOUBLE_EQ(r.number("值"), i / 4.0);
    }
    db::Cursor cur(c(), "SELECT 號, 名 FROM 清單 ORDER BY 號 DESC");
    db::RowsBuilder kept(QStringList{"號", "名"});
    while (cur.next()) kept.add(cur.row());
    const db::Rows back = kept.take();
    ASSERT_EQ(back.size(), 5000);
    EXPECT_EQ(back[0].integer("號"), 5000);
    EXPECT_EQ(back[4999].text("名"), "名1");
    EXPECT_EQ(back[2500].integer("號"), 2500);
    // Rows given as cells, over several chunks; the cells not given are null.
    db::RowsBuilder made(QStringList{"號", "名"});
    for (qlonglong i = 1; i <= 5000; ++i) i % 2 ? made.add({i, QStringLiteral("名%1").arg(i)}) : made.add({i});
    const db::Rows cells = made.take();
    ASSERT_EQ(cells.size(), 5000);
    EXPECT_EQ(cells[4998].text("名"), "名4999");
    EXPECT_TRUE(cells[4999].isNull("名"));
    EXPECT_EQ(cells[4999].integer("號"), 5000);
}

TEST_F(LayerTest, CursorHandsOverEveryRowAndKeptRowsStay)
{
    fill(1000);
    db::Cursor cur(c(), "SELECT 號, 名 FROM 清單 WHERE 號 > ? ORDER BY 號", {qlonglong(10)});
    std::vector<db::Row> kept;
    int n = 0;
    while (cur.next()) {
        ++n;
        EXPECT_EQ(cur.row().integer("號"), 10 + n);
        if (n % 100 == 1) kept.push_back(cur.row());
    }
    EXPECT_EQ(n, 990);
    EXPECT_EQ(cur.columns(), QStringList({"號", "名"}));
    EXPECT_FALSE(cur.next());
    ASSERT_EQ(kept.size(), 10u);
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].integer("號"), qlonglong(11 + 100 * i));
        EXPECT_EQ(kept[i].text("名"), QStringLiteral("名%1").arg(11 + 100 * i));
    }
    db::Cursor none(c(), "SELECT 號, 名 FROM 清單 WHERE 號 < 0");
    EXPECT_FALSE(none.next());
    EXPECT_EQ(none.columns(), QStringList({"號", "名"}));
}

TEST_F(LayerTest, CursorLeftEarlyLeavesTheConnectionUsable)
{
    fill(500);
    {
        db::Cursor cur(c(), "SELECT 號 FROM 清單 ORDER BY 號");
        ASSERT_TRUE(cur.next());
        ASSERT_TRUE(cur.next());
        // The embedded engine runs other statements meanwhile, even the same one; the server's
        // connection is still sending this result and says so.
        if (c().engine() == db::Engine::SQLite) {
            EXPECT_EQ(c().query("SELECT 號 FROM 清單 ORDER BY 號").size(), 500);
            EXPECT_EQ(c().exec("UPDATE 清單 SET 名 = 'x' WHERE 號 = 1"), 1);
        } else {
            EXPECT_THROW(c().query("SELECT 1"), db::Error);
        }
        EXPECT_EQ(cur.row().integer("號"), 2);
    }
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 清單").toLongLong(), 500);
    db::Transaction tx(c());
    c().exec("DELETE FROM 清單 WHERE 號 > 10");
    tx.commit();
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 清單").toLongLong(), 10);
    EXPECT_THROW(db::Cursor(c(), "SELECT nosuch FROM 清單"), db::Error);
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 清單").toLongLong(), 10);
}

TEST_F(LayerTest, CursorKeepsToTheTransactionItRunsIn)
{
    fill(2500);
    // Outside a transaction: every row, and no transaction left behind.
    {
        db::Cursor cur(c(), "SELECT 號 FROM 清單 ORDER BY 號");
        int n = 0;
        while (cur.next()) ASSERT_EQ(cur.row()[0].toLongLong(), ++n);
        EXPECT_EQ(n, 2500);
    }
    EXPECT_FALSE(c().inTransaction());
    // Inside one: the rows it wrote so far are read, and it stays open for its commit.
    {
        db::Transaction tx(c());
        c().exec("DELETE FROM 清單 WHERE 號 > 1200");
        int n = 0;
        {
            db::Cursor cur(c(), "SELECT 號 FROM 清單 ORDER BY 號");
            while (cur.next()) ++n;
        }
        EXPECT_EQ(n, 1200);
        EXPECT_TRUE(c().inTransaction());
        c().exec("DELETE FROM 清單 WHERE 號 > 1000");
        tx.commit();
    }
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 清單").toLongLong(), 1000);
    // A failure far into the rows (an integer overflow at the last one) is raised by next() and
    // leaves the connection free and outside any transaction.
    {
        db::Cursor cur(c(), "SELECT 號, abs(CASE WHEN 號 = 1000 THEN -9223372036854775807 - 1 ELSE 號 END) FROM 清單 ORDER BY 號");
        int n = 0;
        EXPECT_THROW(
            while (cur.next()) ++n, db::Error);
        EXPECT_LT(n, 1000);
    }
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 清單").toLongLong(), 1000);
}

// A long result left after a few rows, again and again: outside a transaction the server stops
// sending it, inside one it is read to its end (stopping it would abort the transaction); either
// way the statements after it see nothing of it.
TEST_F(LayerTest, LongResultsLeftEarlyLeaveTheStatementsAfterThemUntouched)
{
    fill(600);
    const QString pairs = QStringLiteral("SELECT a.號, b.名 FROM 清單 a CROSS JOIN 清單 b ORDER BY a.號, b.號");
    for (int round = 0; round < 20; ++round) {
        {
            db::Cursor cur(c(), pairs);
            ASSERT_TRUE(cur.next());
            EXPECT_EQ(cur.row()[0].toLongLong(), 1);
        }
        EXPECT_EQ(c().scalar("SELECT count(*) FROM 清單 WHERE 號 <= ?", {round + 1}).toLongLong(), round + 1);
    }
    EXPECT_FALSE(c().inTransaction());
    {
        db::Transaction tx(c());
        c().exec("DELETE FROM 清單 WHERE 號 > 500");
        for (int round = 0; round < 3; ++round) {
            db::Cursor cur(c(), pairs);
            ASSERT_TRUE(cur.next());
            ASSERT_TRUE(cur.next());
        }
        EXPECT_TRUE(c().inTransaction());
        c().exec("DELETE FROM 清單 WHERE 號 > 400");
        tx.commit();
    }
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 清單").toLongLong(), 400);
    db::Cursor whole(c(), pairs);
    int n = 0;
    while (whole.next()) ++n;
    EXPECT_EQ(n, 400 * 400);
}

// A list read as the user scrolls (planned for its first rows): every row in order whatever its
// length around the first screenful (the usual one, or a shorter one asked for), inside a
// transaction or not, and the session as it was after.
TEST_F(LayerTest, AFirstRowsCursorReadsEveryRowAndLeavesTheSessionAsItWas)
{
    fill(250);
    auto fraction = [&] { return c().engine() == db::Engine::Postgres ? c().scalar("SHOW cursor_tuple_fraction").toString() : QString(); };
    const QString before = fraction();
    for (const bool inside : {false, true})
        for (const auto& [rows, first] : std::vector<std::pair<int, int>>{
                 {0, 100}, {1, 100}, {99, 100}, {100, 100}, {101, 100}, {250, 100}, {0, 7}, {6, 7}, {7, 7}, {8, 7}, {250, 7}, {1, 1}, {2, 1}}) {
            SCOPED_TRACE(QStringLiteral("%1 rows, %2 first%3").arg(rows).arg(first).arg(inside ? " in a transaction" : "").toStdString());
            std::optional<db::Transaction> tx;
            if (inside) {
                tx.emplace(c());
                c().exec("UPDATE 清單 SET 名 = 名 WHERE 號 = 1");
            }
            {
                db::Cursor cur(c(), "SELECT 號, 名 FROM 清單 WHERE 號 <= ? ORDER BY 號", {rows}, db::Cursor::Plan::FirstRows, first);
                int n = 0;
                while (cur.next()) {
                    ASSERT_EQ(cur.row().integer("號"), ++n);
                    ASSERT_EQ(cur.row().text(1), QStringLiteral("名%1").arg(n));
                }
                EXPECT_EQ(n, rows);
                EXPECT_EQ(cur.columns(), QStringList({"號", "名"}));
                EXPECT_FALSE(cur.next());
            }
            EXPECT_EQ(c().inTransaction(), inside);
            EXPECT_EQ(fraction(), before);
            if (tx) tx->commit();
            EXPECT_FALSE(c().inTransaction());
        }
    // Left after its first rows, failing when declared or in its first rows: the connection is free
    // and outside any transaction.
    {
        db::Cursor cur(c(), "SELECT 號 FROM 清單 ORDER BY 號", {}, db::Cursor::Plan::FirstRows);
        ASSERT_TRUE(cur.next());
    }
    EXPECT_FALSE(c().inTransaction());
    EXPECT_THROW(db::Cursor(c(), "SELECT nosuch FROM 清單", {}, db::Cursor::Plan::FirstRows), db::Error);
    EXPECT_FALSE(c().inTransaction());
    EXPECT_THROW(
        {
            db::Cursor cur(c(), "SELECT 號, abs(CASE WHEN 號 = 50 THEN -9223372036854775807 - 1 ELSE 號 END) FROM 清單 ORDER BY 號", {},
                           db::Cursor::Plan::FirstRows);
            while (cur.next()) {
            }
        },
        db::Error);
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(c().scalar("SELECT count(*) FROM 清單").toLongLong(), 250);
    EXPECT_EQ(fraction(), before);
}

// A first-rows cursor outside a transaction ends its own without waiting for the server's reply:
// a short list costs its one round trip, the transaction is over on the server at once (another
// workstation may lock the table), and whatever the connection does next finds it free.
TEST_F(LayerTest, AFirstRowsCursorEndsItsOwnTransactionWithoutAWait)
{
    if (c().engine() != db::Engine::Postgres) GTEST_SKIP() << "a server's round trips";
    fill(250);
    auto other = second();
    // Whether another connection can take the table whole: not while a transaction that read it is open.
    auto lockable = [&] {
        db::Transaction tx(*other);
        other->execScript("SET LOCAL lock_timeout = '3s'; LOCK TABLE 清單 IN ACCESS EXCLUSIVE MODE");
        tx.commit();
        return true;
    };
    struct Case {
        int rows;         // the list's length
        int read;         // rows read before the cursor is left (-1: to its end)
        quint64 trips;    // round trips, the cursor's end included
        int first = db::Cursor::kFirstRows;   // the rows asked for at once
    };
    const Case cases[] = {{0, -1, 1},     {1, -1, 1},     {99, -1, 1},    {100, -1, 2},   {250, -1, 2},
                          {250, 100, 1},  {250, 3, 1},    {39, -1, 1, 40}, {40, -1, 2, 40}, {250, 40, 1, 40},
                          {250, 41, 2, 40}, {250, -1, 2, 40}};
    // Each case followed by something else the connection does next.
    const std::function<void()> after[] = {
        [&] { EXPECT_FALSE(c().inTransaction()); },
        [&] { EXPECT_EQ(c().scalar("SELECT count(*) FROM 清單").toLongLong(), 250); },
        [&] {
            db::Cursor again(c(), "SELECT 號 FROM 清單 WHERE 號 <= 2 ORDER BY 號", {}, db::Cursor::Plan::FirstRows);
            ASSERT_TRUE(again.next());
            EXPECT_EQ(again.row().integer("號"), 1);
        },
        [&] {
            db::Transaction tx(c());
            c().exec("UPDATE 清單 SET 名 = 名 || '' WHERE 號 = 1");
            EXPECT_TRUE(c().inTransaction());
            tx.commit();
        },
        [&] { c().rollback(); },
    };
    for (const Case& k : cases)
        for (size_t next = 0; next < std::size(after); ++next) {
            SCOPED_TRACE(QStringLiteral("%1 rows, %2 first, %3 read, then #%4").arg(k.rows).arg(k.first).arg(k.read).arg(next).toStdString());
            const db::Traffic before = db::traffic(c());
            {
                db::Cursor cur(c(), "SELECT 號, 名 FROM 清單 WHERE 號 <= ? ORDER BY 號", {k.rows}, db::Cursor::Plan::FirstRows, k.first);
                int n = 0;
                while ((k.read < 0 || n < k.read) && cur.next()) ASSERT_EQ(cur.row().integer("號"), ++n);
                EXPECT_EQ(n, k.read < 0 ? k.rows : k.read);
            }
            EXPECT_EQ(db::traffic(c()).roundTrips - before.roundTrips, k.trips);
            EXPECT_TRUE(lockable());
            after[next]();
            EXPECT_FALSE(c().inTransaction());
        }
    EXPECT_EQ(other->scalar("SELECT count(*) FROM 清單 WHERE 名 = '名1'").toLongLong(), 1);
}

// A statement kept prepared still sees the table as it is now.
TEST_F(LayerTest, KeptStatementsFollowSchemaChanges)
{
    fill(2);
    const QString all = QStringLiteral("SELECT * FROM 清單 WHERE 號 = ?");
    const QString named = QStringLiteral("SELECT 名 FROM 清單 WHERE 號 = ?");
    EXPECT_EQ(c().query(all, {1})[0].size(), 3);
    EXPECT_EQ(c().scalar(named, {1}).toString(), "名1");

    // Changed here.
    c().execScript("ALTER TABLE 清單 ADD COLUMN 備註 TEXT");
    EXPECT_EQ(c().query(all, {1})[0].columns(), QStringList({"號", "名", "值", "備註"}));

    // Changed by another workstation.
    second()->execScript("ALTER TABLE 清單 ADD COLUMN 附註 TEXT");
    EXPECT_EQ(c().query(all, {1})[0].size(), 5);
    db::replaceView(c(), "清單檢視", "SELECT 號 AS 鍵 FROM 清單");
    const QString fromView = QStringLiteral("SELECT 鍵 FROM 清單檢視 ORDER BY 鍵");
    EXPECT_EQ(c().query(fromView)[0][0].toLongLong(), 1);
    db::replaceView(*second(), "清單檢視", "SELECT 名 AS 鍵 FROM 清單");   // the column's type changes
    EXPECT_EQ(c().query(fromView)[0].text(0), "名1");

    // Dropped and made again with other columns.
    c().execScript("DROP VIEW 清單檢視; DROP TABLE 清單");
    EXPECT_THROW(c().scalar(named, {1}), db::Error);
    c().execScript(db::translateDdl(QStringLiteral("CREATE TABLE 清單 (名 TEXT, 號 INTEGER)"), c().engine()));
    c().exec("INSERT INTO 清單 (名, 號) VALUES ('新', 1)");
    EXPECT_EQ(c().scalar(named, {1}).toString(), "新");
    EXPECT_EQ(c().query(all, {1})[0].columns(), QStringList({"名", "號"}));
}

TEST_F(LayerTest, KeptStatementsSurviveRollbacksAndFailures)
{
    const QString insert = QStringLiteral("INSERT INTO 清單 (號, 名) VALUES (?, ?)");
    {
        db::Transaction tx(c());
        c().exec(insert, {1, QString("甲")});
    }   // rolled back
    EXPECT_EQ(c().exec(insert, {1, QString("乙")}), 1);
    try {
        db::Transaction tx(c());
        c().exec(insert, {2, QString("丙")});
        c().exec(insert, {1, QString("重複")});
        FAIL() << "duplicate accepted";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isUniqueViolation());
    }
    EXPECT_EQ(c().exec(insert, {2, QString("丁")}), 1);
    // The same text with values of other types.
    EXPECT_EQ(c().exec(insert, {QString("3"), QVariant()}), 1);
    EXPECT_EQ(c().exec(insert, {4.0, QString("戊")}), 1);
    const db::Rows rows = c().query("SELECT 號, 名 FROM 清單 ORDER BY 號");
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].text(1), "乙");
    EXPECT_EQ(rows[1].text(1), "丁");
    EXPECT_TRUE(rows[2].isNull(1));
    EXPECT_EQ(rows[3].integer("號"), 4);
}

// Statements sent together run in order, each seeing the ones before; the first failure is raised,
// nothing after it is done, and the connection goes on serving.
TEST_F(LayerTest, StatementsSentTogetherRunInOrderAndStopAtAFailure)
{
    const QString insert = QStringLiteral("INSERT INTO 清單 (號, 名, 值) VALUES (?, ?, ?)");
    const QString add = QStringLiteral("UPDATE 清單 SET 值 = 值 + ? WHERE 號 = ?");
    std::vector<db::Command> commands;
    for (int i = 1; i <= 150; ++i) commands.push_back({insert, {i, QStringLiteral("名%1").arg(i), QVariant()}});
    for (int i = 1; i <= 150; ++i) commands.push_back({QStringLiteral("UPDATE 清單 SET 值 = ? WHERE 號 = ?"), {i * 1.5, i}});
    commands.push_back({add, {1.0, 150}});
    {
        db::Transaction tx(c());
        c().execAll(commands);
        tx.commit();
    }
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 清單").toLongLong(), 150);
    EXPECT_DOUBLE_EQ(c().scalar("SELECT 值 FROM 清單 WHERE 號 = 150").toDouble(), 226.0);
    EXPECT_TRUE(c().query("SELECT 名 FROM 清單 WHERE 號 = 7")[0].text(0) == "名7");

    const std::vector<db::Command> failing{{add, {1.0, 1}}, {insert, {2, QString("重複"), 0.0}}, {add, {100.0, 3}}};
    for (bool inTransaction : {true, false}) {
        try {
            std::optional<db::Transaction> tx;
            if (inTransaction) tx.emplace(c());
            c().execAll(failing);
            FAIL() << "duplicate accepted";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.isUniqueViolation()) << e.message().toStdString();
            EXPECT_TRUE(e.sql() == insert);
        }
        EXPECT_FALSE(c().inTransaction());
        // Rolled back with its transaction; done on its own without one; never the one after the failure.
        EXPECT_DOUBLE_EQ(c().scalar("SELECT 值 FROM 清單 WHERE 號 = 1").toDouble(), inTransaction ? 1.5 : 2.5);
        EXPECT_DOUBLE_EQ(c().scalar("SELECT 值 FROM 清單 WHERE 號 = 3").toDouble(), 4.5);
    }
    db::Transaction tx(c());
    c().execAll({{add, {1.0, 4}}, {add, {1.0, 4}}});
    tx.commit();
    EXPECT_DOUBLE_EQ(c().scalar("SELECT 值 FROM 清單 WHERE 號 = 4").toDouble(), 8.0);
}

// Queries sent together give each its own rows, in order, with the statement's column names and
// types (more than one batch of them); the first failure is raised and the transaction stays usable
// for the rollback.
TEST_F(LayerTest, QueriesSentTogetherGiveTheirRowsInOrder)
{
    fill(150);
    const QString one = QStringLiteral("SELECT 號, 名 AS 名稱, 值 FROM 清單 WHERE 號 = ?");
    const QString range = QStringLiteral("SELECT 號 FROM 清單 WHERE 號 BETWEEN ? AND ? ORDER BY 號 DESC");
    std::vector<db::Command> queries;
    for (int i = 1; i <= 149; ++i) queries.push_back({one, {i}});
    queries.push_back({range, {148, 151}});
    queries.push_back({one, {999}});
    for (bool inTransaction : {true, false}) {
        std::optional<db::Transaction> tx;
        if (inTransaction) tx.emplace(c());
        const std::vector<db::Rows> got = c().queryAll(queries);
        ASSERT_EQ(got.size(), queries.size());
        for (int i = 1; i <= 149; ++i) {
            ASSERT_EQ(got[size_t(i - 1)].size(), 1);
            const db::Row& r = got[size_t(i - 1)][0];
            EXPECT_EQ(r.columns(), QStringList({"號", "名稱", "值"}));
            EXPECT_EQ(r.integer("號"), i);
            EXPECT_EQ(r.text("名稱"), QStringLiteral("名%1").arg(i));
            EXPECT_DOUBLE_EQ(r.number("值"), i / 4.0);
        }
        ASSERT_EQ(got[149].size(), 3);
        EXPECT_EQ(got[149][0].number(0), 150);
        EXPECT_EQ(got[149][2].number(0), 148);
        EXPECT_TRUE(got[150].empty());
    }
    EXPECT_FALSE(c().inTransaction());

    {
        db::Transaction tx(c());
        c().exec("UPDATE 清單 SET 值 = 0 WHERE 號 = 1");
        try {
            c().queryAll({{one, {1}}, {QStringLiteral("SELECT 號 FROM 無此表 WHERE 號 = ?"), {1}}, {one, {2}}});
            FAIL() << "a query of a missing table answered";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.sql().contains(QStringLiteral("無此表")));
        }
        tx.rollback();
    }
    EXPECT_DOUBLE_EQ(c().scalar("SELECT 值 FROM 清單 WHERE 號 = 1").toDouble(), 0.25);
    EXPECT_EQ(c().query(one, {2})[0].text(1), "名2");
}

// Reads sent together outside a transaction: one round trip on a server once prepared; a failure
// among them is raised and leaves no transaction open, the connection usable and what was written
// before them in place.
TEST_F(LayerTest, ReadsOutsideATransactionGoTogether)
{
    fill(5);
    const QString one = QStringLiteral("SELECT 號, 名 AS 名稱, 值 FROM 清單 WHERE 號 = ?");
    const QString range = QStringLiteral("SELECT 號 FROM 清單 WHERE 號 BETWEEN ? AND ? ORDER BY 號 DESC");
    const std::vector<db::Command> reads{{one, {2}},
                                         {range, {3, 9}},
                                         {one, {99}},
                                         {QStringLiteral("  select COUNT(*) FROM 清單"), {}},
                                         {QStringLiteral("SELECT * FROM 清單 WHERE 號 = ?"), {4}}};
    c().queryAll(reads);   // prepared
    const db::Traffic before = db::traffic(c());
    const std::vector<db::Rows> got = c().queryAll(reads);
    if (c().engine() == db::Engine::Postgres) EXPECT_EQ(db::traffic(c()).roundTrips - before.roundTrips, 1u);
    EXPECT_EQ(db::traffic(c()).statements - before.statements, reads.size());
    ASSERT_EQ(got.size(), reads.size());
    ASSERT_EQ(got[0].size(), 1);
    EXPECT_EQ(got[0][0].text(QStringLiteral("名稱")), QStringLiteral("名2"));
    ASSERT_EQ(got[1].size(), 3);
    EXPECT_EQ(got[1][0].number(0), 5);
    EXPECT_TRUE(got[2].empty());
    EXPECT_EQ(got[3][0].number(0), 5);
    ASSERT_EQ(got[4].size(), 1);
    EXPECT_EQ(got[4][0].text(QStringLiteral("名")), QStringLiteral("名4"));
    EXPECT_DOUBLE_EQ(got[4][0].number(QStringLiteral("值")), 1.0);
    EXPECT_FALSE(c().inTransaction());

    // A table that gained a column is read whole by the next SELECT * sent with others.
    c().execScript(QStringLiteral("ALTER TABLE 清單 ADD COLUMN 註 TEXT"));
    c().exec(QStringLiteral("UPDATE 清單 SET 註 = '新' WHERE 號 = 4"));
    EXPECT_EQ(c().queryAll(reads)[4][0].text(QStringLiteral("註")), QStringLiteral("新"));

    c().exec(QStringLiteral("UPDATE 清單 SET 值 = 7 WHERE 號 = 1"));
    try {
        c().queryAll({{one, {1}}, {QStringLiteral("SELECT 號 FROM 無此表 WHERE 號 = ?"), {1}}, {one, {2}}});
        FAIL() << "a query of a missing table answered";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.sql().contains(QStringLiteral("無此表")));
    }
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(c().queryAll(reads)[0][0].text(QStringLiteral("名稱")), QStringLiteral("名2"));
    c().exec(QStringLiteral("UPDATE 清單 SET 值 = 8 WHERE 號 = 2"));
    const db::Rows seen = second()->query(QStringLiteral("SELECT 值 FROM 清單 WHERE 號 IN (1, 2) ORDER BY 號"));
    ASSERT_EQ(seen.size(), 2);
    EXPECT_DOUBLE_EQ(seen[0].number(0), 7);
    EXPECT_DOUBLE_EQ(seen[1].number(0), 8);
}

// The commit that fills the embedded engine's log does not copy it into the database file: that
// waits until the program is idle; nothing committed is missing meanwhile.
TEST_F(LayerTest, TheLogGoesIntoTheDatabaseFileWhenIdleNotInsideTheCommit)
{
    if (c().engine() != db::Engine::SQLite) GTEST_SKIP() << "the embedded engine's log";
    QCoreApplication::processEvents();
    const qint64 before = QFileInfo(info.path).size();
    {
        db::Transaction tx(c());
        for (int i = 1; i <= 3000; ++i) c().exec("INSERT INTO 清單 (號, 名, 值) VALUES (?, ?, ?)", {i, QString(2000, QLatin1Char('x')), i});
        tx.commit();
    }
    EXPECT_EQ(QFileInfo(info.path).size(), before);
    EXPECT_EQ(second()->scalar("SELECT SUM(值) FROM 清單").toLongLong(), 3000 * 3001 / 2);
    QCoreApplication::processEvents();
    EXPECT_GT(QFileInfo(info.path).size(), before + 4000000);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 清單").toLongLong(), 3000);
}

// A bulk write's log, past the pages a commit checkpoints at once, also waits for the thread's idle
// point; a second write before it does not let the log grow further.
TEST_F(LayerTest, ABulkWritesLogWaitsForIdleButALogStillGrowingIsCheckpointedAtOnce)
{
    if (c().engine() != db::Engine::SQLite) GTEST_SKIP() << "the embedded engine's log";
    QCoreApplication::processEvents();
    const QString wal = info.path + QStringLiteral("-wal");
    auto bulk = [&](int from) {
        db::Transaction tx(c());
        for (int i = from; i < from + 6000; ++i) c().exec("INSERT INTO 清單 (號, 名, 值) VALUES (?, ?, ?)", {i, QString(2000, QLatin1Char('x')), i});
        tx.commit();
    };
    const qint64 before = QFileInfo(info.path).size();
    bulk(1);
    EXPECT_EQ(QFileInfo(info.path).size(), before) << "checkpointed inside the commit";
    const qint64 logged = QFileInfo(wal).size();
    EXPECT_GT(logged, 10000 * 1024);
    bulk(6001);   // no idle point between the two
    EXPECT_GT(QFileInfo(info.path).size(), before + 20000000) << "the growing log was not checkpointed at once";
    EXPECT_EQ(second()->scalar("SELECT COUNT(*) FROM 清單 WHERE 號 >= 1").toLongLong(), 12000);
    QCoreApplication::processEvents();
    EXPECT_EQ(c().scalar("SELECT SUM(值) FROM 清單 WHERE 號 >= 1").toLongLong(), qint64(12000) * 12001 / 2);
}

TEST_F(LayerTest, ManyDistinctStatementsStayCorrect)
{
    fill(5);
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(c().scalar(QStringLiteral("SELECT 號 + %1 FROM 清單 WHERE 號 = ?").arg(i), {1 + i % 5}).toLongLong(),
                      1 + i % 5 + i);
}

// Rows written together land each in its own place: an INSERT takes many rows, a group whose
// numbers are all null among them; an UPDATE finds each row by its keys; each statement is counted
// once.
TEST_F(LayerTest, RowsWrittenInGroupsLandEachInItsPlace)
{
    auto product = [](int i) { return QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')); };
    auto warehouse = [](int i) { return QStringLiteral("倉%1").arg(i % 3); };
    std::vector<db::Params> rows, changes;
    for (int i = 0; i < 45; ++i) rows.push_back({warehouse(i), i < 40 ? QVariant(i * 0.5) : QVariant(), product(i)});
    for (int i = 0; i < 45; i += 2) changes.push_back({i >= 30 ? QVariant() : QVariant(100.0 + i), product(i), warehouse(i)});
    const std::vector<db::Command> inserts =
        db::insertRows(c(), "紙品倉別", {"倉別", "庫存數量", "紙品代號"}, rows);
    const std::vector<db::Command> updates = db::updateRows("紙品倉別", {"庫存數量"}, {"紙品代號", "倉別"}, changes);
    const bool server = c().engine() == db::Engine::Postgres;
    EXPECT_EQ(inserts.size(), 4u);   // 32, 8, 4 and 1 rows
    EXPECT_EQ(updates.size(), 23u);   // a statement a row
    const quint64 before = db::traffic(c()).statements;
    db::Transaction tx(c());
    c().execAll(inserts);
    c().execAll(updates);
    // and the begin: a server takes its lock in a statement of its own
    EXPECT_EQ(db::traffic(c()).statements - before, inserts.size() + updates.size() + (server ? 2 : 1));
    tx.commit();
    const db::Rows stored = c().query("SELECT 紙品代號, 倉別, 庫存數量 FROM 紙品倉別 ORDER BY 紙品代號");
    ASSERT_EQ(stored.size(), 45);
    for (int i = 0; i < 45; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(stored[i].text(0) == product(i) && stored[i].text(1) == warehouse(i));
        const QVariant want = i % 2 == 0 ? (i >= 30 ? QVariant() : QVariant(100.0 + i)) : (i < 40 ? QVariant(i * 0.5) : QVariant());
        EXPECT_EQ(stored[i].isNull(2), want.isNull());
        if (!want.isNull()) EXPECT_DOUBLE_EQ(stored[i].number(2), want.toDouble());
    }
    // Amounts added to what the rows hold, a null counting as 0.
    std::vector<db::Params> added;
    for (int i : {0, 1, 44}) added.push_back({2.5, product(i), warehouse(i)});
    db::Transaction add(c());
    c().execAll(db::updateRows("紙品倉別", {"庫存數量"}, {"紙品代號", "倉別"}, added, db::Setting::Added));
    add.commit();
    EXPECT_DOUBLE_EQ(c().scalar("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = ?", {product(0)}).toDouble(), 102.5);
    EXPECT_DOUBLE_EQ(c().scalar("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = ?", {product(1)}).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(c().scalar("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = ?", {product(44)}).toDouble(), 2.5);
}

// Rows inserted together leave what inserting them one by one leaves, the triggers' sums with them:
// numbers and texts null or empty, rows of one account and month that its monthly sum adds up, two
// vouchers, more rows than one statement takes; a key given twice among them is refused.
TEST_F(LayerTest, RowsInsertedTogetherLeaveWhatInsertingThemOneByOneLeaves)
{
    c().exec("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號) VALUES ('V1', '1131205', 'A'), ('V2', '1131106', 'B')");
    const QStringList columns{"ID", "NO", "借方代號", "借方金額", "說明", "貸方代號", "貸方金額"};
    std::vector<db::Params> rows;
    for (int i = 1; i <= 45; ++i) {
        const QVariant amount = i % 7 == 0 ? QVariant() : QVariant(i * 10.0 + 0.25);
        const QVariant text = i % 6 == 0 ? QVariant(QString()) : i % 9 == 0 ? QVariant() : QVariant(QStringLiteral("說明%1").arg(i));
        rows.push_back({i % 3 ? QStringLiteral("V1") : QStringLiteral("V2"), i, QStringLiteral("11%1").arg(i % 4), amount, text,
                        i % 5 ? QVariant(QStringLiteral("41%1").arg(i % 2)) : QVariant(QString()), i % 4 ? QVariant(i * 1.5) : QVariant()});
    }
    auto dumpAfter = [&](bool oneByOne) {
        db::Transaction tx(c());
        if (oneByOne)
            for (const db::Params& r : rows) c().execAll(db::insertRows(c(), "轉帳傳票作業明細", columns, {r}));
        else
            c().execAll(db::insertRows(c(), "轉帳傳票作業明細", columns, rows));
        const QString out = test::DumpDatabase(c());
        tx.rollback();
        return out;
    };
    const QString oneByOne = dumpAfter(true);
    EXPECT_EQ(dumpAfter(false), oneByOne);
    EXPECT_TRUE(oneByOne.contains(QStringLiteral("說明44"))) << "every row written";
    EXPECT_EQ(db::insertRows(c(), "轉帳傳票作業明細", columns, rows).size(), 4u);   // 32, 8, 4 and 1 rows
    // A table without triggers: the embedded engine writes it faster a row a statement.
    std::vector<db::Params> plain;
    for (int i = 1; i <= 45; ++i) plain.push_back({i, QStringLiteral("名%1").arg(i), i / 4.0});
    EXPECT_EQ(db::insertRows(c(), "清單", {"號", "名", "值"}, plain).size(), c().engine() == db::Engine::Postgres ? 4u : 45u);

    // Row 40 given twice, inside a group of many rows.
    std::vector<db::Params> twice(rows.begin(), rows.begin() + 33);
    twice.push_back(rows[39]);
    twice.insert(twice.end(), rows.begin() + 39, rows.end());
    db::Transaction tx(c());
    try {
        c().execAll(db::insertRows(c(), "轉帳傳票作業明細", columns, twice));
        ADD_FAILURE() << "a key given twice was written";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isUniqueViolation()) << e.message().toStdString();
    }
}

// Rows updated together (many a statement on a server, or all in one) leave what updating them one
// by one leaves: texts, numbers and nulls of every kind of column, empty texts, texts an array literal
// must quote (quotes, backslashes, braces, commas, "NULL", spaces), keys not stored, a key given twice
// (its last values), a condition that leaves some rows alone, more rows than one statement takes.
TEST_F(LayerTest, RowsUpdatedTogetherLeaveWhatUpdatingThemOneByOneLeaves)
{
    c().exec("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號) VALUES ('V1', '1131205', 'A'), ('V2', '1131206', 'B'), ('V\"{,}\\3', '1131207', 'C')");
    std::vector<db::Params> stored;
    for (int i = 1; i <= 45; ++i)
        stored.push_back({QStringLiteral("11%1").arg(i % 4), i * 10.0, i % 5 == 0 ? QVariant() : QVariant(QStringLiteral("說明%1").arg(i)),
                          i % 2 ? QStringLiteral("V1") : QStringLiteral("V2"), i});
    stored.push_back({QStringLiteral("113"), 1.0, QStringLiteral("怪鍵"), QStringLiteral("V\"{,}\\3"), 1});
    c().execAll(db::insertRows(c(), "轉帳傳票作業明細", {"借方代號", "借方金額", "說明", "ID", "NO"}, stored));
    std::vector<db::Params> changes;
    const QStringList quoted{QStringLiteral("a\"b"), QStringLiteral("c\\d"), QStringLiteral("{e,f}"), QStringLiteral("NULL"), QStringLiteral(" g "),
                             QStringLiteral("\\\"")};
    int odd = 0;
    for (int i = 1; i <= 44; ++i) {
        const QVariant amount = i % 7 == 0 ? QVariant() : QVariant(i * 10.0 + 0.5);
        const QVariant text = i % 6 == 0 ? QVariant(QString())
                              : i % 9 == 0 ? QVariant()
                              : i % 4 == 0 ? QVariant(quoted[odd++ % quoted.size()])
                                           : QVariant(QStringLiteral("改%1").arg(i));
        changes.push_back({amount, text, i % 8 == 0 ? QVariant() : QVariant(QStringLiteral("41%1").arg(i % 3)),
                           i % 2 ? QStringLiteral("V1") : QStringLiteral("V2"), i});
    }
    changes.push_back({1.0, QStringLiteral("無此列"), QStringLiteral("4101"), QStringLiteral("V9"), 1});   // no such row
    changes.push_back({2.0, QStringLiteral("再一次"), QStringLiteral("4102"), QStringLiteral("V1"), 3});    // row 3 again: these values
    changes.push_back({3.0, QStringLiteral("空鍵"), QStringLiteral("4103"), QVariant(), 4});                // a null key finds nothing
    changes.push_back({4.0, QStringLiteral("怪鍵改"), QStringLiteral("4104"), QStringLiteral("V\"{,}\\3"), 1});   // a key an array must quote
    const QStringList sets{"借方金額", "說明", "貸方代號"}, keys{"ID", "NO"};
    const QString where = QStringLiteral("轉帳傳票作業明細.借方代號 <> ?");
    // Only on rows whose account is not 112.
    const QString oneByOne = dumpAfter(db::updateRows(db::Engine::SQLite, "轉帳傳票作業明細", sets, keys, changes, where, {QStringLiteral("112")}));
    EXPECT_EQ(dumpAfter(db::updateRows(c().engine(), "轉帳傳票作業明細", sets, keys, changes, where, {QStringLiteral("112")})), oneByOne);
    EXPECT_TRUE(oneByOne.contains(QStringLiteral("再一次"))) << "the key given twice takes its last values";
    EXPECT_FALSE(oneByOne.contains(QStringLiteral("改3|"))) << "the key given twice takes its last values";
    EXPECT_TRUE(oneByOne.contains(QStringLiteral("說明2|"))) << "the condition left the row alone";
    if (c().engine() == db::Engine::Postgres)
        EXPECT_EQ(db::updateRows(c().engine(), "轉帳傳票作業明細", sets, keys, changes, where, {QStringLiteral("112")}).size(), 5u);   // 32, 8, 4, 2 and 1 rows

    // All at once (no condition). A whole-number key given as a fraction, which the column's cast
    // rounds and an array would refuse: those rows go as updateRows sends them.
    const QString allOneByOne = dumpAfter(db::updateRows(db::Engine::SQLite, "轉帳傳票作業明細", sets, keys, changes));
    EXPECT_TRUE(allOneByOne.contains(QStringLiteral("怪鍵改"))) << "the key an array must quote was found";
    for (const QString& text : quoted) EXPECT_TRUE(allOneByOne.contains(text)) << text.toStdString();
    EXPECT_EQ(dumpAfter(db::updateRowsAtOnce(c(), "轉帳傳票作業明細", sets, keys, changes)), allOneByOne);
    std::vector<db::Params> fraction = changes;
    fraction.push_back({5.0, QStringLiteral("分數鍵"), QStringLiteral("4105"), QStringLiteral("V2"), 2.4});   // NO 2
    EXPECT_EQ(dumpAfter(db::updateRowsAtOnce(c(), "轉帳傳票作業明細", sets, keys, fraction)),
              dumpAfter(db::updateRows(c().engine(), "轉帳傳票作業明細", sets, keys, fraction)));
    if (c().engine() == db::Engine::Postgres) {
        EXPECT_EQ(db::updateRowsAtOnce(c(), "轉帳傳票作業明細", sets, keys, changes).size(), 1u);
        EXPECT_GT(db::updateRowsAtOnce(c(), "轉帳傳票作業明細", sets, keys, fraction).size(), 1u);
    }
}

// Voucher lines rewritten together (on the embedded engine many a statement, the table having
// triggers) leave the lines and the monthly account totals the triggers keep as writing them one
// by one does: amounts alone changed, an account changed, amounts made null, unchanged rows, a key
// given twice, a key not stored, more rows than one statement's bound values take.
TEST_F(LayerTest, VoucherLinesRewrittenTogetherKeepTheTotalsTheirTriggersKeep)
{
    const QStringList sets{"借方代號", "借方科目", "借方金額", "借方單號", "說明", "貸方代號", "貸方科目", "貸方金額", "貸方單號", "貸方說明"};
    const QStringList keys{"ID", "NO"};
    std::vector<db::Params> heads, stored, changes;
    for (int v = 1; v <= 60; ++v) {
        const QString id = QStringLiteral("1130%1").arg(v, 3, 10, QLatin1Char('0'));
        heads.push_back({id, QStringLiteral("11301%1").arg(v % 28 + 1, 2, 10, QLatin1Char('0')), QStringLiteral("銷貨%1").arg(v)});
        for (int no = 1; no <= 2; ++no) {
            const double amount = v * 100.0 + no;
            const QVariant none;
            const QString text = QStringLiteral("%1,客戶%2").arg(v).arg(no);
            stored.push_back(no == 1 ? db::Params{"1201", "應收帳款", amount, "銷貨", text, "4101", "銷貨收入", amount - 5, "銷貨", text, id, no}
                                     : db::Params{none, none, none, none, none, "2301", "銷項稅額", 5.0, "銷貨", text, id, no});
            db::Params changed = stored.back();
            if (v % 5 == 0) continue;   // left as it is
            if (no == 1) changed[2] = amount + 0.5;
            changed[7] = v % 7 == 0 ? QVariant() : QVariant(changed[7].toDouble() + 1);
            if (v % 9 == 0) changed[5] = QStringLiteral("4102");   // another account
            changes.push_back(changed);
        }
    }
    changes.push_back({"1201", "應收帳款", 1.0, "銷貨", "無此列", "4101", "銷貨收入", 1.0, "銷貨", "無此列", "1139999", 1});   // no such line
    db::Params again = changes.front();
    again[2] = 777.0;
    again[7] = 770.0;
    changes.push_back(again);   // the first line again: these values
    c().execAll(db::insertRows(c(), "轉帳傳票作業", {"ID", "DATE", "單號"}, heads));
    c().execAll(db::insertRows(c(), "轉帳傳票作業明細", sets + keys, stored));
    const QString oneByOne = dumpAfter(db::updateRows(db::Engine::SQLite, "轉帳傳票作業明細", sets, keys, changes));
    ASSERT_TRUE(oneByOne.contains(QStringLiteral("777"))) << "the key given twice takes its last values";
    ASSERT_NE(oneByOne, test::DumpDatabase(c()));
    const std::vector<db::Command> together = db::updateRowsAtOnce(c(), "轉帳傳票作業明細", sets, keys, changes);
    EXPECT_EQ(dumpAfter(together), oneByOne);
    if (c().engine() == db::Engine::Postgres) EXPECT_EQ(together.size(), 1u);
    else EXPECT_EQ(together.size(), 3u);   // 97 rows: 64, 32 and 1
}

// Keys sent at once (one bound array on a server) find what keys sent a few hundred a statement
// find: texts an array literal must quote, an empty text, keys not stored, a key given twice, values
// bound before and after the keys, more keys than one statement of marks takes; a write as well.
TEST_F(LayerTest, KeysSentAtOnceFindWhatKeysSentInBatchesFind)
{
    QStringList stored{QStringLiteral("a\"b"), QStringLiteral("c\\d"), QStringLiteral("{e,f}"), QStringLiteral("NULL"), QStringLiteral(" g "), QString()};
    for (int i = 0; i < 450; ++i) stored << QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0'));
    std::vector<db::Params> rows;
    for (int i = 0; i < int(stored.size()); ++i) rows.push_back({stored[i], QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("單%1").arg(i)});
    c().execAll(db::insertRows(c(), "轉帳傳票作業", {"ID", "DATE", "單號"}, rows));
    QStringList keys = stored;
    keys << QStringLiteral("無此號") << QStringLiteral("k008");
    keys.insert(3, QStringLiteral("K007"));   // twice among the first 400
    const QString read = QStringLiteral("SELECT ID, 單號 FROM 轉帳傳票作業 WHERE DATE >= ? AND ID IN (%1) AND DATE < ? ORDER BY ID");
    auto texts = [](const auto& got) {
        QStringList out;
        for (const db::Row& r : got) out << r.text(0) + QLatin1Char('|') + r.text(1);
        out.sort();   // each batch is in order by itself
        return out;
    };
    const db::Params from{QStringLiteral("0001")}, to{QStringLiteral("0440")};
    const QStringList inBatches = texts(db::queryIn(c(), read, keys, from, to));
    EXPECT_EQ(inBatches.size(), 439);   // rows 1 to 439: the empty text (row 5) among them, K007 once
    EXPECT_TRUE(inBatches.contains(QStringLiteral("|單5")));
    EXPECT_EQ(texts(db::queryInAtOnce(c(), read, keys, from, to)), inBatches);
    EXPECT_EQ(db::commandsInAtOnce(c().engine(), read, keys, from, to).size(), c().engine() == db::Engine::Postgres ? 1u : 2u);
    EXPECT_TRUE(db::queryInAtOnce(c(), read, {}, from, to).empty());

    db::Transaction tx(c());
    c().execAll(db::commandsInAtOnce(c().engine(), QStringLiteral("DELETE FROM 轉帳傳票作業 WHERE ID IN (%1) AND DATE <> ?"), keys, {}, {QStringLiteral("0003")}));
    EXPECT_EQ(texts(c().query(QStringLiteral("SELECT ID, 單號 FROM 轉帳傳票作業"))), QStringList{QStringLiteral("NULL|單3")});
    tx.rollback();
    EXPECT_THROW(db::commandsInAtOnce(db::Engine::Postgres, QStringLiteral("SELECT ID FROM 轉帳傳票作業 WHERE ID NOT IN (%1)"), keys), std::logic_error);
}

// A write planned for its values at every run changes what the same write kept prepared changes,
// gives its count, and on a server is never kept prepared, however often it runs.
TEST_F(LayerTest, WritesPlannedEachRunAreNeverKeptPrepared)
{
    fill(20);
    c().execScript(db::translateDdl(QStringLiteral("CREATE TABLE 清單二 (號 INTEGER, 名 TEXT, 值 REALNUM)"), c().engine()));
    const QString sql = QStringLiteral("INSERT INTO 清單二 (號, 名, 值) SELECT 號, 名, 值 FROM 清單 WHERE 值 >= ? /* planned each run */");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(c().execPlannedEachRun(sql, {2}), 13);
    EXPECT_EQ(c().execPlannedEachRun(sql, {1e9}), 0);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM 清單二 WHERE 值 >= 2")).toInt(), 8 * 13);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT SUM(號) FROM 清單二")).toLongLong(), c().scalar(QStringLiteral("SELECT SUM(號) * 8 FROM 清單 WHERE 值 >= 2")).toLongLong());
    EXPECT_THROW(c().execPlannedEachRun(QStringLiteral("INSERT INTO 沒有這個表 (號) VALUES (?)"), {1}), db::Error);
    if (c().engine() == db::Engine::Postgres)
        EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE '%planned ' || 'each run%'")).toInt(), 0);
}

// Writes held back go with the next statement of their transaction: the next read sees them, the
// commit keeps them, a rollback drops them; a failure among them is raised by the statement they went
// with and nothing of the transaction stays. On a server a save of reads and held-back writes costs a
// round trip per read and one for the commit, the begin riding with the first read.
TEST_F(LayerTest, SavepointsGoWithTheStatementsAroundThem)
{
    const QString insert = QStringLiteral("INSERT INTO 清單 (號, 名, 值) VALUES (?, ?, ?)");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM 清單");
    {
        db::Transaction warm(c());
        db::execLater(c(), {{insert, {1, QString("甲"), 1.0}}});
        c().query(count);
    }
    const db::Traffic before = db::traffic(c());
    {
        db::Transaction tx(c());
        db::execLater(c(), {{insert, {1, QString("甲"), 1.0}}, {QStringLiteral("SAVEPOINT 試"), {}}, {insert, {2, QString("乙"), 2.0}}});
        EXPECT_EQ(c().query(count)[0].number(0), 2);
        c().execAll({{QStringLiteral("ROLLBACK TO SAVEPOINT 試"), {}}, {QStringLiteral("RELEASE SAVEPOINT 試"), {}}});
        EXPECT_EQ(c().query(count)[0].number(0), 1);
        tx.commit();
    }
    // The held-back writes and the savepoint with the first read, the rollback to it, the second
    // read, the commit.
    if (c().engine() == db::Engine::Postgres) EXPECT_EQ(db::traffic(c()).roundTrips - before.roundTrips, 4u);
    const db::Rows stored = second()->query(QStringLiteral("SELECT 號 FROM 清單 ORDER BY 號"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].number(0), 1);
}

TEST_F(LayerTest, WritesHeldBackGoWithTheNextStatement)
{
    const QString insert = QStringLiteral("INSERT INTO 清單 (號, 名, 值) VALUES (?, ?, ?)");
    const QString count = QStringLiteral("SELECT COUNT(*), SUM(值) FROM 清單");
    const QString update = QStringLiteral("UPDATE 清單 SET 值 = ? WHERE 號 = ?");
    const bool server = c().engine() == db::Engine::Postgres;
    {
        // The statements prepared first (a preparation is a round trip of its own), then rolled back.
        db::Transaction warm(c());
        db::execLater(c(), {{insert, {1, QString("甲"), 1.0}}, {update, {5.0, 1}}});
        c().query(count);
    }
    {
        const db::Traffic before = db::traffic(c());
        db::Transaction tx(c());
        db::execLater(c(), {{insert, {1, QString("甲"), 1.0}}, {insert, {2, QString("乙"), 2.0}}});
        const db::Row seen = c().query(count)[0];
        EXPECT_EQ(seen.number(0), 2);
        EXPECT_DOUBLE_EQ(seen.number(1), 3.0);
        db::execLater(c(), {{update, {5.0, 2}}});
        tx.commit();
        const db::Traffic after = db::traffic(c());
        if (server) EXPECT_EQ(after.roundTrips - before.roundTrips, 2u);
        // begin, three writes, the read, commit; a server takes its lock in a statement of its own
        EXPECT_EQ(after.statements - before.statements, server ? 7u : 6u);
    }
    auto stored = [&] { return second()->query(QStringLiteral("SELECT 號, 值 FROM 清單 ORDER BY 號")); };
    ASSERT_EQ(stored().size(), 2);
    EXPECT_DOUBLE_EQ(stored()[1].number(1), 5.0);

    {
        db::Transaction tx(c());
        db::execLater(c(), {{insert, {3, QString("丙"), 3.0}}});
        tx.rollback();
    }
    EXPECT_EQ(stored().size(), 2);

    // A duplicate among held-back writes, raised by the read after them or by the commit.
    for (bool read : {true, false}) {
        SCOPED_TRACE(read);
        try {
            db::Transaction tx(c());
            c().exec(QStringLiteral("UPDATE 清單 SET 值 = 0"));
            db::execLater(c(), {{insert, {4, QString("丁"), 4.0}}, {insert, {1, QString("重複"), 0.0}}});
            if (read) c().query(count);
            tx.commit();
            FAIL() << "duplicate accepted";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.isUniqueViolation()) << e.message().toStdString();
            EXPECT_TRUE(e.sql() == insert);
        }
        EXPECT_FALSE(c().inTransaction());
        ASSERT_EQ(stored().size(), 2);
        EXPECT_DOUBLE_EQ(stored()[0].number(1), 1.0);
    }

    // Outside a transaction they are written at once; a transaction that sent nothing commits nothing.
    db::execLater(c(), {{insert, {5, QString("戊"), 5.0}}});
    EXPECT_EQ(stored().size(), 3);
    {
        db::Transaction tx(c());
        tx.commit();
    }
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(c().query(count)[0].number(0), 3);
}

// Kept plans last as long as the save's transaction: the reads after it are planned for their values.
TEST_F(LayerTest, KeptPlansEndWithTheirTransaction)
{
    if (c().engine() != db::Engine::Postgres) GTEST_SKIP() << "a server's planning";
    const QString mode = QStringLiteral("SELECT current_setting('plan_cache_mode')");
    for (bool commit : {true, false}) {
        {
            db::Transaction tx(c());
            db::useKeptPlans(c());
            EXPECT_EQ(c().scalar(mode).toString(), "force_generic_plan");
            if (commit) tx.commit();
        }
        EXPECT_EQ(c().scalar(mode).toString(), "auto");
    }
    db::useKeptPlans(c());   // outside a transaction: nothing
    EXPECT_EQ(c().scalar(mode).toString(), "auto");
}

// A heavy read planned for its values at every run: the rows query gives, after the writes held back
// before it, and on a server no plan kept for it however often it runs.
TEST_F(LayerTest, AReadPlannedEachRunKeepsNoPlan)
{
    fill(50);
    const QString sql = QStringLiteral("SELECT 號, 名 FROM 清單 WHERE 號 BETWEEN ? AND ? ORDER BY 號");
    for (int from = 1; from <= 8; ++from) {   // past the runs after which a server takes a plan for any values
        const db::Rows rows = c().queryPlannedEachRun(sql, {from, from + 9});
        ASSERT_EQ(rows.size(), 10);
        EXPECT_EQ(rows[0].integer("號"), from);
        EXPECT_EQ(rows[9].text("名"), QStringLiteral("名%1").arg(from + 9));
        EXPECT_EQ(rows.columns(), QStringList({"號", "名"}));
    }
    {
        db::Transaction tx(c());
        db::execLater(c(), {{QStringLiteral("INSERT INTO 清單 (號, 名, 值) VALUES (?, ?, ?)"), {51, QString("甲"), 1.0}}});
        EXPECT_EQ(c().queryPlannedEachRun(sql, {45, 60}).size(), 7);
        tx.rollback();
    }
    EXPECT_THROW(c().queryPlannedEachRun(QStringLiteral("SELECT 號 FROM 沒有這個表")), db::Error);
    EXPECT_EQ(c().queryPlannedEachRun(sql, {1, 3}).size(), 3);
    if (c().engine() != db::Engine::Postgres) return;
    const QString kept = QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE ?");
    const QString pattern = QStringLiteral("%清單 WHERE 號 BETWEEN%");
    EXPECT_EQ(c().scalar(kept, {pattern}).toInt(), 0);
    c().query(sql, {1, 10});
    EXPECT_EQ(c().scalar(kept, {pattern}).toInt(), 1);
}

// Every workstation dates by the database's clock; on the embedded engine that is this machine's.
TEST_F(LayerTest, ServerClockIsNotTheWorkstations)
{
    const QDateTime ahead = QDateTime::currentDateTime().addDays(1);
    db::setLocalClock([ahead] { return ahead; });
    struct Restore {
        ~Restore() { db::setLocalClock({}); }
    } restore;
    const QDateTime server = c().serverNow();
    ASSERT_TRUE(server.isValid());
    if (c().engine() == db::Engine::SQLite) {
        EXPECT_EQ(server, ahead);
    } else {
        EXPECT_LT(std::abs(server.secsTo(QDateTime::currentDateTime())), 120);
        EXPECT_NE(c().serverToday(), ahead.date());
    }
}

// The server's clock read in this workstation's time zone, whatever zone the server's sessions are
// set to: a server kept on UTC must not date a Taipei morning by yesterday (nor the first of
// January by the last day of the year before).
TEST_F(LayerTest, ServerClockIsReadInTheWorkstationsTimeZone)
{
    if (c().engine() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine reads this machine's clock";
    for (const char* zone : {"Pacific/Kiritimati", "Etc/GMT+12", "Asia/Taipei", "UTC"}) {
        c().exec(QStringLiteral("SET TIME ZONE '%1'").arg(QString::fromLatin1(zone)));
        const QDateTime server = c().serverNow();
        c().exec(QStringLiteral("RESET TIME ZONE"));
        ASSERT_TRUE(server.isValid()) << zone;
        EXPECT_LT(std::abs(server.secsTo(QDateTime::currentDateTime())), 120) << zone << ": " << server.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(server.timeSpec(), Qt::LocalTime) << zone;
    }
}

} // namespace
