// The database layer against the engines' own APIs, on the same statements and the same values:
// both sides bind from and read into Qt types (QString, qlonglong, double), as the program does.
#include "db/Database.h"
#include "db/Schema.h"
#include "db/SessionSettings.h"
#include "db/SqliteFile.h"
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstring>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// Also the modulus of scattered() and the exact count the scans demand: a scan returning any other
// number of rows aborts the run.
constexpr int kRows = 100000;
// Inserts per transaction. The codes come from g.codes by index, so this must not exceed kRows.
constexpr int kBatch = 1000;
// Two statements in one string: PQexec hands back the result of the last, a SELECT. The lock
// belongs to the transaction, so the ROLLBACK that ends a batch releases it.
const char* const kPgLock = "BEGIN; SELECT pg_advisory_xact_lock(7305202612)";

const QString kInsert = QStringLiteral("INSERT INTO bench_ins (code, name, qty, price) VALUES (?, ?, ?, ?)");
const QString kPoint = QStringLiteral("SELECT code, name, qty, price FROM bench WHERE code = ?");
const QString kScan = QStringLiteral("SELECT code, name, qty, price FROM bench");
// The strict comparison leaves out the current key, and LIMIT 1 lets the primary key's index stop
// at the first match.
const QString kNext = QStringLiteral("SELECT code FROM bench WHERE code > ? ORDER BY code LIMIT 1");

// Zero padding makes text order the same as number order: 42 gives C000042, and the key after it
// is C000043.
QString codeOf(int i) { return QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')); }
QString nameOf(int i) { return QStringLiteral("名稱%1號").arg(i); }
// Keys in a scattered order, the same for both sides.
int scattered(int64_t i) { return int((i * 7919) % kRows); }

// The state all benchmarks share. setUp() fills it, the benchmarks read it, tearDown() releases
// it. The layer and one raw handle are open on the same database at the same time; of lite and pg,
// the one for the engine not chosen stays null.
struct Env {
    db::ConnectionInfo info;
    std::unique_ptr<db::Connection> layer;
    sqlite3* lite = nullptr;
    PGconn* pg = nullptr;
    // Built once, so that formatting the strings is not part of any timing. The index is the row
    // number, and row i has qty i and price i * 1.5.
    std::vector<QString> codes, names;
    // The name of the database created for this run on Postgres. It stays empty with SQLite, and
    // tearDown() takes that to mean there is nothing to drop.
    QString adminDb;
} g;

bool isPg() { return g.info.engine == db::Engine::Postgres; }

// ---------------------------------------------------------------- raw helpers

sqlite3_stmt* litePrepare(const QString& sql)
{
    // The caller owns the statement and must finalize it, or the connection cannot close fully.
    sqlite3_stmt* st = nullptr;
    const QByteArray t = sql.toUtf8();
    if (sqlite3_prepare_v2(g.lite, t.constData(), int(t.size()), &st, nullptr) != SQLITE_OK) abort();
    return st;
}

void liteExec(const char* sql)
{
    if (sqlite3_exec(g.lite, sql, nullptr, nullptr, nullptr) != SQLITE_OK) abort();
}

// Numbers the marks from left to right, so VALUES (?, ?, ?, ?) becomes VALUES ($1, $2, $3, $4).
// Each UTF-16 unit is converted by itself, which holds as long as the SQL has no surrogate pairs.
QByteArray pgText(const QString& sql)   // '?' -> $n; the statements here have no quotes
{
    QByteArray out;
    int n = 0;
    for (QChar ch : sql) {
        if (ch == QLatin1Char('?')) out += "$" + QByteArray::number(++n);
        else out += QString(ch).toUtf8();
    }
    return out;
}

// A null `types` leaves every parameter's type to the server. The name lasts for the session, and
// the library may call a benchmark function several times while it settles the iteration count, so
// each caller deallocates its name at the end; otherwise the next call's prepare would fail.
void pgPrepare(const char* name, const QString& sql, int n, const Oid* types)
{
    PGresult* r = PQprepare(g.pg, name, pgText(sql).constData(), n, types);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        fprintf(stderr, "%s\n", PQerrorMessage(g.pg));
        abort();
    }
    PQclear(r);
}

// Both statuses count as success, because the lock string ends in a SELECT while ROLLBACK and
// DEALLOCATE return no rows.
void pgExec(const char* sql)
{
    PGresult* r = PQexec(g.pg, sql);
    const ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) abort();
    PQclear(r);
}

// Results are requested in text format, so the number is parsed from its digits. A NULL field has
// length 0, nothing is parsed, and the result is 0.
qlonglong pgInt(const PGresult* r, int t, int f)
{
    qlonglong n = 0;
    const char* v = PQgetvalue(r, t, f);
    std::from_chars(v, v + PQgetlength(r, t, f), n);
    return n;
}

double pgReal(const PGresult* r, int t, int f)
{
    double d = 0;
    const char* v = PQgetvalue(r, t, f);
    std::from_chars(v, v + PQgetlength(r, t, f), d);
    return d;
}

// The text is copied, so the string outlives PQclear().
QString pgString(const PGresult* r, int t, int f) { return QString::fromUtf8(PQgetvalue(r, t, f), PQgetlength(r, t, f)); }

QString liteString(sqlite3_stmt* st, int i)
{
    // The text is fetched before its byte count: the fetch may convert the value, and the count
    // must be that of the converted text.
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, i));
}

// ---------------------------------------------------------------- insert in a transaction

void LayerInsert(benchmark::State& s)
{
    for (auto _ : s) {
        db::Transaction tx(*g.layer);
        for (int i = 0; i < kBatch; ++i)
            g.layer->exec(kInsert, {g.codes[size_t(i)], g.names[size_t(i)], qlonglong(i), i * 1.5});
        // Every batch inserts the same codes. Undoing it keeps the primary key free for the next
        // iteration and leaves the cost of a commit out of the timing.
        tx.rollback();
    }
    s.SetItemsProcessed(s.iterations() * kBatch);
}

void RawInsert(benchmark::State& s)
{
    if (isPg()) {
        // A zero leaves the type to the server, here for code and name; the other two entries fix
        // the types of qty and price.
        const Oid types[] = {0, 0, 20, 701};
        pgPrepare("ins", kInsert, 4, types);
        for (auto _ : s) {
            pgExec(kPgLock);
            for (int i = 0; i < kBatch; ++i) {
                const QByteArray code = g.codes[size_t(i)].toUtf8(), name = g.names[size_t(i)].toUtf8();
                // to_chars writes no terminator, so each call is given one byte less than the
                // buffer and the zero goes where it stopped. For i = 3 the price text is 4.5.
                char qty[24], price[32];
                *std::to_chars(qty, qty + 23, qlonglong(i)).ptr = 0;
                *std::to_chars(price, price + 31, i * 1.5).ptr = 0;
                const char* values[] = {code.constData(), name.constData(), qty, price};
                PGresult* r = PQexecPrepared(g.pg, "ins", 4, values, nullptr, nullptr, 0);
                if (PQresultStatus(r) != PGRES_COMMAND_OK) abort();
                PQclear(r);
            }
            pgExec("ROLLBACK");
        }
        pgExec("DEALLOCATE ins");
    } else {
        sqlite3_stmt* st = litePrepare(kInsert);
        for (auto _ : s) {
            // Takes the write lock at the start instead of at the first insert.
            liteExec("BEGIN IMMEDIATE");
            for (int i = 0; i < kBatch; ++i) {
                // Bound with SQLITE_STATIC, so SQLite keeps only the pointers: both arrays must
                // live until the step is done. All four parameters are bound again before the next
                // step, so the old pointers are not read.
                const QByteArray code = g.codes[size_t(i)].toUtf8(), name = g.names[size_t(i)].toUtf8();
                sqlite3_bind_text(st, 1, code.constData(), int(code.size()), SQLITE_STATIC);
                sqlite3_bind_text(st, 2, name.constData(), int(name.size()), SQLITE_STATIC);
                sqlite3_bind_int64(st, 3, i);
                sqlite3_bind_double(st, 4, i * 1.5);
                if (sqlite3_step(st) != SQLITE_DONE) abort();
                // A statement that has been stepped must be reset before it can take new bindings.
                sqlite3_reset(st);
            }
            liteExec("ROLLBACK");
        }
        sqlite3_finalize(st);
    }
    s.SetItemsProcessed(s.iterations() * kBatch);
}

// ---------------------------------------------------------------- point select by key

void LayerPoint(benchmark::State& s)
{
    int64_t i = 0;
    for (auto _ : s) {
        // The factor 7919 shares no divisor with 100000, so 100000 successive values of i reach
        // every key once. For i = 13 the product 102947 gives row 2947.
        const db::Rows rows = g.layer->query(kPoint, {g.codes[size_t(scattered(i++))]});
        const db::Row& r = rows[0];
        benchmark::DoNotOptimize(r.text(1));
        benchmark::DoNotOptimize(r[2].toLongLong() + r[3].toDouble());
    }
}

void RawPoint(benchmark::State& s)
{
    int64_t i = 0;
    if (isPg()) {
        pgPrepare("pt", kPoint, 1, nullptr);
        for (auto _ : s) {
            const QByteArray code = g.codes[size_t(scattered(i++))].toUtf8();
            const char* values[] = {code.constData()};
            PGresult* r = PQexecPrepared(g.pg, "pt", 1, values, nullptr, nullptr, 0);
            // A failed query is caught here too, since its result has no rows.
            if (PQntuples(r) != 1) abort();
            benchmark::DoNotOptimize(pgString(r, 0, 0));
            benchmark::DoNotOptimize(pgString(r, 0, 1));
            benchmark::DoNotOptimize(pgInt(r, 0, 2) + pgReal(r, 0, 3));
            PQclear(r);
        }
        pgExec("DEALLOCATE pt");
    } else {
        sqlite3_stmt* st = litePrepare(kPoint);
        for (auto _ : s) {
            const QByteArray code = g.codes[size_t(scattered(i++))].toUtf8();
            sqlite3_bind_text(st, 1, code.constData(), int(code.size()), SQLITE_STATIC);
            if (sqlite3_step(st) != SQLITE_ROW) abort();
            benchmark::DoNotOptimize(liteString(st, 0));
            benchmark::DoNotOptimize(liteString(st, 1));
            benchmark::DoNotOptimize(sqlite3_column_int64(st, 2) + sqlite3_column_double(st, 3));
            // Only the one row is fetched, so the statement has not run to its end; the reset
            // closes its read and allows the next bind.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
}

// ---------------------------------------------------------------- full scan

void LayerScan(benchmark::State& s)
{
    for (auto _ : s) {
        const db::Rows rows = g.layer->query(kScan);
        double sum = 0;
        for (const db::Row& r : rows) sum += r[2].toLongLong() + r[3].toDouble() + r[1].toString().size();
        if (rows.size() != kRows) abort();
        benchmark::DoNotOptimize(sum);
    }
    s.SetItemsProcessed(s.iterations() * kRows);
}

void LayerScanCursor(benchmark::State& s)
{
    for (auto _ : s) {
        // Rows are read one at a time and not kept, which makes RawScan the counterpart here,
        // while LayerScan is matched by RawScanKept.
        db::Cursor cur(*g.layer, kScan);
        double sum = 0;
        int n = 0;
        while (cur.next()) {
            const db::Row& r = cur.row();
            sum += r[2].toLongLong() + r[3].toDouble() + r[1].toString().size();
            ++n;
        }
        if (n != kRows) abort();
        benchmark::DoNotOptimize(sum);
    }
    s.SetItemsProcessed(s.iterations() * kRows);
}

void RawScan(benchmark::State& s)
{
    if (isPg()) {
        pgPrepare("scan", kScan, 0, nullptr);
        for (auto _ : s) {
            // libpq gathers the whole result in memory before returning, whereas the SQLite branch
            // below holds one row at a time.
            PGresult* r = PQexecPrepared(g.pg, "scan", 0, nullptr, nullptr, nullptr, 0);
            const int n = PQntuples(r);
            if (n != kRows) abort();
            double sum = 0;
            for (int t = 0; t < n; ++t) {
                const QString code = pgString(r, t, 0), name = pgString(r, t, 1);
                // The code's term adds nothing to the sum; the column is converted to a QString
                // all the same, as the row's other values are read.
                sum += pgInt(r, t, 2) + pgReal(r, t, 3) + name.size() + code.size() * 0;
            }
            PQclear(r);
            benchmark::DoNotOptimize(sum);
        }
        pgExec("DEALLOCATE scan");
    } else {
        sqlite3_stmt* st = litePrepare(kScan);
        for (auto _ : s) {
            double sum = 0;
            int n = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                const QString code = liteString(st, 0), name = liteString(st, 1);
                sum += sqlite3_column_int64(st, 2) + sqlite3_column_double(st, 3) + name.size() + code.size() * 0;
                ++n;
            }
            sqlite3_reset(st);
            if (n != kRows) abort();
            benchmark::DoNotOptimize(sum);
        }
        sqlite3_finalize(st);
    }
    s.SetItemsProcessed(s.iterations() * kRows);
}

// The whole result kept, as query() keeps it: one record per row.
struct Record {
    QString code, name;
    qlonglong qty;
    double price;
};

void RawScanKept(benchmark::State& s)
{
    if (isPg()) pgPrepare("scank", kScan, 0, nullptr);
    sqlite3_stmt* st = isPg() ? nullptr : litePrepare(kScan);
    for (auto _ : s) {
        // Declared inside the loop, so that building and freeing the records are both timed.
        std::vector<Record> rows;
        if (isPg()) {
            PGresult* r = PQexecPrepared(g.pg, "scank", 0, nullptr, nullptr, nullptr, 0);
            const int n = PQntuples(r);
            // The row count is known here before the first record. With SQLite it is not, and the
            // vector grows as the rows arrive.
            rows.reserve(size_t(n));
            for (int t = 0; t < n; ++t) rows.push_back({pgString(r, t, 0), pgString(r, t, 1), pgInt(r, t, 2), pgReal(r, t, 3)});
            PQclear(r);
        } else {
            while (sqlite3_step(st) == SQLITE_ROW)
                rows.push_back({liteString(st, 0), liteString(st, 1), sqlite3_column_int64(st, 2), sqlite3_column_double(st, 3)});
            sqlite3_reset(st);
        }
        double sum = 0;
        for (const Record& r : rows) sum += r.qty + r.price + r.name.size();
        if (rows.size() != size_t(kRows)) abort();
        benchmark::DoNotOptimize(sum);
    }
    if (isPg()) pgExec("DEALLOCATE scank");
    else sqlite3_finalize(st);
    s.SetItemsProcessed(s.iterations() * kRows);
}

// ---------------------------------------------------------------- next record

void LayerNext(benchmark::State& s)
{
    int64_t i = 0;
    for (auto _ : s) {
        // The second modulus keeps the last key out, as it has no successor: row 99999 becomes row
        // 0, and 99998 is the highest one asked for.
        const auto k = db::neighbourKey(*g.layer, QStringLiteral("bench"), QStringLiteral("code"),
                                        g.codes[size_t(scattered(i++) % (kRows - 1))], db::KeyStep::Next);
        if (!k) abort();
        benchmark::DoNotOptimize(*k);
    }
}

void RawNext(benchmark::State& s)
{
    int64_t i = 0;
    if (isPg()) {
        pgPrepare("nx", kNext, 1, nullptr);
        for (auto _ : s) {
            const QByteArray code = g.codes[size_t(scattered(i++) % (kRows - 1))].toUtf8();
            const char* values[] = {code.constData()};
            PGresult* r = PQexecPrepared(g.pg, "nx", 1, values, nullptr, nullptr, 0);
            if (PQntuples(r) != 1) abort();
            benchmark::DoNotOptimize(pgString(r, 0, 0).trimmed());
            PQclear(r);
        }
        pgExec("DEALLOCATE nx");
    } else {
        sqlite3_stmt* st = litePrepare(kNext);
        for (auto _ : s) {
            const QByteArray code = g.codes[size_t(scattered(i++) % (kRows - 1))].toUtf8();
            sqlite3_bind_text(st, 1, code.constData(), int(code.size()), SQLITE_STATIC);
            if (sqlite3_step(st) != SQLITE_ROW) abort();
            benchmark::DoNotOptimize(liteString(st, 0).trimmed());
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
}

// The former way, for comparison: the whole key column read and searched.
void LayerNextWholeColumn(benchmark::State& s)
{
    int64_t i = 0;
    for (auto _ : s) {
        // Never the last key, so the row at pos + 1 read below exists.
        const QString current = g.codes[size_t(scattered(i++) % (kRows - 1))];
        const db::Rows rows = g.layer->query(QStringLiteral("SELECT code FROM bench ORDER BY code"));
        int pos = 0;
        while (pos < rows.size() && rows[pos].text(0).trimmed() != current) ++pos;
        benchmark::DoNotOptimize(rows[pos + 1].text(0));
    }
}

// ---------------------------------------------------------------- set-up

void setUp()
{
    g.codes.reserve(kRows);
    g.names.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        g.codes.push_back(codeOf(i));
        g.names.push_back(nameOf(i));
    }
    const bool pg = qEnvironmentVariable("ZELVORA_BENCH_ENGINE").toLower() == QLatin1String("postgres");
    // Static, so the directory outlasts tearDown(), which closes the database file in it; it is
    // removed when the process exits.
    static QTemporaryDir dir;
    if (pg) {
        g.info.engine = db::Engine::Postgres;
        g.info.host = qEnvironmentVariable("ZELVORA_PG_HOST", QStringLiteral("/tmp"));
        // Unset, zero or not a number all give 5432.
        g.info.port = qEnvironmentVariableIntValue("ZELVORA_PG_PORT") ? qEnvironmentVariableIntValue("ZELVORA_PG_PORT") : 5432;
        g.info.user = qEnvironmentVariable("ZELVORA_PG_USER", QStringLiteral("postgres"));
        // The new database cannot be connected to until it exists, so the first connection goes to
        // this one, and the name is switched after CREATE DATABASE.
        g.info.database = QStringLiteral("postgres");
        // The process id keeps runs going on side by side on one machine from choosing the same
        // name.
        g.adminDb = QStringLiteral("zelvora_bench_%1").arg(::getpid());
        db::open(g.info)->execScript(QStringLiteral("CREATE DATABASE %1").arg(g.adminDb));
        g.info.database = g.adminDb;
    } else {
        g.info.path = QDir(dir.path()).filePath(QStringLiteral("bench.db"));
        g.info.password = QStringLiteral("bench-key");
    }
    g.layer = db::open(g.info);
    db::Connection& c = *g.layer;
    // Two tables of the same shape: bench is filled once and then only read, bench_ins takes the
    // inserts that are rolled back.
    for (const char* t : {"bench", "bench_ins"})
        c.execScript(db::translateDdl(
            QStringLiteral("CREATE TABLE %1 (code TEXT NOT NULL PRIMARY KEY, name TEXT, qty INTEGER, price REALNUM)").arg(t),
            c.engine()));
    {
        // One transaction for all the rows spares a commit for each, and the commit is what makes
        // them visible to the raw connection opened below.
        db::Transaction tx(c);
        for (int i = 0; i < kRows; ++i)
            c.exec(QStringLiteral("INSERT INTO bench (code, name, qty, price) VALUES (?, ?, ?, ?)"),
                   {g.codes[size_t(i)], g.names[size_t(i)], qlonglong(i), i * 1.5});
        tx.commit();
    }
    if (pg) {
        // VACUUM cannot run inside a transaction, so it comes after the commit. ANALYZE gives the
        // planner its statistics before anything is timed.
        c.execScript(QStringLiteral("VACUUM ANALYZE bench"));
        // Named variables, because the arrays below hold only pointers into them, which must stay
        // valid until the connection is made.
        const QByteArray host = g.info.host.toUtf8(), port = QByteArray::number(g.info.port), user = g.info.user.toUtf8(),
                         name = g.info.database.toUtf8();
        const char* keys[] = {"host", "port", "dbname", "user", "client_encoding", "options", nullptr};
        const char* vals[] = {host.constData(), port.constData(), name.constData(), user.constData(), "UTF8",
                              db::kPostgresSessionOptions, nullptr};
        g.pg = PQconnectdbParams(keys, vals, 0);
        if (PQstatus(g.pg) != CONNECTION_OK) abort();
    } else {
        // Opened without the create flag: the file must exist already, which the layer has seen
        // to. NOMUTEX means the handle must not be used by two threads at once.
        if (sqlite3_open_v2(g.info.path.toUtf8().constData(), &g.lite, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr))
            abort();
        // The path and password the layer opened with, given before the first statement on this
        // handle.
        if (db::keySqliteFile(g.lite, g.info.path.toUtf8(), g.info.password.toUtf8()) != SQLITE_OK) abort();
        // Apart from the journal mode, these settings belong to the connection, so the raw handle
        // needs them set for itself. A negative cache size counts KiB: 65536 KiB is 64 MiB.
        liteExec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; PRAGMA cache_size=-65536");
    }
}

void tearDown()
{
    if (g.lite) sqlite3_close_v2(g.lite);
    if (g.pg) PQfinish(g.pg);
    // Postgres refuses to drop a database that still has sessions, so the raw connection and the
    // layer are both closed before the DROP below.
    g.layer.reset();
    if (!g.adminDb.isEmpty()) {
        // A session cannot drop the database it is connected to, hence a copy of the settings that
        // points elsewhere.
        db::ConnectionInfo admin = g.info;
        admin.database = QStringLiteral("postgres");
        db::open(admin)->execScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(g.adminDb));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Takes the library's own flags out of argv, the filter and repetitions among them.
    benchmark::Initialize(&argc, argv);
    // Must come before the run, since every benchmark reads g.
    setUp();
    struct Entry {
        const char* name;
        void (*fn)(benchmark::State&);
        benchmark::TimeUnit unit;
    } entries[] = {
        {"insert/layer", LayerInsert, benchmark::kMicrosecond},   {"insert/raw", RawInsert, benchmark::kMicrosecond},
        {"point/layer", LayerPoint, benchmark::kMicrosecond},     {"point/raw", RawPoint, benchmark::kMicrosecond},
        {"scan/layer", LayerScan, benchmark::kMillisecond},       {"scan/raw-kept", RawScanKept, benchmark::kMillisecond},
        {"scan/layer-cursor", LayerScanCursor, benchmark::kMillisecond}, {"scan/raw", RawScan, benchmark::kMillisecond},
        {"next/layer", LayerNext, benchmark::kMicrosecond},       {"next/raw", RawNext, benchmark::kMicrosecond},
        {"next/whole-column", LayerNextWholeColumn, benchmark::kMillisecond},
    };
    // On a shared machine the least disturbed run says most: with --benchmark_repetitions, "min".
    for (const Entry& e : entries)
        benchmark::RegisterBenchmark(e.name, e.fn)->Unit(e.unit)->ComputeStatistics("min", [](const std::vector<double>& v) {
            // `v` holds one value for each repetition, so repetitions of 12, 10 and 11 report 10.
            return *std::min_element(v.begin(), v.end());
        });
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tearDown();
    return 0;
}
