#pragma once
#include "db/Database.h"
#include <QDate>
#include <QStringList>

namespace bench {

struct RunOptions {
    db::ConnectionInfo info;
    QString size;              // the generated size ("small", "full")
    QString csv;               // where the table goes as CSV ("" none)
    int repeat = 15;           // timings per interactive step; heavy steps a quarter of it (3 at least)
    QString only;              // a pattern the steps timed must match ("" all)
    QString program;           // this program, and the arguments that start one of its load workers
    QStringList loadWorkerArgs;
    int loadSeconds = 60;      // each load step's timed period
    int loadWorkstations = 0;  // its workstations; 0: the step's own (ten and twenty on a server, four embedded)
    QDate loadDay;             // the load steps' documents all of one day from this one (LoadOptions::day; null: spread)
};

// Times every step on the configured database and prints the table. Needs a QApplication.
// Returns the number of steps that failed (threw).
int runBenchmark(const RunOptions& options);


struct CrashOptions {
    db::ConnectionInfo info;
    int kills = 1000;
    int workers = 6;
    QString program;           // this program, for the workers
    QStringList workerArgs;    // the arguments that start a worker on the database (then "--seed N")
    QString plant;             // a fault the workers plant now and then (one of plantableFaults()), "" none
    // On a server, every restartEvery-th round (0: none) loses the server under load instead of killing
    // workers: `restart` is run (a command restarting the server), or, when it is "", every session of
    // the workers is ended.
    int restartEvery = 0;
    QString restart;
};

// The faults a kill test can plant to show that its checks catch them: a header committed before
// its lines, a voucher's lines committed apart, an invoice number entered twice, stock moved
// after the document's transaction, two saves taking one number (one numbered outside its lock).
QStringList plantableFaults();

// Workers save, edit and delete documents while they are killed at random moments; after each
// round the database is checked. Returns the number of violations found; `uncovered` gets the
// number of kinds and operations of which an action, tried a few times, never got through.
int crashTest(const CrashOptions& options, int* uncovered = nullptr);
// One worker: saves, edits and deletes until it is killed (or `operations` are done, when > 0). With
// `ledger`, of a round that loses the server: documents alone, its own edited and deleted, until its
// input is closed.
int crashWorker(const db::ConnectionInfo& info, quint64 seed, int operations = 0, const QString& plant = {}, bool ledger = false);

} // namespace bench
