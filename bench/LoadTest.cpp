// Many workstations at once: worker processes, each a workstation with a connection of its own, save
// documents as their windows save them, one after another, while this process runs the long jobs
// back to back (the recount of every product from every movement, a year's general ledger), or
// nothing. Every save's wait is timed, from the call to its return; afterwards each worker removes
// what it saved (untimed), so that the data stay as they were.
#include "BenchData.h"
#include "BenchDocuments.h"
#include "LoadTest.h"
#include "accounting/Ledgers.h"
#include "common/core/RocDate.h"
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

// What a workstation saves, at random: 20-line sales and purchases, 5-line stock-outs, transfers and
// vouchers, each kind as often as the mix has it (in tenths).
struct LoadKind {
    const char* name;
    int lines, even, sales;
};
const LoadKind kLoadKinds[] = {
    {"sale", 20, 2, 6}, {"purchase", 20, 2, 1}, {"stock-out", 5, 2, 1}, {"transfer", 5, 2, 1}, {"transfer-voucher", 5, 2, 1}};

const LoadKind& drawKind(std::mt19937_64& rng, LoadMix mix)
{
    int n = int(rng() % 10);
    for (const LoadKind& k : kLoadKinds)
        if ((n -= mix == LoadMix::Sales ? k.sales : k.even) < 0) return k;
    return kLoadKinds[0];
}

// A trader's customers: the one of rank r (from 0) buys in proportion to 1 / (r + 1), so that the
// first fifth of them takes about four sales in five; the ranks lie scattered over the codes.
class Customers {
public:
    Customers(int count, quint64 seed)
    {
        double sum = 0;
        for (int r = 0; r < count; ++r) m_cumulative.push_back(sum += 1.0 / (r + 1));
        for (int i = 0; i < count; ++i) m_codes.push_back(i);
        std::shuffle(m_codes.begin(), m_codes.end(), std::mt19937_64(seed));   // the same ranks on every workstation
    }
    QString draw(std::mt19937_64& rng) const
    {
        const double at = std::uniform_real_distribution<double>(0, m_cumulative.back())(rng);
        const size_t r = size_t(std::lower_bound(m_cumulative.begin(), m_cumulative.end(), at) - m_cumulative.begin());
        return customerCode(m_codes[std::min(r, m_codes.size() - 1)]);
    }

private:
    std::vector<double> m_cumulative;
    std::vector<int> m_codes;
};

// The days the documents are dated and saved on: every day of the generated data's last year, so
// that no day's or month's number series fills however fast the workstations save.
QDate drawDay(std::mt19937_64& rng)
{
    const QDate first(2024, 1, 1);
    return first.addDays(qint64(rng() % quint64(first.daysTo(QDate(2025, 1, 1)))));
}

// How long a load of one day stays on each day (ms).
constexpr qint64 kOneDayMs = 1000;

const DocumentKind& loadKind(const char* name)
{
    for (const DocumentKind& k : documentKinds())
        if (k.name == QString::fromUtf8(name)) return k;
    throw std::invalid_argument("no such document kind");
}

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

} // namespace

QString loadMixName(LoadMix mix) { return mix == LoadMix::Sales ? QStringLiteral("sales") : QStringLiteral("even"); }

LoadMix loadMixNamed(const QString& name)
{
    if (name == QLatin1String("sales")) return LoadMix::Sales;
    if (name.isEmpty() || name == QLatin1String("even")) return LoadMix::Even;
    throw std::invalid_argument("mix: even or sales");
}

double loadQuantile(const std::vector<double>& sorted, double q)
{
    if (sorted.empty()) return -1;
    return sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size() - 1) + 0.5))];
}

int loadWorker(const db::ConnectionInfo& info, const QString& size, LoadMix mix, quint64 seed, qint64 from, qint64 until, QDate oneDay)
{
    db::configure(info);
    gSessionId = QStringLiteral("LOAD\\%1").arg(seed);
    db::Connection& c = db::conn();
    std::mt19937_64 rng(seed);
    const DataSize s = dataSize(size);
    const int products = std::min(s.products, 2000), warehouses = s.warehouses;
    const Customers customers(std::min(s.customers, 600), 73);
    struct Saved {
        const DocumentKind* kind;
        QString number;
        QDate day;
    };
    std::vector<Saved> saved;
    while (nowMs() < from) QThread::msleep(1);
    while (nowMs() < until) {
        const LoadKind& kind = drawKind(rng, mix);
        const char* name = kind.name;
        const DocumentKind& k = loadKind(name);
        // Saved on the day it is dated: the kinds numbered by the month of saving spread too.
        // Of one day: every workstation on the same day, all of them moving on to the next together
        // each second, before the day's series of a thousand numbers fills. Drawn alike either way,
        // so that the documents are those of the spread load.
        const QDate drawn = drawDay(rng);
        const QDate day = oneDay.isValid() ? oneDay.addDays((nowMs() - from) / kOneDayMs) : drawn;
        const ScopedToday today(day);
        DocumentModel doc = k.make(rng, std::min(kind.lines, k.maxLines), RocDateOf(day), products, warehouses);
        if (mix == LoadMix::Sales && k.name == QLatin1String("sale")) doc.header[QStringLiteral("客戶代號")] = customers.draw(rng);
        QElapsedTimer t;
        t.start();
        try {
            saved.push_back({&k, k.save(c, doc), day});
            std::printf("s %.3f %s\n", double(t.nsecsElapsed()) / 1e6, name);
        } catch (const RuleViolation& e) {
            std::printf("r %.3f %s %s\n", double(t.nsecsElapsed()) / 1e6, name, qPrintable(e.text().simplified()));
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
            const ScopedToday today(it->day);
            it->kind->remove(c, it->number);
        } catch (const std::exception& e) {
            std::printf("left %s %s: %s\n", qPrintable(it->kind->name), qPrintable(it->number), e.what());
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
        p->start(o.program, o.workerArgs + QStringList{QStringLiteral("--mix"), loadMixName(o.mix), QStringLiteral("--seed"), QString::number(7000 + w), QStringLiteral("--from"),
                                                       QString::number(from), QStringLiteral("--until"), QString::number(until)} +
                                     (o.day.isValid() ? QStringList{QStringLiteral("--day"), o.day.toString(Qt::ISODate)} : QStringList()));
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
            // A refused save waited as long as it took to be told: it counts among the waits.
            if (line.startsWith("s ") || line.startsWith("r ")) {
                const QList<QByteArray> parts = line.split(' ');
                const double ms = parts.value(1).toDouble();
                out.waits.push_back(ms);
                out.byKind[QString::fromUtf8(parts.value(2))].push_back(ms);
                if (line.startsWith("r ") && ++out.refused == 1) out.firstRefusal = QString::fromUtf8(line.mid(2));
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
