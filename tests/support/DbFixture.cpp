/*
 * Keeps a few template databases per process and hands out copies of them, so that a test pays for
 * a file copy or a CREATE DATABASE with TEMPLATE instead of a migration. DbTest::SetUp configures
 * such a copy as the program's database; TearDown closes the cached connection and drops it. The
 * variables below are shared by the whole process, so cleanupDatabases() belongs after the last
 * test. A database must have no open connection while it is copied or dropped. The other functions
 * run a caller's statement or action and return what it sent, cost, planned or was refused.
 */
#include "DbFixture.h"
#include "common/AppStyle.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "db/Batch.h"
#include "db/Schema.h"
#include "db/SqliteFile.h"
#include "db/Table.h"
#include "report/Report.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {
namespace {

// Null until the first tempFolder() call; deleting it in cleanupDatabases() removes the folder
// with the SQLite files in it.
QTemporaryDir* g_dir = nullptr;
std::optional<db::ConnectionInfo> g_shipped;  // a new installation's database
std::optional<db::ConnectionInfo> g_schema;   // the same without its shipped rows: what every fresh one copies
// Server databases made here and not yet dropped, the templates and snapshots among them;
// cleanupDatabases() drops what is left.
std::vector<QString> g_pgDatabases;
int g_counter = 0;
// A raw key: deriving a key from a passphrase costs more than most tests do (the installation's
// own passphrase is opened by the installation tests).
const QString kKey = QStringLiteral("x'5A656C766F72612074657374206461746162617365206B65792030312030322E'");
// Filled databases by the name given to startFromSnapshot(). Tests get copies of them, so an entry
// stays as its first test left it.
std::map<QString, db::ConnectionInfo> g_snapshots;

// On the server every test database refuses a double written as text inside a statement (a cast, a
// "||", a text column or parameter given a number): the server writes its shortest exact form
// (0.30000000000000004), the embedded engine 15 digits (0.3, and 80.0 for 80). A number shown,
// matched or compared as text is written by jet_mid(x, 1) or jet_format on both engines.
const char* const kRefuseNumberAsText = R"SQL(
CREATE FUNCTION zelvora_test_number_as_text(d double precision) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  RAISE EXCEPTION 'a double written as text on the server: %', float8out(d);
END
$$;
DO $$
BEGIN
  CREATE CAST (double precision AS text) WITH FUNCTION zelvora_test_number_as_text(double precision) AS ASSIGNMENT;
END
$$;
)SQL";

db::ConnectionInfo pgInfo(const QString& database)
{
    db::ConnectionInfo i;
    i.engine = db::Engine::Postgres;
    i.host = qEnvironmentVariable("ZELVORA_PG_HOST", QStringLiteral("/tmp"));
    // An unset or non-numeric variable reads as 0, so both fall back to 5432.
    i.port = qEnvironmentVariableIntValue("ZELVORA_PG_PORT") ? qEnvironmentVariableIntValue("ZELVORA_PG_PORT") : 5432;
    i.user = qEnvironmentVariable("ZELVORA_PG_USER", QStringLiteral("postgres"));
    i.database = database;
    // The test server may be slow to answer on a busy machine (a checkpoint after heavy disk work):
    // a connection waits for it as long as it is not plainly gone.
    i.connectTimeout = 300;
    return i;
}

// Creating and dropping go through the database "postgres", because a session cannot drop the
// database it is connected to. Each call opens a session that ends with the returned pointer.
std::unique_ptr<db::Connection> pgAdmin() { return db::open(pgInfo(QStringLiteral("postgres"))); }

QString uniqueName(const QString& what)
{
    // In process 4711 the third name asked for, with "db", is zt_4711_db_3. The process id keeps
    // test programs running at once on the same server apart.
    return QStringLiteral("zt_%1_%2_%3").arg(::getpid()).arg(what).arg(++g_counter);
}

// A new database holding what `from` holds; no connection may be open to `from`.
db::ConnectionInfo copyOf(const db::ConnectionInfo& from)
{
    if (from.engine == db::Engine::Postgres) {
        const QString name = uniqueName(QStringLiteral("db"));
        // PostgreSQL refuses to copy a template while another session is connected to it.
        pgAdmin()->execScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, from.database));
        g_pgDatabases.push_back(name);
        return pgInfo(name);
    }
    // The copy keeps the password, since the file is copied byte for byte and opens with the same
    // key.
    db::ConnectionInfo to = from;
    to.path = QDir(tempFolder()).filePath(uniqueName(QStringLiteral("db")) + QStringLiteral(".db"));
    // Committed pages may still stand in the -wal file, so it goes along when there is one. The
    // -shm file is left out: SQLite rebuilds it from the -wal.
    for (const QString& end : {QString(), QStringLiteral("-wal")})
        if (QFile::exists(from.path + end) && !QFile::copy(from.path + end, to.path + end))
            throw db::Error(QStringLiteral("cannot copy the database %1").arg(from.path));
    return to;
}

} // namespace

void InsertRow(db::Connection& c, const QString& table, const QStringList& columns, const db::Params& values)
{
    QStringList names;
    for (const QString& col : columns) names << db::sqlName(col);
    // Two columns give "VALUES (?, ?)"; `values` must have the order and number of `columns`.
    c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(db::sqlName(table), names.join(QStringLiteral(", ")),
                    QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
           values);
}

QStringList RowTexts(const db::Rows& rows)
{
    QStringList out;
    for (const db::Row& r : rows) {
        QStringList cells;
        for (int i = 0; i < r.size(); ++i) cells << r.text(i).trimmed();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QString RefusalOf(const std::function<void()>& act)
{
    // Any other exception passes through to the test, so a database error is not taken for a
    // refusal.
    try {
        act();
    } catch (const RuleViolation& e) {
        return e.text();
    }
    return {};
}

namespace {
// `act` with each statement `c` sends shown to `log`.
void WithStatementLog(db::Connection& c, std::function<void(const QString&)> log, const std::function<void()>& act)
{
    db::setStatementLog(c, std::move(log));
    try {
        act();
    } catch (...) {
        // The log is taken off on both ways out: the callers' lambdas refer to their own local
        // variables, which are gone once they return.
        db::setStatementLog(c, {});
        throw;
    }
    db::setStatementLog(c, {});
}
} // namespace

QStringList StatementsSent(db::Connection& c, const std::function<void()>& act)
{
    QStringList sent;
    WithStatementLog(c, [&](const QString& sql) { sent << sql; }, act);
    return sent;
}

quint64 FirstScreenfulWork(db::Connection& c, const ListQuery& q, int rows)
{
    if (c.engine() == db::Engine::SQLite) {
        const quint64 before = db::traffic(c).steps;
        {
            // The block ends the cursor before the counter is read again, so the difference covers
            // its whole life. A list shorter than `rows` ends the loop early.
            ListCursor cur(c, q, rows);
            for (int i = 0; i < rows && cur.next(); ++i) {}
        }
        return db::traffic(c).steps - before;
    }
    return StatementWork(c, q.reads[0].sql + QStringLiteral(" LIMIT %1").arg(rows), q.reads[0].params);
}

quint64 StatementWork(db::Connection& c, const QString& sql, const db::Params& params)
{
    if (c.engine() == db::Engine::SQLite) {
        // The counter runs on over the connection's life, so the cost is the difference around the
        // query.
        const quint64 before = db::traffic(c).steps;
        c.query(sql, params);
        return db::traffic(c).steps - before;
    }
    quint64 work = 0;
    // The server gives rows as an average per loop: "actual rows=20 loops=3" adds 60. TIMING OFF
    // is needed for this pattern, as timings would stand between "actual" and "rows". A node never
    // executed has no such text and adds nothing.
    static const QRegularExpression actual(QStringLiteral("actual rows=(\\d+) loops=(\\d+)"));
    // ANALYZE really executes the statement, so one that writes leaves its changes behind.
    for (const db::Row& r : c.query(QStringLiteral("EXPLAIN (ANALYZE, TIMING OFF) ") + sql, params))
        for (const QRegularExpressionMatch& m : actual.globalMatch(r.text(0))) work += m.captured(1).toULongLong() * m.captured(2).toULongLong();
    return work;
}

int ServerProcessOf(db::Connection& c) { return c.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt(); }

void EndServerProcess(int pid)
{
    // From the server's own database, which stays open to sessions whatever the test's allows.
    db::ConnectionInfo server = db::configured();
    server.database = QStringLiteral("postgres");
    const std::unique_ptr<db::Connection> other = db::open(server);
    // The second argument lets the server wait up to 60000 ms for the process to go; the result is
    // true when it has ended in that time.
    if (!other->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 60000)"), {pid}).toBool())
        throw std::runtime_error("the server's process did not end");
}

bool WithServerProcessEndedAt(db::Connection& c, int n, const std::function<void()>& act)
{
    // Asked before the log is set, because this query runs on `c` itself and would be counted as a
    // statement.
    const int pid = ServerProcessOf(c);
    int seen = 0;
    if (n == 0) {
        EndServerProcess(pid);
        act();
        return true;
    }
    WithStatementLog(c, [&](const QString&) {
        // Equality ends the process once, while counting goes on: with n = 2 and five statements
        // sent, the second triggers it and `seen` ends at 5. With n = 2 and one statement sent,
        // nothing is ended and the result is false.
        if (++seen == n) EndServerProcess(pid);
    }, act);
    return seen >= n;
}

QString QueryPlan(db::Connection& c, const QString& sql, const db::Params& params)
{
    QString plan;
    if (c.engine() == db::Engine::SQLite) {
        // Column 3 of EXPLAIN QUERY PLAN is the step's description; the ones before it are ids.
        for (const db::Row& r : c.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params)) plan += r.text(3) + QLatin1Char('\n');
        return plan;
    }
    // This makes sequential scans costly rather than impossible, so a table without a usable index
    // still shows one. The setting belongs to the session and is reset below for the statements
    // that follow on `c`.
    c.execScript(QStringLiteral("SET enable_seqscan = off"));
    for (const db::Row& r : c.query(QStringLiteral("EXPLAIN ") + sql, params)) plan += r.text(0) + QLatin1Char('\n');
    c.execScript(QStringLiteral("RESET enable_seqscan"));
    return plan;
}

std::vector<int> RunWorkstations(int processes, const std::function<int(db::Connection& c, int workstation)>& work)
{
    const db::ConnectionInfo info = db::configured();
    // Closed before the fork, because neither a SQLite connection nor a server socket may be used
    // on both sides of one.
    db::closeCached();
    std::vector<pid_t> kids;
    for (int p = 0; p < processes; ++p) {
        const pid_t pid = fork();
        if (pid < 0) break;
        if (pid == 0) {
            // Stays 2 when opening the connection or the work throws.
            int rc = 2;
            try {
                auto c = db::open(info);
                rc = work(*c, p);
            } catch (const std::exception& e) {
                fprintf(stderr, "workstation %d: %s\n", p, e.what());
            }
            // _exit skips the exit handlers and static destructors inherited from the parent. The
            // child's connection is already closed by the end of the try block.
            _exit(rc);
        }
        kids.push_back(pid);
    }
    std::vector<int> statuses;
    // Waiting in starting order keeps each status at its workstation's index, whichever ends
    // first. If the third of four forks fails, two real statuses are followed by -1, -1.
    for (pid_t pid : kids) {
        int status = 0;
        waitpid(pid, &status, 0);
        statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    while (int(statuses.size()) < processes) statuses.push_back(-1);   // a fork that failed
    return statuses;
}

QString tempFolder()
{
    if (!g_dir) g_dir = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/zelvora-test-XXXXXX"));
    return g_dir->path();
}

db::Engine engineUnderTest()
{
    // Any value other than "postgres", in whatever case, means SQLite.
    return qEnvironmentVariable("ZELVORA_TEST_ENGINE").toLower() == QLatin1String("postgres") ? db::Engine::Postgres
                                                                                               : db::Engine::SQLite;
}

db::ConnectionInfo emptyDatabase()
{
    if (engineUnderTest() == db::Engine::SQLite) {
        db::ConnectionInfo i;
        // For SQLite this just picks a path and a key; no file is made here.
        i.path = QDir(tempFolder()).filePath(uniqueName(QStringLiteral("db")) + QStringLiteral(".db"));
        i.password = kKey;
        return i;
    }
    const QString name = uniqueName(QStringLiteral("db"));
    pgAdmin()->execScript(QStringLiteral("CREATE DATABASE %1").arg(name));
    g_pgDatabases.push_back(name);
    return pgInfo(name);
}

db::ConnectionInfo olderPagedCopyOf(const db::ConnectionInfo& from)
{
    db::ConnectionInfo to = from;
    to.path = QDir(tempFolder()).filePath(uniqueName(QStringLiteral("older")) + QStringLiteral(".db"));
    sqlite3* h = nullptr;
    sqlite3_open_v2(from.path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto run = [&](const char* sql) {
        if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw db::Error(QStringLiteral("cannot copy the database: %1").arg(QString::fromUtf8(sqlite3_errmsg(h))), QString::fromUtf8(sql));
    };
    try {
        if (db::keySqliteFile(h, from.path.toUtf8(), from.password.toUtf8()) != SQLITE_OK) run("SELECT 1 FROM sqlite_master");
        sqlite3_stmt* st = nullptr;
        const QByteArray path = to.path.toUtf8(), key = to.password.toUtf8();
        // Path and key are bound rather than written into the statement, since a raw key contains
        // apostrophes itself.
        sqlite3_prepare_v2(h, "ATTACH DATABASE ? AS older KEY ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        const int attached = sqlite3_step(st);
        // Finalized before the check, because sqlite3_close() refuses a connection that still has
        // a statement.
        sqlite3_finalize(st);
        if (attached != SQLITE_DONE)
            throw db::Error(QStringLiteral("cannot copy the database: %1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(h))).arg(attached));
        sqlite3_prepare_v2(h, "PRAGMA main.user_version", -1, &st, nullptr);
        sqlite3_step(st);
        const QByteArray version = "PRAGMA older.user_version = " + QByteArray::number(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        run("BEGIN");
        run("SELECT sqlcipher_export('older')");
        run(version.constData());
        run("COMMIT");
        // SQLite cannot detach a database inside a transaction, so this follows the COMMIT.
        run("DETACH DATABASE older");
    } catch (...) {
        sqlite3_close(h);
        throw;
    }
    sqlite3_close(h);
    return to;
}

const QStringList& shippedRowTables()
{
    // freshDatabase() empties exactly these; a table that ships rows and is not listed would keep
    // them in each fresh database.
    static const QStringList tables{QStringLiteral("會計科目資料"),   QStringLiteral("科目分類資料"), QStringLiteral("會計科目預設值"),
                                    QStringLiteral("科目分類預設值"), QStringLiteral("片語資料"),     QStringLiteral("系統資料"),
                                    QStringLiteral("公司基本資料")};
    return tables;
}

db::ConnectionInfo shippedDatabase()
{
    if (!g_shipped) {
        const db::ConnectionInfo t = emptyDatabase();
        {
            auto c = db::open(t);
            db::migrate(*c);
            // Moves the whole -wal into the main file, so that later copies have next to nothing
            // else to carry. On the server the cast made here reaches the copies through TEMPLATE.
            if (t.engine == db::Engine::SQLite) c->execScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            else c->execScript(QString::fromUtf8(kRefuseNumberAsText));
        }
        // Set last, after the connection is closed: when migrating throws, no half-made template
        // is kept and the next call starts again.
        g_shipped = t;
    }
    return copyOf(*g_shipped);
}

db::ConnectionInfo freshDatabase()
{
    if (!g_schema) {
        const db::ConnectionInfo t = shippedDatabase();
        {
            auto c = db::open(t);
            for (const QString& table : shippedRowTables()) c->exec(QStringLiteral("DELETE FROM ") + table);
            if (t.engine == db::Engine::SQLite) c->execScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        g_schema = t;
    }
    return copyOf(*g_schema);
}

void dropDatabase(const db::ConnectionInfo& info)
{
    if (info.engine != db::Engine::Postgres) {
        QFile::remove(info.path);
        QFile::remove(info.path + QStringLiteral("-wal"));
        QFile::remove(info.path + QStringLiteral("-shm"));
        return;
    }
    try {
        pgAdmin()->execScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(info.database));
        // Forgotten after the drop went through; when that throws, the name stays listed for
        // cleanupDatabases() to try again.
        std::erase(g_pgDatabases, info.database);
    } catch (const std::exception&) {
    }
}

void installFonts()
{
    report::installFontSubstitutions();
    QApplication::setFont(ProgramFont());
}

void cleanupDatabases()
{
    db::closeCached();
    if (engineUnderTest() == db::Engine::Postgres) {
        try {
            auto admin = pgAdmin();
            for (const QString& n : g_pgDatabases) admin->execScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(n));
        } catch (const std::exception&) {
        }
    }
    delete g_dir;
    g_dir = nullptr;
}

void DbTest::SetUp()
{
    resetGlobals();
    gSessionId = QStringLiteral("TESTPC\\tester");
    // Until this line `info` is empty, so a derived fixture calls this SetUp before it touches the
    // database.
    info = freshDatabase();
    db::configure(info);
}

void DbTest::startFromSnapshot(const QString& name, const std::function<void()>& fill)
{
    const auto kept = g_snapshots.find(name);
    if (kept == g_snapshots.end()) {
        // The first test fills its own database and goes on with it; the snapshot is a copy taken
        // after its connection is closed. Later tests drop their fresh database and take a copy of
        // the snapshot, so `fill` does not run for them.
        fill();
        if (::testing::Test::HasFailure()) return;   // not kept: the next test fills its own
        db::closeCached();
        g_snapshots[name] = copyOf(info);
    } else {
        db::closeCached();
        dropDatabase(info);
        info = copyOf(kept->second);
    }
    db::configure(info);
}

void DbTest::startShipped()
{
    db::closeCached();
    // Dropped before `info` is overwritten, which holds the database's only name here.
    dropDatabase(info);
    info = shippedDatabase();
    db::configure(info);
}

void DbTest::onAnotherDatabase(const std::function<void()>& act)
{
    db::closeCached();
    // The test's own database comes back however `act` ends.
    struct Back {
        const db::ConnectionInfo& own;
        db::ConnectionInfo other;
        ~Back()
        {
            // The order matters: the connection to the other database closes before that is
            // dropped, and then the test's own is configured again. This also runs when `act`
            // throws.
            db::closeCached();
            dropDatabase(other);
            db::configure(own);
        }
    } back{info, freshDatabase()};
    db::configure(back.other);
    act();
}

void DbTest::TearDown()
{
    db::closeCached();
    dropDatabase(info);
}

} // namespace test
