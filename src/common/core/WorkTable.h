#pragma once
// Work tables filled by one workstation for its own print or query (db::Table::perSession): every
// row carries the workstation's session key (gSessionId) in db::kSessionColumn, and every writer
// and reader restricts itself to its own rows, so two workstations printing at once never see or
// remove each other's rows.
//
//   ClearWorkTable(c, "進貨明細報表");                       // my rows from the last print
//   InsertWorkRow(c, "進貨明細報表", {{"進貨單號", no}, {"序", 1}});
//   c.query("SELECT ... FROM 進貨明細報表 WHERE " + WorkRowsCondition() + " ORDER BY 序", {WorkSessionKey()});
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {
class Connection;
struct Table;
} // namespace db

// This workstation's key (gSessionId); throws std::logic_error when no session is set, since rows
// without a key would be shared by every workstation.
QString WorkSessionKey();

// "工作站 = ?" (with an alias: "a.工作站 = ?"), bound to WorkSessionKey().
QString WorkRowsCondition(const QString& alias = {});

// Work tables are written in transactions of their own that take no writer's lock on a server:
//   db::Transaction tx(c, db::Writes::WorkTables);   // ClearWorkTable, InsertWorkRow, INSERT ... SELECT
// such a transaction may write work tables only (anything else is refused before it is sent).

// This workstation's rows of a work table filled afresh from `select` (its columns those of
// `columns`, in order; the session key among its values where 工作站 is one of them). On a server in
// one transaction of db::Writes::WorkTables; on the embedded engine, whose writers take the file's
// lock in turn, the rows are read first, outside any transaction, and written in a short one, so that
// a long read keeps no save waiting. Inside an open transaction, in it. `plannedEachRun`: the read is
// planned for its values at every run (db::Connection::queryPlannedEachRun). Throws db::Error.
void FillWorkTable(db::Connection& c, const QString& table, const QStringList& columns, const QString& select,
                   const std::vector<QVariant>& params, bool plannedEachRun = false);

// Deletes this workstation's rows. The table must be described as perSession (std::logic_error
// otherwise). Throws db::Error.
void ClearWorkTable(db::Connection& c, const QString& table);
void ClearWorkTable(db::Connection& c, const db::Table& table);

// Adds one row for this workstation: the given columns (described columns of the table; an unknown
// one is a std::logic_error) and the session key. Throws db::Error.
void InsertWorkRow(db::Connection& c, const QString& table, const std::vector<std::pair<QString, QVariant>>& values);
void InsertWorkRow(db::Connection& c, const db::Table& table, const std::vector<std::pair<QString, QVariant>>& values);
