#pragma once
// Legacy dBase files written by shapelib's own writer, an older database held in memory, and a
// fresh database with the program folder in a folder of its own.
#include "DbFixture.h"
#include "import/Conversion.h"
#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

namespace importtest {

// Text in the legacy code page.
QByteArray Big5(const QString& text);

struct DbfField {
    const char* name;
    int width = 20;
    char type = 'C';    // 'N': the values are written as given, blanks included
    int decimals = 0;
};
// One record: raw bytes per field ("" writes an empty field); `deleted` marks it deleted.
struct DbfRow {
    std::vector<QByteArray> values;
    bool deleted = false;
};
// Writes a dBase III file; returns its path.
QString WriteDbf(const QString& path, const std::vector<DbfField>& fields, const std::vector<DbfRow>& rows);
// The fields F01 .. Fnn, `width` bytes each.
std::vector<DbfField> Fields(int count, int width = 40);

// An older database: tables with their columns and rows.
class FakeSource : public ConversionSource {
public:
    struct Table {
        QStringList columns;
        std::vector<std::vector<QVariant>> rows;
    };
    std::map<QString, Table> tables;
    std::optional<QStringList> columns(const QString& table) override;
    void readRows(const QString& table, const std::function<void(const std::vector<QVariant>&)>& row) override;
};

class ImportTest : public test::DbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A file in the test's own folder.
    QString file(const QString& name) const;
    int count(const QString& table);
    // One column of the row whose `keyColumn` is `key`, as text ("<none>" without such a row).
    QString value(const QString& table, const QString& keyColumn, const QString& key, const QString& column);

    QString home;
};

} // namespace importtest
