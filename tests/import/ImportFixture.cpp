/*
 * Supplies the import tests with input files, an in-memory older database and a folder of their
 * own. WriteDbf turns field descriptions and raw byte rows into a dBase file, with Big5 encoding
 * the text and Fields naming the columns. FakeSource answers conversion reads from its table map.
 * ImportTest points ZELVORA_HOME at a new folder on top of the DbTest database, and its count and
 * value read results back.
 */
#include "ImportFixture.h"
#include "common/core/Text.h"
#include <QDir>
#include <QFile>
#include <iconv.h>
#include <shapefil.h>

namespace importtest {

QByteArray Big5(const QString& text)
{
    const QByteArray in = text.toUtf8();
    iconv_t cd = iconv_open("CP950", "UTF-8");
    // Twice the UTF-8 length plus 4 leaves room to spare: 甲 is 3 bytes in, 2 out. The buffer is
    // 10, iconv leaves ol at 8, and truncate keeps 2.
    QByteArray out(in.size() * 2 + 4, '\0');
    char* ip = const_cast<char*>(in.constData());
    size_t il = size_t(in.size());
    char* op = out.data();
    size_t ol = size_t(out.size());
    iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    out.truncate(out.size() - qsizetype(ol));
    return out;
}

QString WriteDbf(const QString& path, const std::vector<DbfField>& fields, const std::vector<DbfRow>& rows)
{
    QFile::remove(path);
    DBFHandle h = DBFCreate(QFile::encodeName(path).constData());
    if (!h) throw std::runtime_error("cannot create the dBase file");
    for (const DbfField& f : fields) DBFAddNativeFieldType(h, f.name, f.type, f.width, f.decimals);
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int i = 0; i < int(fields.size()); ++i) {
            // A row may hold fewer values than there are fields; the rest are written as empty.
            const QByteArray v = i < int(rows[size_t(r)].values.size()) ? rows[size_t(r)].values[size_t(i)] : QByteArray();
            if (v.isEmpty()) DBFWriteNULLAttribute(h, r, i);
            else if (fields[size_t(i)].type == 'C') DBFWriteStringAttribute(h, r, i, v.constData());
            else DBFWriteAttributeDirectly(h, r, i, const_cast<char*>(v.constData()));
        }
        // The mark needs an existing record, so it follows the field writes.
        if (rows[size_t(r)].deleted) DBFMarkRecordDeleted(h, r, 1);
    }
    DBFClose(h);
    return path;
}

std::vector<DbfField> Fields(int count, int width)
{
    // DbfField keeps a bare pointer, so the names live in a static list. It holds F01 to F40, so
    // count must not exceed 40.
    static std::vector<QByteArray> names;
    if (names.empty())
        for (int i = 1; i <= 40; ++i) names.push_back(QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1());
    std::vector<DbfField> out;
    for (int i = 0; i < count; ++i) out.push_back({names[size_t(i)].constData(), width});
    return out;
}

std::optional<QStringList> FakeSource::columns(const QString& table)
{
    const auto it = tables.find(table);
    // No value means the table is absent, which differs from a table with an empty column list.
    if (it == tables.end()) return std::nullopt;
    return it->second.columns;
}

void FakeSource::readRows(const QString& table, const std::function<void(const std::vector<QVariant>&)>& row)
{
    const auto it = tables.find(table);
    if (it == tables.end()) return;
    for (const auto& r : it->second.rows) row(r);
}

void ImportTest::SetUp()
{
    DbTest::SetUp();
    static int n = 0;
    home = QDir(test::tempFolder()).filePath(QStringLiteral("import%1").arg(++n));
    QDir().mkpath(home);
    qputenv("ZELVORA_HOME", home.toUtf8());
}

void ImportTest::TearDown()
{
    qunsetenv("ZELVORA_HOME");
    DbTest::TearDown();
}

QString ImportTest::file(const QString& name) const
{
    return QDir(home).filePath(name);
}

int ImportTest::count(const QString& table)
{
    return c().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

QString ImportTest::value(const QString& table, const QString& keyColumn, const QString& key, const QString& column)
{
    // Table and column names cannot be bound as parameters, so they go into the text; the key is
    // bound.
    const db::Rows rows = c().query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, keyColumn), {key});
    return rows.empty() ? QStringLiteral("<none>") : VariantText(rows.front()[0]);
}

} // namespace importtest
