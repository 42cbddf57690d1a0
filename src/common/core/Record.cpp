/*
 * Reads, checks, writes and deletes single rows of a table that db::Table describes with a
 * one-column key. The SQL is built from the description: RecordRead lists its columns and
 * RecordFrom takes the row apart in the same order, while a write sends the columns the record
 * carries. Both write functions share one routine and differ in what happens when the row to
 * update has gone. Neither calls CheckRequired, so a caller runs it first where blanks must be
 * refused.
 */
#include "common/core/Record.h"
#include "common/core/RuleViolation.h"
#include "db/Database.h"
#include "db/Table.h"
#include <stdexcept>

double Record::number(const QString& column) const
{
    const QVariant v = m_values.value(column);
    // Text goes through jetVal, as stored() does on writing, so a typed number reads the same
    // before and after a save.
    if (v.typeId() == QMetaType::QString) return db::jetVal(v.toString());
    return v.isNull() ? 0.0 : v.toDouble();
}

QString KeyColumn(const db::Table& t)
{
    if (t.key.size() != 1)
        throw std::logic_error("table without a one-column key: " + std::string(t.name));
    return QString::fromUtf8(t.key.front());
}

namespace {

QString marks(qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")); }

// Brings a value to its column's type before it is bound: text trimmed, numbers as double with
// null as 0, other kinds passed on untouched.
QVariant stored(const db::Column& col, const QVariant& v)
{
    if (col.isText()) return v.isNull() ? QString() : v.toString().trimmed();
    if (col.isNumber()) return v.typeId() == QMetaType::QString ? db::jetVal(v.toString()) : QVariant(v.toDouble());
    return v;
}

} // namespace

db::Command RecordRead(const db::Table& t, const QString& key)
{
    QStringList cols;
    // RecordFrom fetches values by position, so this order must stay that of t.columns.
    for (const db::Column& col : t.columns) cols << db::sqlName(col.name);
    return {QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(cols.join(QStringLiteral(", ")), db::sqlName(t.name), db::sqlName(KeyColumn(t))),
            {key.trimmed()}};
}

std::optional<Record> RecordFrom(const db::Table& t, const db::Rows& rows)
{
    if (rows.empty()) return std::nullopt;
    const db::Row& row = rows.front();
    Record r;
    for (int i = 0; i < int(t.columns.size()); ++i) {
        const db::Column& col = t.columns[size_t(i)];
        if (col.isText()) r.set(col.qname(), row.text(i).trimmed());
        else if (col.isNumber()) r.set(col.qname(), row.number(i));
        else r.set(col.qname(), row[i]);
    }
    return r;
}

std::optional<Record> ReadRecord(db::Connection& c, const db::Table& t, const QString& key)
{
    const db::Command read = RecordRead(t, key);
    return RecordFrom(t, c.query(read.sql, read.params));
}

void CheckRequired(const db::Table& t, const Record& r, const QStringList& columns)
{
    QStringList required = columns;
    // A list given by the caller replaces the description's required flags altogether. Automatic
    // ids are left out of the default list.
    if (required.isEmpty())
        for (const db::Column& col : t.columns)
            if (col.required && col.kind != db::Kind::AutoId) required << col.qname();
    QString blank;   // the first one left blank, where the cursor goes
    QStringList named;
    for (const QString& col : required) {
        named << QStringLiteral("「%1」").arg(col);
        // The test is on the text form, so a number 0 counts as filled in; a null number that
        // RecordFrom turned into 0 passes too.
        if (blank.isEmpty() && r.value(col).toString().trimmed().isEmpty()) blank = col;
    }
    if (!blank.isEmpty())
        throw FieldRuleViolation(named.join(QStringLiteral("、")) + QStringLiteral("欄位不可為空白!"), blank, QStringLiteral("錯誤"));
}

namespace {

void writeRecord(db::Connection& c, const db::Table& t, const Record& r, const QString& oldKey, bool refuseWhenGone)
{
    const QString keyColumn = KeyColumn(t);
    QStringList cols;
    db::Params values;
    // Names and values are appended in the same pass, so the nth mark gets the nth column's value.
    // An unknown column throws before the transaction begins.
    for (const QString& name : r.columns()) {
        const db::Column* col = t.column(name);
        if (!col) throw std::logic_error("no column " + name.toStdString() + " in " + std::string(t.name));
        cols << db::sqlName(col->name);
        values.push_back(stored(*col, r.value(name)));
    }
    const QString table = db::sqlName(t.name);
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QStringLiteral(", ")), marks(cols.size()));

    db::Transaction tx(c);
    if (oldKey.trimmed().isEmpty()) {
        c.exec(insert, values);
    } else {
        QStringList sets;
        for (const QString& col : cols) sets << col + QStringLiteral(" = ?");
        db::Params params = values;
        // The old key comes last, matching the mark in WHERE: two columns give "SET a = ?, b = ?
        // WHERE key = ?" with the values a, b, old key. A new key among the columns therefore
        // renames the row.
        params.push_back(oldKey.trimmed());
        // No row updated means that the old key is no longer there.
        if (c.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(QStringLiteral(", ")), db::sqlName(keyColumn)),
                   params) == 0) {
            if (refuseWhenGone) throw RuleViolation(QStringLiteral("此筆資料已不存在, 無法更新!"), QStringLiteral("更新錯誤"));
            c.exec(insert, values);
        }
    }
    tx.commit();
}

} // namespace

void WriteRecord(db::Connection& c, const db::Table& t, const Record& r, const QString& oldKey)
{
    writeRecord(c, t, r, oldKey, false);
}

void WriteExistingRecord(db::Connection& c, const db::Table& t, const Record& r, const QString& oldKey)
{
    // The refusal applies to updates; an empty `oldKey` still inserts.
    writeRecord(c, t, r, oldKey, true);
}

void RemoveRecord(db::Connection& c, const db::Table& t, const QString& key)
{
    db::Transaction tx(c);
    // The key is trimmed as in RecordRead, so the same text finds the same row.
    c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(db::sqlName(t.name), db::sqlName(KeyColumn(t))), {key.trimmed()});
    tx.commit();
}
