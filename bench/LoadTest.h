#pragma once
// Many workstations saving at once while the long jobs run (bench/LoadTest.cpp).
#include "db/Database.h"
#include <QDate>
#include <QStringList>
#include <map>
#include <vector>

namespace bench {

// What the workstations save: every kind alike (a fifth each, the sales to five customers), or a
// trader's day, three saves in five sales over hundreds of customers, a few of them buying most.
enum class LoadMix { Even, Sales };
QString loadMixName(LoadMix mix);   // "even", "sales"
LoadMix loadMixNamed(const QString& name);

struct LoadOptions {
    int workstations = 10;
    LoadMix mix = LoadMix::Even;
    int seconds = 60;          // the timed period
    bool longJobs = false;     // the recount of every product and a year's ledger back to back meanwhile
    // Of one day, as a day's work is, every save sharing its day's series: from this day, every
    // workstation on the same day, the next one each second (null: each document of a day drawn).
    QDate day;
    QString program;           // this program, for the workers
    QStringList workerArgs;    // the arguments that start a worker on the database (then its seed and period)
};

struct LoadResult {
    std::vector<double> waits;             // each save's, in ms, sorted (those refused included)
    std::map<QString, std::vector<double>> byKind;   // the same by kind of document
    double p50 = -1, p95 = -1, longest = -1, seconds = 0;
    int refused = 0, failed = 0, left = 0; // refused by a rule, failed (a lock not had, ...), not removed afterwards
    int recounts = 0, ledgers = 0;         // the long jobs done meanwhile
    QString firstFailure, firstRefusal;
};

// The wait below which a share `q` of `sorted` lies.
double loadQuantile(const std::vector<double>& sorted, double q);

// Runs the workers for the period and, with longJobs, the long jobs on `c` meanwhile.
LoadResult loadTest(const LoadOptions& options, db::Connection& c);
// One workstation: from `from` until `until` (ms since the epoch) it saves documents of `mix` one
// after another, reporting each save's wait; then it removes them. With `day`, of one day (LoadOptions).
int loadWorker(const db::ConnectionInfo& info, const QString& size, LoadMix mix, quint64 seed, qint64 from, qint64 until,
               QDate day = {});

} // namespace bench
