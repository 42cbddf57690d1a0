#pragma once
// Schema per area, created on first start and upgraded by numbered migrations.
//
// Each area keeps its migrations in src/db/schema/<area>.cpp as a function returning
// a list of steps; src/db/schema/all.cpp lists the areas in order.  A step is SQL in the
// subset both engines accept, plus these tokens the layer translates per engine:
//   AUTOID   -> an identity primary key column type
//   BLOB     -> BLOB / BYTEA
//   REALNUM  -> a double-precision column type
//   INTEGER  -> 64-bit on both engines
//   TEXT     -> on PostgreSQL with the C collation: text sorts by code, as on SQLite, whatever
//               the server's locale (casts "AS TEXT" stay as written)
// Steps never drop data; a step runs once, recorded in table schema_migrations.
#include "db/Database.h"
#include <functional>

namespace db {

struct Migration {
    int number;              // 1, 2, 3 … within its area
    QString sql;             // script of ';'-separated statements (may be empty)
    std::function<void(Connection&)> code = {};   // optional extra work after the SQL
};

struct AreaSchema {
    QString area;
    std::vector<Migration> migrations;
};

// All areas, in the order they are created.
const std::vector<AreaSchema>& allSchemas();

// Called before each step that runs (`done` steps of `total` run so far, `step` its area and
// number, e.g. "sales 12") and once more when all have run (done == total, step empty).
// Not called when nothing is pending.
using MigrationProgress = std::function<void(int done, int total, const QString& step)>;

// Runs every migration not yet recorded; each in its own transaction. Returns how many ran.
int migrate(Connection& c, const MigrationProgress& progress = {});
// The same over the given areas instead of allSchemas().
int migrate(Connection& c, const std::vector<AreaSchema>& areas, const MigrationProgress& progress = {});
// How many steps of `areas` migrate() would run.
int pendingMigrations(Connection& c, const std::vector<AreaSchema>& areas = allSchemas());

// Creates or replaces a saved query (a view); column order is part of its contract. Views built on
// it keep working: on PostgreSQL they are made again over the new definition when it cannot be
// replaced in place. A view that no longer compiles against it fails the whole replacement.
void replaceView(Connection& c, const QString& name, const QString& selectSql);

// 銷貨業績統計3's cost, margin and margin rate (成本, 毛利, 毛利率) of the priced lines `q` (with its 小計
// and 令數) at the unit cost `unitCost`, for a statement that reads them without the view.
QString salesMarginColumns(Engine engine, const QString& q, const QString& unitCost);

// PostgreSQL: gives every text column of the schema's tables lacking it the C collation (views
// on them are made again). Run by migrate(); nothing to do the second time. Returns the columns changed.
int collateTextColumns(Connection& c);

// Translates the schema tokens above for the connection's engine.
QString translateDdl(const QString& sql, Engine engine);

} // namespace db
