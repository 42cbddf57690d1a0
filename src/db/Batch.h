#pragma once
// Writing many rows in few statements, and counting what a connection sends.
//
//   c.execAll(db::insertRows(c, "紙品倉別", {"倉別", "庫存數量", "紙品代號"}, rows));
//   const quint64 before = db::traffic(c).statements;
#include "db/Database.h"
#include <functional>

namespace db {

// Rows of one described table written together (a document's lines, its stock moves): each row
// gives a value for every column named, in order; send the commands with execAll (one round trip
// on a server). insertRows puts many rows in one INSERT on a server, in groups of 1, 2, 4 ... 32 so
// that few statement texts are kept prepared, within every engine's limit of bound values; the
// embedded engine likewise into a table with triggers, else one statement a row (a statement of many
// rows keeps a journal of the pages it changes, which a one-row statement without triggers does not;
// one with triggers keeps it for every row). updateRows sets `sets` on the rows its `keys` find, a
// statement a row (a row's values: those of `sets`, then those of `keys`); Added gives each column of `sets`
// COALESCE(column, 0) plus the row's value instead. Table and column names are the code's own,
// never input.
std::vector<Command> insertRows(Connection& c, const QString& table, const QStringList& columns, const std::vector<Params>& rows);
enum class Setting { Value, Added };
std::vector<Command> updateRows(const QString& table, const QStringList& sets, const QStringList& keys, const std::vector<Params>& rows,
                                Setting how = Setting::Value);

// Rows of values set on the rows their keys find (a row's values: those of `sets`, then those of
// `keys`), as updateRows, on a server many rows a statement (UPDATE ... FROM (VALUES ...)) in the
// groups insertRows takes. `where` further limits the rows written: a condition that names the
// table by its own name, whose marks are bound from `whereParams`. Of rows with the same keys the
// last one's values are written. The table must be described.
std::vector<Command> updateRows(Engine engine, const QString& table, const QStringList& sets, const QStringList& keys,
                                const std::vector<Params>& rows, const QString& where = {}, const Params& whereParams = {});

// The same rows in one statement on a server, however many (UPDATE ... FROM unnest(...), each
// column's values bound as one array): a statement's start and end, with each of the table's
// indexes opened, cost more than writing a few rows, which a large update repeats for every 32.
// For values an array would read otherwise than the column's cast (a fraction for a whole-number
// column, a number for a text one, bytes), as updateRows. On the embedded engine a table with
// triggers takes as many rows a statement as its bound values allow (as insertRows, for the same
// reason); one without, as updateRows. A table not described goes a row a statement.
std::vector<Command> updateRowsAtOnce(Connection& c, const QString& table, const QStringList& sets, const QStringList& keys,
                                      const std::vector<Params>& rows);

// Texts as one bound value a server reads as a text array (`= ANY(CAST(? AS TEXT[]))`): a
// statement for any number of keys, planned once.
QString textArray(const QStringList& texts);

// A statement for many keys: `sql` holds "%1" where the keys' marks go (IN (%1)); `before` and
// `after` are the values bound ahead of and behind the keys. One statement per 400 keys (within
// every engine's limit of bound values); none without keys. queryIn gives the rows of them all.
std::vector<Command> commandsIn(const QString& sql, const QStringList& keys, const Params& before = {}, const Params& after = {});
std::vector<Row> queryIn(Connection& c, const QString& sql, const QStringList& keys, const Params& before = {},
                         const Params& after = {});
// The same on a server in one statement however many keys, `IN (%1)` (which `sql` must hold once)
// read as `= ANY(...)` of the keys bound as one text array: a statement planned once and run once
// instead of one per 400 keys. For keys compared as texts; with one key, and elsewhere, as above.
std::vector<Command> commandsInAtOnce(Engine engine, const QString& sql, const QStringList& keys, const Params& before = {},
                                      const Params& after = {});
std::vector<Row> queryInAtOnce(Connection& c, const QString& sql, const QStringList& keys, const Params& before = {},
                               const Params& after = {});

// Writes whose counts nobody reads, sent with whatever the connection sends next in the same
// transaction (the next read, write or the commit): inside a transaction a server gets them in that
// statement's round trip. A failure among them is raised by that later call (at the latest by the
// commit, which then fails); a rollback drops those not yet sent. Outside a transaction, on the
// embedded engine and on a test's stand-in they run at once, as execAll.
void execLater(Connection& c, const std::vector<Command>& commands);

// For the rest of the open transaction, statements kept prepared run on the plan made once for any
// values (a server otherwise plans each of their first runs afresh, which costs several times what
// running a key lookup or a row's write does). Only for statements whose best plan cannot depend on
// the values: a key whose column holds one value on most rows gets a whole-table scan.
void useKeptPlans(Connection& c);

// What a connection of the engines has sent so far: the statements the engine ran (a script counts
// each of its statements) and the waits for a reply (a server's round trips: a pipeline of
// statements is one, so is preparing a statement or a cursor's fetch; on the embedded engine one a
// statement). Zero for a connection of no engine (a test's stand-in). `steps`: the work of the
// embedded engine's statements (the steps of its virtual machine, a few for each row it reads);
// zero on a server.
struct Traffic {
    quint64 statements = 0, roundTrips = 0, steps = 0;
};
Traffic traffic(const Connection& c);
// Calls `log` with each statement's text as the connection sends it (a save's statements listed);
// an empty function stops it.
void setStatementLog(Connection& c, std::function<void(const QString&)> log);

} // namespace db
