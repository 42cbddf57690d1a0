#pragma once
// One row of a described table (db::Table) and the generic store every simple master uses:
// read by key, required fields, insert or update in one transaction, delete.
//
//   const db::Table& t = db::table("銀行資料");
//   std::optional<Record> r = ReadRecord(c, t, "0001");
//   r->set("戶名", "中興紙業");
//   CheckRequired(t, *r);                 // RuleViolation "「銀行代號」、「銀行名稱」欄位不可為空白!"
//   WriteRecord(c, t, *r, "0001");        // a duplicate key throws db::Error (isUniqueViolation)
//
// Tables with a key of one column only.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class Rows;
struct Command;
struct Table;
}

// Values by column name (as the description spells it). Text columns hold text, number columns
// a double, blobs a QByteArray. A column the record does not carry is left alone by WriteRecord.
class Record {
public:
    QString text(const QString& column) const { return m_values.value(column).toString(); }
    double number(const QString& column) const;
    QVariant value(const QString& column) const { return m_values.value(column); }
    bool has(const QString& column) const { return m_values.contains(column); }
    void set(const QString& column, const QVariant& value) { m_values.insert(column, value); }
    void remove(const QString& column) { m_values.remove(column); }
    QStringList columns() const { return m_values.keys(); }
    bool operator==(const Record& o) const { return m_values == o.m_values; }

private:
    QMap<QString, QVariant> m_values;
};

// The key column of a table described with a one-column key; throws std::logic_error otherwise.
QString KeyColumn(const db::Table& t);

// The row whose key equals `key` trimmed, every described column: text trimmed (null gives ""),
// numbers as double (null gives 0). nullopt when no row has the key. Throws db::Error.
std::optional<Record> ReadRecord(db::Connection& c, const db::Table& t, const QString& key);
// The same read as a statement, to be sent with others, and the record from its rows.
db::Command RecordRead(const db::Table& t, const QString& key);
std::optional<Record> RecordFrom(const db::Table& t, const db::Rows& rows);

// The required columns that a save refuses empty: `columns`, or the description's required ones.
// Throws FieldRuleViolation "「a」、「b」欄位不可為空白!" (title "錯誤") naming all of them when any is
// blank; its column is the first blank one.
void CheckRequired(const db::Table& t, const Record& r, const QStringList& columns = {});

// One transaction. With `oldKey` empty the record is inserted; otherwise the row under `oldKey`
// gets the record's columns (the key among them may change) and, when that row has gone
// meanwhile, the record is inserted. Text is trimmed; an empty text is stored as "". Only the
// described columns the record carries are written; others throw std::logic_error.
// A duplicate key throws db::Error (isUniqueViolation) and nothing stays written.
void WriteRecord(db::Connection& c, const db::Table& t, const Record& r, const QString& oldKey = {});

// As WriteRecord, but a row under `oldKey` gone meanwhile (another workstation deleted or renamed
// it) is not added again: RuleViolation "此筆資料已不存在, 無法更新!" (title "更新錯誤"), nothing written.
void WriteExistingRecord(db::Connection& c, const db::Table& t, const Record& r, const QString& oldKey);

// Deletes the row under `key` in one transaction (nothing when there is none).
void RemoveRecord(db::Connection& c, const db::Table& t, const QString& key);
