/*
 * Writes the work tables so that each delete and each single insert carries this workstation's
 * key. FillWorkTable replaces the station's rows in one transaction, either by a single INSERT ...
 * SELECT or by reading first and writing afterwards. The public writers pass their table through
 * workTable before any SQL for it is run.
 */
#include "common/core/WorkTable.h"
#include "common/core/globals.h"
#include "db/Batch.h"
#include "db/Database.h"
#include "db/Table.h"
#include <stdexcept>

namespace {

const db::Table& workTable(const db::Table& t)
{
    if (!t.perSession) throw std::logic_error("not a per-workstation work table: " + std::string(t.name));
    return t;
}

} // namespace

QString WorkSessionKey()
{
    if (gSessionId.isEmpty()) throw std::logic_error("work table used without a session");
    return gSessionId;
}

QString WorkRowsCondition(const QString& alias)
{
    const QString column = db::sqlName(db::kSessionColumn);
    return (alias.isEmpty() ? column : alias + QLatin1Char('.') + column) + QStringLiteral(" = ?");
}

void ClearWorkTable(db::Connection& c, const QString& table) { ClearWorkTable(c, db::table(table)); }

void ClearWorkTable(db::Connection& c, const db::Table& table)
{
    const QString key = WorkSessionKey();
    c.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(db::sqlName(workTable(table).name), WorkRowsCondition()), {key});
}

void InsertWorkRow(db::Connection& c, const QString& table, const std::vector<std::pair<QString, QVariant>>& values)
{
    InsertWorkRow(c, db::table(table), values);
}

void InsertWorkRow(db::Connection& c, const db::Table& table, const std::vector<std::pair<QString, QVariant>>& values)
{
    const db::Table& t = workTable(table);
    QStringList columns, marks;
    db::Params params;
    // Names are looked up in the table's description and values are bound, so no caller's text
    // enters the SQL. Marks and parameters grow in step, with the session key last in both; a
    // caller must not pass that column itself.
    for (const auto& [name, value] : values) {
        const db::Column* col = t.column(name);
        if (!col) throw std::logic_error("no column " + name.toStdString() + " in " + std::string(t.name));
        columns << db::sqlName(col->name);
        marks << QStringLiteral("?");
        params.push_back(value);
    }
    columns << db::sqlName(db::kSessionColumn);
    marks << QStringLiteral("?");
    params.push_back(WorkSessionKey());
    c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(db::sqlName(t.name), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
           params);
}

void FillWorkTable(db::Connection& c, const QString& table, const QStringList& columns, const QString& select,
                   const std::vector<QVariant>& params, bool plannedEachRun)
{
    const db::Table& t = workTable(db::table(table));
    // Unlike InsertWorkRow, this adds no session column, and the column names go into the SQL as
    // given.
    const QString into = QStringLiteral("INSERT INTO %1 (%2) ").arg(db::sqlName(t.name), columns.join(QStringLiteral(", ")));
    // In this branch the old rows are deleted before the select runs, so the select must not count
    // on reading them.
    if (c.inTransaction() || c.engine() != db::Engine::SQLite) {
        db::Transaction tx(c, db::Writes::WorkTables);
        ClearWorkTable(c, t);
        if (plannedEachRun) c.execPlannedEachRun(into + select, params);
        else c.exec(into + select, params);
        tx.commit();
        return;
    }
    // If this read throws, the old rows have not been touched. A read that finds nothing still
    // clears them below.
    const db::Rows rows = plannedEachRun ? c.queryPlannedEachRun(select, params) : c.query(select, params);
    std::vector<db::Params> values;
    values.reserve(size_t(rows.size()));
    for (const db::Row& r : rows) {
        db::Params v;
        for (int i = 0; i < r.size(); ++i) v.push_back(r[i]);
        values.push_back(std::move(v));
    }
    db::Transaction tx(c, db::Writes::WorkTables);
    ClearWorkTable(c, t);
    c.execAll(db::insertRows(c, t.qname(), columns, values));
    tx.commit();
}
