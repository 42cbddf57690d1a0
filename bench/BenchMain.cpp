// zelvora_bench: the data generator, the benchmark and the crash test (scripts/bench and
// scripts/crash-test call it).
//
//   zelvora_bench generate --size small|medium|full --engine sqlite|postgres --db FILE|NAME [--seed N]
//   zelvora_bench settle   --engine sqlite|postgres --db FILE|NAME   (receipts and invoices applied to older data)
//   zelvora_bench run      --size small|medium|full --engine sqlite|postgres --db FILE|NAME [--csv FILE] [--repeat N]
//                          [--only REGEX] [--load-seconds N] [--load-workstations N]
//                          [--load-one-day YYYY-MM-DD]   (the load steps' documents all of one day,
//                          from that one: the next each second, before its series fills)
//   zelvora_bench crash    --engine sqlite|postgres --db FILE|NAME [--kills N] [--workers N] [--plant FAULT]
//                          [--restart-every N [--restart COMMAND]]   (a server lost every N-th round)
//   zelvora_bench faults   (the faults a crash test can plant, one a line)
//   zelvora_bench query    --engine sqlite|postgres --db FILE|NAME SQL...   (each statement's rows and time)
//   zelvora_bench compare  A.csv B.csv       (PostgreSQL against the embedded engine, step by step)
//   zelvora_bench selftest --engine sqlite|postgres   (ctest: the whole harness once on a few rows)
//   zelvora_bench engines  [--only REGEX] [--plants no] [--dump FILE]   (ctest: every window's rows on both engines alike)
//
// The database is always a scratch one: a file whose name holds "bench", or a PostgreSQL database
// whose name begins with "zelvora_bench" on the server of ZELVORA_PG_HOST / _PORT / _USER.
#include "BenchData.h"
#include "BenchRun.h"
#include "CrashOperations.h"
#include "EngineDiff.h"
#include "LoadTest.h"
#include "Invariants.h"
#include "common/AppStyle.h"
#include "DbFixture.h"
#include "db/OpenLines.h"
#include "db/Schema.h"
#include <array>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const QString kKey = QStringLiteral("bench-database-key");

struct Args {
    QString command;
    QMap<QString, QString> options;
    QStringList rest;
    QString get(const QString& name, const QString& fallback = {}) const { return options.value(name, fallback); }
};

Args parse(int argc, char** argv)
{
    Args a;
    if (argc > 1) a.command = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const QString s = QString::fromLocal8Bit(argv[i]);
        if (s.startsWith(QLatin1String("--")) && i + 1 < argc) a.options[s.mid(2)] = QString::fromLocal8Bit(argv[++i]);
        else a.rest << s;
    }
    return a;
}

db::ConnectionInfo infoOf(const Args& a)
{
    db::ConnectionInfo i;
    const QString name = a.get(QStringLiteral("db"));
    if (a.get(QStringLiteral("engine"), QStringLiteral("sqlite")) == QLatin1String("postgres")) {
        i.engine = db::Engine::Postgres;
        i.host = qEnvironmentVariable("ZELVORA_PG_HOST", QStringLiteral("/tmp"));
        i.port = qEnvironmentVariableIntValue("ZELVORA_PG_PORT") ? qEnvironmentVariableIntValue("ZELVORA_PG_PORT") : 5432;
        i.user = qEnvironmentVariable("ZELVORA_PG_USER", QStringLiteral("postgres"));
        i.database = name;
        // The scratch server is often busy with the other work of a run (or of the machine): a
        // connection waits for it as the tests' connections do.
        i.connectTimeout = 300;
        if (!name.startsWith(QLatin1String("zelvora_bench"))) throw std::runtime_error("a scratch database name begins with zelvora_bench");
    } else {
        i.path = name;
        i.password = kKey;
        if (!QFileInfo(name).fileName().contains(QLatin1String("bench"))) throw std::runtime_error("a scratch database file name holds 'bench'");
    }
    return i;
}

// A new, empty scratch database holding the schema.
void createScratch(const db::ConnectionInfo& info)
{
    if (info.engine == db::Engine::Postgres) {
        db::ConnectionInfo admin = info;
        admin.database = QStringLiteral("postgres");
        auto c = db::open(admin);
        // The name was checked to be a scratch one and holds only letters, digits and '_'.
        for (QChar ch : info.database)
            if (!(ch.isLetterOrNumber() || ch == QLatin1Char('_'))) throw std::runtime_error("bad scratch database name");
        c->execScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(info.database));
        c->execScript(QStringLiteral("CREATE DATABASE %1").arg(info.database));
    } else {
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(info.path + QString::fromLatin1(suffix));
    }
    auto c = db::open(info);
    db::migrate(*c);
}

// The scratch database `to` made anew as a copy of the scratch database `from` (which nobody has open).
void copyScratch(const db::ConnectionInfo& from, const db::ConnectionInfo& to)
{
    if (to.engine == db::Engine::Postgres) {
        db::ConnectionInfo admin = to;
        admin.database = QStringLiteral("postgres");
        auto c = db::open(admin);
        c->execScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(to.database));
        c->execScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(to.database, from.database));
        return;
    }
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(to.path + QString::fromLatin1(suffix));
    if (!QFile::copy(from.path, to.path)) throw std::runtime_error("cannot copy the scratch database");
}

int generateCommand(const Args& a)
{
    const bench::DataSize size = bench::dataSize(a.get(QStringLiteral("size"), QStringLiteral("small")));
    if (size.name.isEmpty()) throw std::runtime_error("unknown size");
    const db::ConnectionInfo info = infoOf(a);
    QElapsedTimer t;
    t.start();
    createScratch(info);
    auto c = db::open(info);
    const bench::GeneratedCounts n = bench::generate(*c, size, a.get(QStringLiteral("seed"), QStringLiteral("19")).toULongLong(),
                                                     [](const QString& line) { std::fprintf(stderr, "  %s\n", qPrintable(line)); });
    std::printf("generated %s on %s: %lld rows (%lld sales lines, %lld purchase lines, %lld voucher lines) in %.1f s\n",
                qPrintable(size.name), info.engine == db::Engine::Postgres ? "postgres" : "sqlite", n.rows, n.salesLines, n.purchaseLines,
                n.voucherLines, t.elapsed() / 1000.0);
    return 0;
}

// An older generated database brought up to date: its receipts and invoices reach the billing
// lines, the tables they changed are analysed again, and everything a crash must leave whole is
// checked, the write-offs too.
int settleCommand(const Args& a)
{
    const db::ConnectionInfo info = infoOf(a);
    auto c = db::open(info);
    db::migrate(*c);
    const bool pg = info.engine == db::Engine::Postgres;
    if (!pg) c->execScript(QStringLiteral("PRAGMA cache_size=-1000000"));
    QElapsedTimer t;
    t.start();
    bench::SettledCounts n;
    {
        db::Transaction tx(*c);
        n = bench::settle(*c);
        tx.commit();
    }
    if (n.alreadySettled) {
        std::printf("receipts already name billing lines: nothing done\n");
    } else {
        const double applied = t.elapsed() / 1000.0;
        for (const char* table : {"銷貨出庫明細", "收款銷帳明細", "收款銷帳資料"})
            c->execScript(QString::fromUtf8(pg ? "VACUUM ANALYZE %1" : "ANALYZE %1").arg(QString::fromUtf8(table)));
        std::printf("settled: %lld lines invoiced, %lld write-off lines on %lld billing documents by %lld receipts, %lld intake "
                    "documents paid, in %.1f s (%.1f s with the statistics)\n",
                    n.invoicedLines, n.writeOffLines, n.paidDocuments, n.payingReceipts, n.paidIntakes, applied, t.elapsed() / 1000.0);
    }
    std::fflush(stdout);
    // How open the billing lines are: the last six billing months one by one, the earlier ones together.
    std::vector<std::array<double, 4>> months;
    for (const db::Row& r : c->query(QStringLiteral("SELECT h.請款年月, COUNT(*), SUM(CASE WHEN %1 THEN 1 ELSE 0 END), "
                                                    "SUM(CASE WHEN COALESCE(d.發票號碼, '') <> '' THEN 1 ELSE 0 END) FROM 銷貨出庫明細 d "
                                                    "JOIN 銷貨出庫資料 h ON h.出庫單號 = d.出庫單號 GROUP BY h.請款年月 ORDER BY h.請款年月")
                                         .arg(db::SalesLineOpen(QStringLiteral("d.")))))
        months.push_back({r.number(0), r.number(1), r.number(2), r.number(3)});
    std::array<double, 4> earlier{0, 0, 0, 0};
    for (size_t i = 0; i < months.size(); ++i) {
        if (i + 6 < months.size()) {
            for (int k = 1; k < 4; ++k) earlier[size_t(k)] += months[i][size_t(k)];
            continue;
        }
        if (i + 6 == months.size())
            std::printf("billing lines of earlier months: %.0f, open %.0f, invoiced %.0f\n", earlier[1], earlier[2], earlier[3]);
        std::printf("billing lines of %05.0f: %.0f, open %.0f, invoiced %.0f\n", months[i][0], months[i][1], months[i][2], months[i][3]);
    }
    std::fflush(stdout);
    t.restart();
    test::InvariantChecks checks = test::AllInvariants();
    checks.writeOffs = true;
    const QStringList violations = test::CheckInvariants(*c, checks);
    for (const QString& v : violations) std::printf("%s\n", qPrintable(v));
    std::printf("checked in %.1f s: %lld violations\n", t.elapsed() / 1000.0, qlonglong(violations.size()));
    return violations.isEmpty() ? 0 : 1;
}

// The day an option names (none: a null date).
QDate loadDay(const Args& a, const QString& option)
{
    const QString text = a.get(option);
    if (text.isEmpty()) return {};
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid()) throw std::runtime_error(QStringLiteral("--%1: a day as YYYY-MM-DD").arg(option).toStdString());
    return day;
}

QStringList argsFor(const Args& a, const QString& command)
{
    return {command, QStringLiteral("--engine"), a.get(QStringLiteral("engine"), QStringLiteral("sqlite")), QStringLiteral("--db"),
            a.get(QStringLiteral("db"))};
}

// PostgreSQL's median against the embedded engine's, for the steps both tables hold but the
// maintenance ones (a dump and a file copy are not the same work; each is held to its hand-written side).
int compareCommand(const Args& a)
{
    if (a.rest.size() != 2) throw std::runtime_error("compare takes two CSV files");
    auto read = [](const QString& path) {
        QMap<QString, double> out;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
        f.readLine();
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            const int close = line.indexOf(QLatin1String("\","));
            if (!line.startsWith(QLatin1Char('"')) || close < 0) continue;
            const QStringList cells = line.mid(close + 2).split(QLatin1Char(','));
            if (cells.size() > 9 && cells[9] == QLatin1String("maintenance")) continue;
            if (cells.size() > 1 && cells[1] != QLatin1String("-")) out[line.mid(1, close - 1)] = cells[1].toDouble();
        }
        return out;
    };
    const QMap<QString, double> lite = read(a.rest[0]), pg = read(a.rest[1]);
    int over = 0;
    std::printf("%-62s %10s %10s %6s\n", "step", "sqlite", "postgres", "ratio");
    for (auto it = lite.begin(); it != lite.end(); ++it) {
        if (!pg.contains(it.key())) continue;
        const double p = pg[it.key()], ratio = it.value() > 0 ? p / it.value() : 0;
        // Steps under a millisecond on both are not compared: the round trip alone decides them.
        const bool miss = ratio > 2 && p > 1;
        over += miss;
        std::printf("%-62s %10.2f %10.2f %6.2f%s\n", qPrintable(it.key().left(62)), it.value(), p, ratio, miss ? "  > 2x" : "");
    }
    std::printf("%d steps over twice the embedded engine's time\n", over);
    return 0;
}

// The generator, every benchmark step (timed once) and a short kill test on a few rows of a
// scratch database made and dropped here: the harness keeps working as the areas change.
int selfTest(const Args& given)
{
    Args a = given;
    QTemporaryDir dir;
    const bool pg = a.get(QStringLiteral("engine"), QStringLiteral("sqlite")) == QLatin1String("postgres");
    a.options[QStringLiteral("db")] = pg ? QStringLiteral("zelvora_bench_selftest_%1").arg(QCoreApplication::applicationPid())
                                         : dir.filePath(QStringLiteral("selftest.bench.db"));
    const db::ConnectionInfo info = infoOf(a);
    createScratch(info);
    int violations = 0;
    {
        // The generated rows are consistent by themselves: lines with their documents, stock equal
        // to the movements, balanced vouchers, received and paid amounts equal to the write-offs.
        auto c = db::open(info);
        bench::generate(*c, bench::dataSize(QStringLiteral("crash")), 11);
        test::InvariantChecks checks = test::AllInvariants();
        checks.writeOffs = true;
        for (const QString& v : test::CheckInvariants(*c, checks)) {
            std::printf("generated data: %s\n", qPrintable(v));
            ++violations;
        }
        // Receipts and invoices reached the billing lines, and left some open.
        const db::Row lines = c->query(QStringLiteral("SELECT SUM(CASE WHEN COALESCE(已收金額, 0) <> 0 THEN 1 ELSE 0 END), "
                                                      "SUM(CASE WHEN COALESCE(已收金額, 0) = 0 THEN 1 ELSE 0 END), "
                                                      "SUM(CASE WHEN COALESCE(發票號碼, '') <> '' THEN 1 ELSE 0 END) FROM 銷貨出庫明細"))
                                   .front();
        for (int i = 0; i < 3; ++i)
            if (lines.number(i) == 0) {
                std::printf("generated data: no billing line %s\n", i == 0 ? "received" : i == 1 ? "open" : "invoiced");
                ++violations;
            }
        // Each purchase marked as its save marks it, taken in whole or not.
        const QVariant unmarked = c->scalar(QStringLiteral("SELECT COUNT(*) FROM 進貨資料 WHERE COALESCE(已入庫, -1) <> %1")
                                                .arg(db::PurchaseReceivedInFull(QStringLiteral("進貨資料"))));
        if (db::jetVal(unmarked) != 0) {
            std::printf("generated data: %s purchases not marked as their saves mark them\n", qPrintable(unmarked.toString()));
            ++violations;
        }
    }
    bench::RunOptions o;
    o.info = info;
    o.size = QStringLiteral("crash");
    o.repeat = 1;
    // The load steps briefly, with a few workstations each.
    o.program = QCoreApplication::applicationFilePath();
    o.loadWorkerArgs = argsFor(a, QStringLiteral("load-worker")) + QStringList{QStringLiteral("--size"), o.size};
    o.loadSeconds = 2;
    o.loadWorkstations = 2;
    const int failed = bench::runBenchmark(o);
    db::closeCached();
    bench::CrashOptions k;
    k.info = info;
    k.kills = 8;
    k.workers = 2;
    k.program = QCoreApplication::applicationFilePath();
    k.workerArgs = argsFor(a, QStringLiteral("crash-worker"));
    // On the server its first round loses every workstation's session under load.
    k.restartEvery = pg ? 1000 : 0;
    int uncovered = 0;
    violations += bench::crashTest(k, &uncovered);
    k.restartEvery = 0;
    db::closeCached();
    // Each fault planted on a fresh copy must be caught. Most faults show only when a kill lands
    // between a plant's two commits, which a few kills can miss on a busy machine (the heavier
    // operations' one try in two, fewer with the machine busy): a fault counts as missed when
    // sixteen fresh tries of five kills all miss it. The copies are of one database generated (and
    // given the operations' rows) once.
    db::ConnectionInfo generated = info;
    if (pg) generated.database += QStringLiteral("_t");
    else generated.path = dir.filePath(QStringLiteral("generated.bench.db"));
    createScratch(generated);
    {
        auto g = db::open(generated);
        bench::generate(*g, bench::dataSize(QStringLiteral("crash")), 11);
        bench::prepareCrashOperations(*g);
    }
    int missed = 0;
    for (const QString& plant : bench::plantableFaults()) {
        bool caught = false;
        for (int attempt = 0; attempt < 16 && !caught; ++attempt) {
            copyScratch(generated, info);
            k.plant = plant;
            k.kills = 5;
            caught = bench::crashTest(k) > 0;
            db::closeCached();
        }
        if (!caught) {
            std::printf("planted fault not caught: %s\n", qPrintable(plant));
            ++missed;
        }
    }
    if (pg) {
        db::ConnectionInfo admin = info;
        admin.database = QStringLiteral("postgres");
        auto a = db::open(admin);
        a->execScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(info.database));
        a->execScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(generated.database));
    }
    std::printf("selftest: %d failed steps, %d violations, %d gaps, %d planted faults missed\n", failed, violations, uncovered, missed);
    return failed == 0 && violations == 0 && uncovered == 0 && missed == 0 ? 0 : 1;
}

// A server database of a company in Taiwan: the server's own collation for text that is not a
// column's (the program's columns sort by code), where the server can take it.
void createTaiwaneseScratch(const db::ConnectionInfo& info)
{
    db::ConnectionInfo admin = info;
    admin.database = QStringLiteral("postgres");
    auto c = db::open(admin);
    c->execScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(info.database));
    try {
        c->execScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE 'zh-Hant-TW' LOCALE 'C.UTF-8'")
                          .arg(info.database));
    } catch (const db::Error&) {
        std::printf("the server has no ICU collations: the database takes the server's own\n");
        c->execScript(QStringLiteral("CREATE DATABASE %1").arg(info.database));
    }
}

// The same generated data on both engines, every window run on each with the same inputs.
int enginesCommand(const Args& a)
{
    QTemporaryDir dir;
    bench::DiffOptions o;
    Args lite = a, pg = a;
    lite.options[QStringLiteral("engine")] = QStringLiteral("sqlite");
    lite.options[QStringLiteral("db")] = dir.filePath(QStringLiteral("engines.bench.db"));
    pg.options[QStringLiteral("engine")] = QStringLiteral("postgres");
    pg.options[QStringLiteral("db")] = QStringLiteral("zelvora_bench_engines_%1").arg(QCoreApplication::applicationPid());
    o.embedded = infoOf(lite);
    o.server = infoOf(pg);
    o.only = a.get(QStringLiteral("only"));
    o.dump = a.get(QStringLiteral("dump"));
    o.plants = a.get(QStringLiteral("plants"), QStringLiteral("yes")) != QLatin1String("no");
    createTaiwaneseScratch(o.server);
    int failed = 0;
    try {
        failed = bench::engineDifferences(o);
    } catch (...) {
        db::closeCached();
        db::ConnectionInfo admin = o.server;
        admin.database = QStringLiteral("postgres");
        db::open(admin)->execScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(o.server.database));
        throw;
    }
    db::closeCached();
    db::ConnectionInfo admin = o.server;
    admin.database = QStringLiteral("postgres");
    db::open(admin)->execScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(o.server.database));
    return failed == 0 ? 0 : 1;
}

// Each statement given, its rows tab-separated and its time: to read a plan (EXPLAIN QUERY PLAN /
// EXPLAIN ANALYZE) or count rows on a scratch database by hand.
int queryCommand(const Args& a)
{
    const db::ConnectionInfo info = infoOf(a);
    auto c = db::open(info);
    if (info.engine == db::Engine::SQLite) c->execScript(QStringLiteral("PRAGMA cache_size=-1000000"));
    for (const QString& sql : a.rest) {
        QElapsedTimer t;
        t.start();
        const db::Rows rows = c->query(sql);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        for (const db::Row& r : rows) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) cells << r.text(i);
            std::printf("%s\n", qPrintable(cells.join(QLatin1Char('\t'))));
        }
        std::printf("-- %lld rows, %.2f ms\n", qlonglong(rows.size()), ms);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const Args a = parse(argc, argv);
    try {
        if (a.command == QLatin1String("generate")) {
            QCoreApplication app(argc, argv);
            return generateCommand(a);
        }
        if (a.command == QLatin1String("compare")) return compareCommand(a);
        if (a.command == QLatin1String("query")) {
            QCoreApplication app(argc, argv);
            return queryCommand(a);
        }
        if (a.command == QLatin1String("faults")) {
            for (const QString& f : bench::plantableFaults()) std::printf("%s\n", qPrintable(f));
            return 0;
        }
        if (a.command == QLatin1String("settle")) {
            QCoreApplication app(argc, argv);
            return settleCommand(a);
        }
        if (a.command == QLatin1String("load-worker")) {
            QCoreApplication app(argc, argv);
            return bench::loadWorker(infoOf(a), a.get(QStringLiteral("size"), QStringLiteral("small")),
                                     bench::loadMixNamed(a.get(QStringLiteral("mix"))), a.get(QStringLiteral("seed"), QStringLiteral("1")).toULongLong(), a.get(QStringLiteral("from")).toLongLong(),
                                     a.get(QStringLiteral("until")).toLongLong(), loadDay(a, QStringLiteral("day")));
        }
        if (a.command == QLatin1String("crash-worker")) {
            QCoreApplication app(argc, argv);
            return bench::crashWorker(infoOf(a), a.get(QStringLiteral("seed"), QStringLiteral("1")).toULongLong(),
                                      a.get(QStringLiteral("operations"), QStringLiteral("0")).toInt(), a.get(QStringLiteral("plant")),
                                      !a.get(QStringLiteral("ledger")).isEmpty());
        }
        if (a.command == QLatin1String("crash")) {
            QCoreApplication app(argc, argv);
            bench::CrashOptions o;
            o.info = infoOf(a);
            o.kills = a.get(QStringLiteral("kills"), QStringLiteral("1000")).toInt();
            o.workers = a.get(QStringLiteral("workers"), QStringLiteral("6")).toInt();
            o.program = QCoreApplication::applicationFilePath();
            o.workerArgs = argsFor(a, QStringLiteral("crash-worker"));
            o.plant = a.get(QStringLiteral("plant"));
            if (!o.plant.isEmpty() && !bench::plantableFaults().contains(o.plant))
                throw std::runtime_error("plant one of: " + bench::plantableFaults().join(QStringLiteral(", ")).toStdString());
            o.restart = a.get(QStringLiteral("restart"));
            o.restartEvery = a.get(QStringLiteral("restart-every"), QStringLiteral("0")).toInt();
            createScratch(o.info);
            {
                auto c = db::open(o.info);
                bench::generate(*c, bench::dataSize(QStringLiteral("crash")), 7);
            }
            int uncovered = 0;
            const int violations = bench::crashTest(o, &uncovered);
            // With a fault planted, the test passes when it catches it.
            return (o.plant.isEmpty() ? violations == 0 && uncovered == 0 : violations > 0) ? 0 : 1;
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        InstallAppStyle();
        // The windows in the program's own font, as its users see them.
        test::installFonts();
        if (a.command == QLatin1String("selftest")) return selfTest(a);
        if (a.command == QLatin1String("engines")) return enginesCommand(a);
        if (a.command == QLatin1String("run")) {
            bench::RunOptions o;
            o.info = infoOf(a);
            o.size = a.get(QStringLiteral("size"), QStringLiteral("small"));
            o.csv = a.get(QStringLiteral("csv"));
            o.repeat = a.get(QStringLiteral("repeat"), QStringLiteral("15")).toInt();
            o.program = QCoreApplication::applicationFilePath();
            o.loadWorkerArgs = argsFor(a, QStringLiteral("load-worker")) + QStringList{QStringLiteral("--size"), o.size};
            o.loadSeconds = a.get(QStringLiteral("load-seconds"), QStringLiteral("60")).toInt();
            o.loadWorkstations = a.get(QStringLiteral("load-workstations"), QStringLiteral("0")).toInt();
            o.loadDay = loadDay(a, QStringLiteral("load-one-day"));
            o.only = a.get(QStringLiteral("only"));
            return bench::runBenchmark(o) == 0 ? 0 : 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zelvora_bench: %s\n", e.what());
        return 2;
    }
    std::fprintf(stderr, "usage: zelvora_bench generate|run|crash|compare ... (see bench/BenchMain.cpp)\n");
    return 2;
}
