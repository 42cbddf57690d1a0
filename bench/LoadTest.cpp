// Many workstations at once: worker processes, each a workstation with a connection of its own, save
// documents as their windows save them, one after another, while this process runs the long jobs
// back to back (the recount of every product from every movement, a year's general ledger), or
// nothing. Every save's wait is timed, from the call to its return; afterwards each worker removes
// what it saved (untimed), so that the data stay as they were.
#include "BenchData.h"
#include "BenchDocuments.h"
#include "LoadTest.h"
#include "accounting/Ledgers.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "master/StockRebuild.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

namespace bench {

namespace {

// What a workstation saves, in turn at random: 20-line sales and purchases, 5-line stock-outs,
// transfers and vouchers.
const std::pair<const char*, int> kLoadKinds[] = {
    {"sale", 20}, {"purchase", 20}, {"stock-out", 5}, {"transfer", 5}, {"transfer-voucher", 5}};

const DocumentKind& loadKind(const char* name)
{
    for (const DocumentKind& k : documentKinds())
        if (k.name == QString::fromUtf8(name)) return k;
    throw std::invalid_argument("no such document kind");
}

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

} // namespace

double loadQuantile(const std::vector<double>& sorted, double q)
{
    if (sorted.empty()) return -1;
    return sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size() - 1) + 0.5))];
}

int loadWorker(const db::ConnectionInfo& info, const QString& size, quint64 seed, qint64 from, qint64 until)
{
    db::configure(info);
    gSessionId = QStringLiteral("LOAD\\%1").arg(seed);
    db::Connection& c = db::conn();
    std::mt19937_64 rng(seed);
    const DataSize s = dataSize(size);
    const int products = std::min(s.products, 2000), warehouses = s.warehouses;
    std::vector<std::pair<const DocumentKind*, QString>> saved;
    while (nowMs() < from) QThread::msleep(1);
    while (nowMs() < until) {
        const auto& [name, lines] = kLoadKinds[rng() % std::size(kLoadKinds)];
        const DocumentKind& k = loadKind(name);
        // The days of one month: each day's series holds what a day's saves take.
        const QString date = QStringLiteral("11312%1").arg(1 + int(rng() % 28), 2, 10, QLatin1Char('0'));
        DocumentModel doc = k.make(rng, std::min(lines, k.maxLines), date, products, warehouses);
        QElapsedTimer t;
        t.start();
        try {
            saved.push_back({&k, k.save(c, doc)});
            std::printf("s %.3f %s\n", double(t.nsecsElapsed()) / 1e6, name);
        } catch (const RuleViolation& e) {
            std::printf("r %.3f %s\n", double(t.nsecsElapsed()) / 1e6, qPrintable(e.text().simplified()));
        } catch (const std::exception& e) {
            std::printf("x %.3f %s\n", double(t.nsecsElapsed()) / 1e6, qPrintable(QString::fromUtf8(e.what()).simplified().left(200)));
        }
        std::fflush(stdout);
        // The clerk reads the window's message: the program's idle work (the embedded log's
        // checkpoint) runs there, untimed.
        QCoreApplication::processEvents();
    }
    std::printf("end\n");
    std::fflush(stdout);
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
        try {
            it->first->remove(c, it->second);
        } catch (const std::exception& e) {
            std::printf("left %s %s: %s\n", qPrintable(it->first->name), qPrintable(it->second), e.what());
        }
    }
    std::printf("removed\n");
    return 0;
}

LoadResult loadTest(const LoadOptions& o, db::Connection& c)
{
    LoadResult out;
    const qint64 from = nowMs() + 4000, until = from + qint64(o.seconds) * 1000;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int w = 0; w < o.workstations; ++w) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(o.program, o.workerArgs + QStringList{QStringLiteral("--seed"), QString::number(7000 + w), QStringLiteral("--from"),
                                                       QString::number(from), QStringLiteral("--until"), QString::number(until)});
        p->waitForStarted(10000);
        workers.push_back(std::move(p));
    }
    std::vector<QByteArray> text(workers.size());
    const auto readAll = [&] {
        for (size_t i = 0; i < workers.size(); ++i) {
            workers[i]->waitForReadyRead(0);   // what the pipe holds, without an event loop
            text[i] += workers[i]->readAllStandardOutput();
        }
    };
    // A worker's period ends with its line "end" (or with the worker, should it fail).
    const auto ended = [&] {
        readAll();
        for (size_t i = 0; i < workers.size(); ++i)
            if (!text[i].contains("\nend\n") && !text[i].startsWith("end\n") && workers[i]->state() != QProcess::NotRunning) return false;
        return true;
    };
    while (nowMs() < from) QThread::msleep(5);
    if (o.longJobs) {
        StockRebuild every;
        every.everyMovement = true;
        const LedgerRange year = MakeLedgerRange(QStringLiteral("1130101"), QStringLiteral("1131231"));
        while (!ended()) {
            RebuildStockFromMovements(c, every);
            ++out.recounts;
            if (ended()) break;
            BuildGeneralLedgerTable(c, year);
            ++out.ledgers;
        }
    }
    while (!ended()) QThread::msleep(20);
    out.seconds = o.seconds;
    for (auto& p : workers) {
        p->waitForFinished(-1);
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) ++out.failed;
    }
    readAll();
    for (const QByteArray& t : text)
        for (const QByteArray& line : t.split('\n')) {
            if (line.startsWith("s ")) {
                const QList<QByteArray> parts = line.split(' ');
                const double ms = parts.value(1).toDouble();
                out.waits.push_back(ms);
                out.byKind[QString::fromUtf8(parts.value(2))].push_back(ms);
            }
            else if (line.startsWith("r ")) {
                ++out.refused;
                if (out.firstRefusal.isEmpty()) out.firstRefusal = QString::fromUtf8(line.mid(2));
            }
            else if (line.startsWith("x ")) {
                ++out.failed;
                if (out.firstFailure.isEmpty()) out.firstFailure = QString::fromUtf8(line.mid(2));
            } else if (line.startsWith("left ")) {
                ++out.left;
            }
        }
    std::sort(out.waits.begin(), out.waits.end());
    for (auto& [kind, waits] : out.byKind) std::sort(waits.begin(), waits.end());
    out.p50 = loadQuantile(out.waits, 0.5);
    out.p95 = loadQuantile(out.waits, 0.95);
    out.longest = out.waits.empty() ? -1 : out.waits.back();
    return out;
}

} // namespace bench
