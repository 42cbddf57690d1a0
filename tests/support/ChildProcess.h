#pragma once
// Work killed half-way in a fresh process: the test program started again (not forked), running
// work a test file registered by name, so that no state of the parent (threads, connections,
// caches) reaches the child however many rounds a test runs.
//
//   const bool kBackupWork = test::registerChildWork("backup", [](const db::ConnectionInfo& info, const QStringList& args) {
//       auto own = db::open(info);
//       BackupDatabase(*own, info, args.at(0));
//   });
//   ASSERT_TRUE(test::KillChildWhileRunning("backup", db::configured(), {target}, 200000));
//
// No kill depends on the machine's speed where the test needs the work to have got somewhere: the
// child tells each completed step (childStepDone) and the end of its work, and the parent kills it
// a given time after the step it waits for (KillChildAt), or once the work is done
// (KillChildWhenDone); TimeChildSteps measures the steps for a test to choose its delays from.
#include "db/Database.h"
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace test {

// Runs in the child with the parent's connection data and arguments; the child waits to be killed
// once it returns, and ends with status 2 when it throws (its text on stderr).
using ChildWork = std::function<void(const db::ConnectionInfo& info, const QStringList& args)>;
// Registers `work` under `name`, at static initialisation; returns true.
bool registerChildWork(const char* name, ChildWork work);

// Starts the test program again running the work `name` on `info` with `args`, the workstation
// (gSessionId) and the environment passed along; waits until the work has begun, then kills the
// child with SIGKILL after `delay` microseconds. False, with a test failure, when the child did not
// begin its work or ended by itself.
bool KillChildWhileRunning(const char* name, const db::ConnectionInfo& info, const QStringList& args, unsigned delay);

// Where a kill falls: `delay` microseconds after the child reported `steps` completed steps.
struct KillPoint {
    int steps = 0;
    unsigned delay = 0;
};
// As KillChildWhileRunning, the kill at `at`. False, with a test failure, when the child did not
// begin, ended by itself or its work returned before it reached the steps.
bool KillChildAt(const char* name, const db::ConnectionInfo& info, const QStringList& args, KillPoint at);
// Kills the child once its work has returned (a writer's state left as a kill leaves it).
bool KillChildWhenDone(const char* name, const db::ConnectionInfo& info, const QStringList& args);
// The length of each of the first `steps` steps of the work (milliseconds), the child killed after
// them; empty, with a test failure, when it did not get so far.
std::vector<double> TimeChildSteps(const char* name, const db::ConnectionInfo& info, const QStringList& args, int steps);
// In the child's work: one step is complete.
void childStepDone();

// First thing in main: when this process is such a child, runs its work and returns the exit
// status; otherwise nothing.
std::optional<int> runChildIfAsked(int argc, char** argv);

} // namespace test
