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
#include "db/Database.h"
#include <QStringList>
#include <functional>
#include <optional>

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

// First thing in main: when this process is such a child, runs its work and returns the exit
// status; otherwise nothing.
std::optional<int> runChildIfAsked(int argc, char** argv);

} // namespace test
