#pragma once
// The description of a table: its columns (kind, byte limit, required), its key and its
// indexes. The schema creates tables from it; record windows take their defaults from it
// (key, navigation, read/insert/update/delete, query options, text box limits).
//
//   const db::Table kBanks{"銀行資料", {
//       {"銀行代號", db::Kind::Text, 4, db::kRequired},
//       {"銀行名稱", db::Kind::Text, 50, db::kRequired},
//       {"會計科目代號", db::Kind::Text, 10}},
//       {"銀行代號"}};
//
// Each area lists its tables in src/db/schema/<area>.cpp (`<area>Tables()`); db::table(name)
// finds any of them. A migration creates tables with createTables(); a later change to a landed
// table goes with a migration that brings older databases to it (addMissingColumns), so that
// a new database and an upgraded one end up alike.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace db {

class Connection;
enum class Engine;

enum class Kind : unsigned char {
    Text,     // TEXT; `bytes` is its length (0: no limit, a memo), see Column
    Date,     // ROC date as text, "1131231" (7 bytes) or a month "11312" (5 bytes)
    Integer,  // 64-bit integer; Jet Byte/Integer/Long and Yes/No flags
    Real,     // double: Jet Single/Double quantities, weights, rates
    Money,    // double: amounts and prices (Jet Currency)
    Blob,     // pictures and other bytes
    AutoId,   // identity primary key, handed out by the engine
};

inline constexpr bool kRequired = true;

struct Column {
    const char* name;
    Kind kind = Kind::Text;
    // Text/Date: its length, 0 none: the characters its box in a record window takes (the box's
    // maximum length), or the CP950 bytes where that window counts bytes (RecordForm::setBoxLimit);
    // a grid cell of the column keeps a byte limit of its own.
    int bytes = 0;
    bool required = false;  // NOT NULL, and a record window refuses it empty
    const char* initial = nullptr;  // value of a new row that does not set it (SQL literal: "0", "'N'")
    bool keepsBlank = false;  // a number left empty is stored empty (null), not 0 (Blankable)

    QString qname() const { return QString::fromUtf8(name); }
    bool isText() const { return kind == Kind::Text || kind == Kind::Date; }
    bool isNumber() const { return kind == Kind::Integer || kind == Kind::Real || kind == Kind::Money; }
};

// A number column whose entry may be left empty and means something only when it is not (a
// negotiated price, a surcharge): a save stores the empty entry as null, so that a stored 0 is a 0
// entered; its readers take null for empty.
inline Column Blankable(Column c)
{
    c.keepsBlank = true;
    return c;
}

struct Index {
    std::vector<const char*> columns;
    bool unique = false;
};

struct Table {
    const char* name;
    std::vector<Column> columns;
    // The columns that identify a row (may be empty). Unique in the database unless keyUnique
    // is off ("identifies a row, not enforced").
    std::vector<const char*> key = {};
    std::vector<Index> indexes = {};   // further indexes (lookups, sort orders)
    bool keyUnique = true;
    // A work table filled by one workstation for its own print or query: it carries the column
    // kSessionColumn, and every reader and writer restricts itself to its own gSessionId.
    bool perSession = false;

    QString qname() const { return QString::fromUtf8(name); }
    const Column* column(const QString& name) const;   // nullptr when absent (case-insensitive)
    QStringList columnNames() const;
    QStringList keyNames() const;
};

// The workstation column of per-session work tables (holds gSessionId).
inline constexpr const char* kSessionColumn = "工作站";

// A table or column name as statements write it: unquoted (PostgreSQL folds ASCII names to lower
// case, as every statement of the program expects), quoted only where it is an SQL keyword ("USER").
QString sqlName(const char* name);
QString sqlName(const QString& name);

// Every described table of every area; throws db::Error for an unknown name.
const Table& table(const QString& name);
const Table* findTable(const QString& name);
const std::vector<const Table*>& allTables();

// The tables that statements whose table name is filled in at run time (`UPDATE %1 …`) may write,
// each named by a literal where the list is declared, so that scripts/check-layers checks it against
// its owner:
//   const db::WrittenTables kCategoryTables{"紙品類別資料", "紙品類別明細"};
//   for (const char* t : kCategoryTables)
//       c.exec(QStringLiteral("DELETE FROM %1 WHERE 代號 = ?").arg(kCategoryTables(t)), {code});
// An entry may carry more than its table (the columns a cascade sets): its first member is `table`,
//   const db::WrittenTables<PartyCodeCopy> copies = {{"客戶明細", "客戶代號", nullptr}, …};
// The call gives the name as a statement writes it (sqlName) and throws Error for a table the list
// lacks. A document type takes its tables from such a list too, or from literals.
QString writtenTableName(const QString& name, const QStringList& tables);

template <class Entry = const char*>
class WrittenTables {
public:
    WrittenTables(std::initializer_list<Entry> entries) : m_entries(entries) {}
    QString operator()(const QString& name) const { return writtenTableName(name, names()); }
    QString operator()(const char* name) const { return (*this)(QString::fromUtf8(name)); }
    QStringList names() const
    {
        QStringList out;
        for (const Entry& e : m_entries) out << QString::fromUtf8(tableOf(e));
        return out;
    }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    size_t size() const { return m_entries.size(); }

private:
    static const char* tableOf(const char* e) { return e; }
    template <class E>
    static const char* tableOf(const E& e)
    {
        return e.table;
    }
    std::vector<Entry> m_entries;
};

// CREATE TABLE and its indexes for the engine (tokens translated, see Schema.h).
QStringList tableDdl(const Table& t, Engine engine);
// Creates the named tables from their descriptions (inside the caller's migration).
void createTables(Connection& c, const std::vector<const char*>& names);
// Adds the described columns a table lacks (a migration after a description gained columns).
void addMissingColumns(Connection& c, const char* name);
// Creates the described indexes a table lacks (a migration after a description gained an index).
void addMissingIndexes(Connection& c, const char* name);
// On a server, statistics of the lengths of a table's numbers: without them the planner takes a
// third of the rows to be longer than the column's width, and reads the numbers that are (the
// partial index `<table>_<column>_長單號`, empty as a rule) by another index across the whole table.
// Nothing on the embedded engine, which reads a partial index it can use.
void addNumberLengthStatistics(Connection& c, const char* table, const char* column);

} // namespace db
