#pragma once
// Each test gets a fresh database holding the full schema, on the engine named by
// ZELVORA_TEST_ENGINE (sqlite by default; postgres needs the server started by scripts/test).
#include "common/core/ListQuery.h"
#include "db/Database.h"
#include "MessageRecorder.h"
#include "QtPrinters.h"
#include "TestText.h"
#include <gtest/gtest.h>
#include <functional>
#include <utility>
#include <vector>

namespace test {

db::Engine engineUnderTest();

// Connection data of a new, empty database holding the full schema (not configured as db::conn()):
// a new installation's database without the rows it ships (shippedRowTables() emptied), so that
// each test's fixture is its own.
db::ConnectionInfo freshDatabase();
// A new installation's database as the program makes it, its shipped rows included (the chart of
// accounts and its defaults, the standard phrases, the settings and company rows).
db::ConnectionInfo shippedDatabase();
// The tables whose shipped rows freshDatabase() leaves out.
const QStringList& shippedRowTables();
// Removes a database made by freshDatabase (PostgreSQL; SQLite files go with the temp folder).
void dropDatabase(const db::ConnectionInfo& info);
// A new empty database without any schema.
db::ConnectionInfo emptyDatabase();
// A copy of the embedded database `from` (no connection writing it) in a new file with the 1 KB
// pages SQLCipher makes by default, as versions before 4 KB pages made every file.
db::ConnectionInfo olderPagedCopyOf(const db::ConnectionInfo& from);

// A folder removed at process end.
QString tempFolder();

void installFonts();
void cleanupDatabases();

// A row of `table` holding `values` in `columns` (names as the schema writes them).
void InsertRow(db::Connection& c, const QString& table, const QStringList& columns, const db::Params& values);
// The same from (column, value) pairs; the names are QStrings or UTF-8 literals.
template <class Name>
void InsertRow(db::Connection& c, const QString& table, const std::vector<std::pair<Name, QVariant>>& values)
{
    QStringList columns;
    db::Params params;
    for (const auto& [name, value] : values) {
        columns << QString(name);
        params.push_back(value);
    }
    InsertRow(c, table, columns, params);
}

// Each row as one text, its trimmed cells joined by '|': rows compared whole, in order.
QStringList RowTexts(const db::Rows& rows);

// The text of the RuleViolation `act` throws; "" when it goes through.
QString RefusalOf(const std::function<void()>& act);

// The statements `c` sends while `act` runs, in order.
QStringList StatementsSent(db::Connection& c, const std::function<void()>& act);

// What the first `rows` rows of list `q` cost the engine: the embedded engine's steps reading them as
// a lookup does; on the server the rows every node of its first read's plan gave.
quint64 FirstScreenfulWork(db::Connection& c, const ListQuery& q, int rows);
// What statement `sql` with `params` costs the engine, read whole: the embedded engine's steps; on
// the server the rows every node of its plan gave.
quint64 StatementWork(db::Connection& c, const QString& sql, const db::Params& params = {});

// The engine's plan of `sql` with `params`, a line a step: SQLite's EXPLAIN QUERY PLAN details; the
// server's EXPLAIN with sequential scans off, so that a fixture's small tables are not read whole
// where the index would be taken on real data.
QString QueryPlan(db::Connection& c, const QString& sql, const db::Params& params);

// The server's process serving `c` (PostgreSQL).
int ServerProcessOf(db::Connection& c);
// Ends the server's process `pid` from a session of its own (pg_terminate_backend) and waits until
// it is gone, as a restarted server or an administrator ending the session leaves a workstation.
void EndServerProcess(int pid);
// Runs `act` with the server's process of `c` ended as `c` is about to send its `n`-th statement
// (counted from 1; 0: before `act`); true when it was ended (`act` sent that many).
bool WithServerProcessEndedAt(db::Connection& c, int n, const std::function<void()>& act);

// Workstations at once: `work` runs in `processes` child processes together, each on a connection
// of its own to the configured database (the cached one is closed first). Returns each one's exit
// status in order: what `work` returned, 2 when it threw (its text on stderr), -1 when it did not
// exit normally.
std::vector<int> RunWorkstations(int processes, const std::function<int(db::Connection& c, int workstation)>& work);

class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    db::Connection& c() { return db::conn(); }
    // The first test of the process to call it with `name` runs `fill` on its database, which is then
    // kept; later tests start from a copy of what `fill` left (state outside the database is theirs
    // to restore).
    void startFromSnapshot(const QString& name, const std::function<void()>& fill);
    // The test goes on with a new installation's database (shippedDatabase()) in place of its own.
    void startShipped();
    // `act` runs with a second fresh database configured in place of the test's own, which comes
    // back after it (windows `act` opens must be closed by then): the same steps compared on two
    // databases.
    void onAnotherDatabase(const std::function<void()>& act);

    db::ConnectionInfo info;
    MessageRecorder rec;
};

} // namespace test
