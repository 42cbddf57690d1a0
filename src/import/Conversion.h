#pragma once
// The conversion of an older database of the system into the current one.
//
// Every table the current schema describes is, by name: kept (the default chart tables, the
// inspection guide, the signed-in workstations), emptied (work and print tables), or replaced by
// the older table's rows: the columns of the same name (letter case included) carried over, the
// others 0 or empty text. Everything happens in one transaction: it is committed only when every
// table was read and every row written; a refused row, a read error or a database error leaves
// the database as it was. Each table's rows read, written and refused are counted.
#include "db/Database.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The older database, table by table.
class ConversionSource {
public:
    virtual ~ConversionSource() = default;
    // The table's column names, or nullopt when the older database has no such table.
    virtual std::optional<QStringList> columns(const QString& table) = 0;
    // Hands over every row of the table, values in the order of columns() (a null QVariant for
    // an absent value, text for numbers and dates, QByteArray for binary). Throws on a read error.
    virtual void readRows(const QString& table, const std::function<void(const std::vector<QVariant>&)>& row) = 0;
};

// An older .mdb file read through mdbtools. Throws RuleViolation when it cannot be opened.
std::unique_ptr<ConversionSource> OpenMdbSource(const QString& path);

struct ConvertedTable {
    enum class Class { Kept, Emptied, Replaced };
    QString table;
    Class kind = Class::Replaced;
    bool inSource = false;
    int read = 0, written = 0, refused = 0;
    QString firstRefusal;   // the database's reason for the first refused row
};

struct ConversionReport {
    std::vector<ConvertedTable> tables;
    bool committed = false;
    int refused() const;
    // One line per table that has rows or refusals: "表名: 讀取 n 筆, 寫入 n 筆, 拒絕 n 筆".
    QStringList lines() const;
};

// How a table of the current schema is treated.
ConvertedTable::Class ConversionClassOf(const QString& table);

// Progress: the table in hand (from 1) of `count`, its name.
using ConversionProgress = std::function<void(int table, int count, const QString& name)>;

// Converts `source` into the database of `c` in one transaction (see above). Throws on a read or
// database error (nothing changed); returns the counts, committed only when no row was refused.
ConversionReport ConvertDatabase(db::Connection& c, ConversionSource& source, const ConversionProgress& progress = {});

// Tests: how the window opens its source (OpenMdbSource unless replaced; an empty function restores it).
void SetConversionSourceOpener(std::function<std::unique_ptr<ConversionSource>(const QString& path)> opener);
std::unique_ptr<ConversionSource> OpenConversionSource(const QString& path);
