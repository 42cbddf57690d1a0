// Kill test: worker processes save, edit and delete documents of every kind through the code the
// windows use, and are killed with SIGKILL at random moments; after each round the database must
// hold no document without its lines, no line without its document, stock per warehouse equal to
// the movements, balanced vouchers and unique numbers.
#include "BenchData.h"
#include "BenchDocuments.h"
#include "BenchRun.h"
#include "Invariants.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "db/Table.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <memory>
#include <random>

namespace bench {

namespace {

constexpr int kProducts = 50, kWarehouses = 4;

// Some stored numbers of a kind (the newest ones), to edit or delete one of them.
QStringList storedNumbers(db::Connection& c, const DocumentKind& k)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 1").arg(k.type->numberColumn, QString::fromUtf8(k.type->headerTable.name));
    db::Params params;
    for (auto it = k.type->kind.begin(); it != k.type->kind.end(); ++it) {
        sql += QStringLiteral(" AND %1 = ?").arg(it.key());
        params.push_back(it.value());
    }
    sql += QStringLiteral(" ORDER BY %1 DESC LIMIT 20").arg(k.type->numberColumn);
    QStringList out;
    for (const db::Row& r : c.query(sql, params)) out << r.text(0);
    return out;
}

} // namespace

int crashWorker(const db::ConnectionInfo& info, quint64 seed, int operations)
{
    db::configure(info);
    gSessionId = QStringLiteral("CRASH\\%1").arg(seed);
    db::Connection& c = db::conn();
    std::mt19937_64 rng(seed);
    const auto& kinds = documentKinds();
    // Days over a whole year, so that no monthly or daily number series fills up.
    auto someDate = [&rng] {
        return QStringLiteral("113%1%2").arg(1 + int(rng() % 12), 2, 10, QLatin1Char('0')).arg(1 + int(rng() % 28), 2, 10, QLatin1Char('0'));
    };
    for (int done = 0; operations <= 0 || done < operations; ++done) {
        const DocumentKind& k = kinds[size_t(rng() % kinds.size())];
        const int action = int(rng() % 10);
        char what = 's';
        try {
            if (action < 5) {
                k.save(c, k.make(rng, 1 + int(rng() % 6), someDate(), kProducts, kWarehouses));
            } else {
                const QStringList numbers = storedNumbers(c, k);
                if (numbers.isEmpty()) continue;
                const QString number = numbers[int(rng() % quint64(numbers.size()))];
                if (action < 8) {
                    std::optional<DocumentModel> doc = LoadDocument(c, *k.type, number);
                    if (!doc) continue;
                    k.edit(rng, *doc, kProducts, kWarehouses);
                    k.save(c, *doc);
                    what = 'e';
                } else {
                    k.remove(c, number);
                    what = 'd';
                }
            }
            std::printf("%c\n", what);
        } catch (const RuleViolation&) {
            std::printf("r\n");   // refused (a number in use, a return beyond the lent paper ...)
        } catch (const db::Error&) {
            std::printf("x\n");   // busy, a number taken at once by another worker
        }
        std::fflush(stdout);
    }
    return 0;
}

int crashTest(const CrashOptions& o)
{
    db::configure(o.info);
    db::Connection& c = db::conn();
    std::mt19937_64 rng(1000003);
    struct Worker {
        std::unique_ptr<QProcess> p;
    };
    qlonglong saves = 0, edits = 0, deletes = 0, refused = 0, failed = 0;
    int kills = 0, violations = 0, rounds = 0;
    quint64 nextSeed = 1;
    auto tally = [&](QProcess& p) {
        for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
            if (line == "s") ++saves;
            else if (line == "e") ++edits;
            else if (line == "d") ++deletes;
            else if (line == "r") ++refused;
            else if (line == "x") ++failed;
        }
    };
    auto start = [&](Worker& w) {
        w.p = std::make_unique<QProcess>();
        w.p->setProcessChannelMode(QProcess::SeparateChannels);
        w.p->start(o.program, o.workerArgs + QStringList{QStringLiteral("--seed"), QString::number(nextSeed++)});
        w.p->waitForStarted(10000);
    };
    auto kill = [&](Worker& w) {
        if (!w.p) return;
        if (w.p->state() != QProcess::NotRunning) {
            w.p->kill();   // SIGKILL
            ++kills;
        }
        w.p->waitForFinished(10000);
        tally(*w.p);
        w.p.reset();
    };
    QElapsedTimer spent;
    spent.start();
    while (kills < o.kills) {
        ++rounds;
        std::vector<Worker> workers(size_t(o.workers));
        for (Worker& w : workers) start(w);
        // Kills one worker at a random moment, and starts another in its place.
        for (int i = 0; i < o.workers * 3 && kills < o.kills; ++i) {
            QThread::msleep(20 + rng() % 250);
            for (Worker& w : workers) tally(*w.p);
            Worker& victim = workers[size_t(rng() % workers.size())];
            kill(victim);
            start(victim);
        }
        QThread::msleep(20 + rng() % 200);
        for (Worker& w : workers) kill(w);
        test::InvariantChecks all;
        all.emptyDocuments = all.stock = true;
        const QStringList broken = test::CheckInvariants(c, all);
        violations += int(broken.size());
        for (const QString& b : broken) std::printf("  violation: %s\n", qPrintable(b));
        std::printf("round %d: %lld saves, %lld edits, %lld deletes, %lld refused, %lld failed, %d kills, %d violations (%.0f s)\n",
                    rounds, saves, edits, deletes, refused, failed, kills, violations, spent.elapsed() / 1000.0);
        std::fflush(stdout);
    }
    std::printf("crash test %s: %lld saves, %lld edits, %lld deletes, %d kills, %d violations\n",
                o.info.engine == db::Engine::Postgres ? "postgres" : "sqlite", saves, edits, deletes, kills, violations);
    return violations;
}

} // namespace bench
