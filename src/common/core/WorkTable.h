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

// Deletes this workstation's rows. The table must be described as perSession (std::logic_error
// otherwise). Throws db::Error.
void ClearWorkTable(db::Connection& c, const QString& table);
void ClearWorkTable(db::Connection& c, const db::Table& table);

// Adds one row for this workstation: the given columns (described columns of the table; an unknown
// one is a std::logic_error) and the session key. Throws db::Error.
void InsertWorkRow(db::Connection& c, const QString& table, const std::vector<std::pair<QString, QVariant>>& values);
void InsertWorkRow(db::Connection& c, const db::Table& table, const std::vector<std::pair<QString, QVariant>>& values);
