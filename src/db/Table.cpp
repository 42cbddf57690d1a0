/*
 * Turns the schema's table descriptions into lookups by name and into the SQL that creates or
 * extends the tables on either engine. The lists of schema::allTableLists() are gathered once, on
 * first use, into a registry that the lookups share. The DDL is written with neutral type names
 * and passes through translateDdl for the connection's engine. createTables makes tables from
 * nothing, while addMissingColumns and addMissingIndexes bring an existing one up to its
 * description.
 */
#include "db/Table.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/schema/areas.h"
#include <QHash>

namespace db {

// Letter case is ignored. The pointer leads into this table's own columns, so it lasts no longer
// than they do; null when no column has the name.
const Column* Table::column(const QString& n) const
{
    for (const Column& c : columns)
        if (QString::fromUtf8(c.name).compare(n, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

QStringList Table::columnNames() const
{
    QStringList out;
    for (const Column& c : columns) out << c.qname();
    return out;
}

QStringList Table::keyNames() const
{
    QStringList out;
    for (const char* k : key) out << QString::fromUtf8(k);
    return out;
}

namespace {

// Holds pointers into the schema's lists, which must therefore neither move nor change once the
// registry is built.
struct Registry {
    std::vector<const Table*> all;
    QHash<QString, const Table*> byName;   // lower-cased name
};

const Registry& registry()
{
    static const Registry r = [] {
        Registry reg;
        for (const std::vector<Table>* area : schema::allTableLists())
            for (const Table& t : *area) {
                reg.all.push_back(&t);
                // Of two tables whose names differ only in case, the later one wins here, though
                // both stay in `all`.
                reg.byName.insert(t.qname().toLower(), &t);
            }
        return reg;
    }();
    return r;
}

// REALNUM and AUTOID are words for translateDdl to replace, so a type from here must not reach an
// engine untranslated.
QString typeOf(const Column& c)
{
    switch (c.kind) {
    case Kind::Text:
    case Kind::Date: return QStringLiteral("TEXT");
    case Kind::Integer: return QStringLiteral("INTEGER");
    case Kind::Real:
    case Kind::Money: return QStringLiteral("REALNUM");
    case Kind::Blob: return QStringLiteral("BLOB");
    case Kind::AutoId: return QStringLiteral("AUTOID");
    }
    return QStringLiteral("TEXT");
}

QString quoted(const char* name) { return sqlName(name); }

QString columnList(const std::vector<const char*>& cols)
{
    QStringList out;
    for (const char* c : cols) out << quoted(c);
    return out.join(QStringLiteral(", "));
}

// The name is built from the table and columns alone, not from uniqueness: two indexes over the
// same columns in the same order would collide.
QString indexName(const Table& t, const std::vector<const char*>& cols)
{
    QString n = t.qname();
    for (const char* c : cols) n += QLatin1Char('_') + QString::fromUtf8(c);
    return sqlName(n);
}

} // namespace

// Quotes a name only when it is a listed word in any case: order becomes "order", orders stays
// bare.
QString sqlName(const QString& name)
{
    static const QStringList reserved = {
        QStringLiteral("USER"),  QStringLiteral("ORDER"), QStringLiteral("GROUP"), QStringLiteral("KEY"),
        QStringLiteral("DESC"),  QStringLiteral("ASC"),   QStringLiteral("FROM"),  QStringLiteral("TO"),
        QStringLiteral("TABLE"), QStringLiteral("INDEX"), QStringLiteral("CHECK"), QStringLiteral("DEFAULT"),
        QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"), QStringLiteral("LIMIT"), QStringLiteral("OFFSET"),
        QStringLiteral("SELECT"), QStringLiteral("WHERE"), QStringLiteral("VALUES"), QStringLiteral("END"),
    };
    if (reserved.contains(name, Qt::CaseInsensitive)) return QLatin1Char('"') + name + QLatin1Char('"');
    return name;
}

QString sqlName(const char* name) { return sqlName(QString::fromUtf8(name)); }

QString writtenTableName(const QString& name, const QStringList& tables)
{
    QString bare = name.trimmed();
    // Takes off the quotes sqlName may have put on, so "ORDER" is checked as ORDER and quoted
    // again on return. The size test keeps a lone quote mark from counting as both ends.
    if (bare.size() > 1 && bare.startsWith(QLatin1Char('"')) && bare.endsWith(QLatin1Char('"'))) bare = bare.mid(1, bare.size() - 2);
    if (!tables.contains(bare, Qt::CaseInsensitive))
        throw Error(QStringLiteral("資料表 %1 不在此處可寫入的資料表之列 (%2)").arg(bare, tables.join(QStringLiteral(", "))));
    return sqlName(bare);
}

const Table* findTable(const QString& name)
{
    return registry().byName.value(name.toLower(), nullptr);
}

// For names that must exist: throws where findTable returns null.
const Table& table(const QString& name)
{
    const Table* t = findTable(name);
    if (!t) throw Error(QStringLiteral("未描述的資料表: %1").arg(name), {}, Error::Kind::NoSuchObject);
    return *t;
}

const std::vector<const Table*>& allTables() { return registry().all; }

namespace {

// CREATE INDEX for the key, the workstation column of a work table and every further index.
QStringList indexDdl(const Table& t, bool ifMissing)
{
    QStringList out;
    auto addIndex = [&](std::vector<const char*> c, bool unique) {
        // The session column leads, so a unique key holds within one session and two sessions may
        // keep the same key values.
        if (t.perSession) c.insert(c.begin(), kSessionColumn);
        if (c.empty()) return;
        out << QStringLiteral("CREATE %1INDEX %2%3 ON %4 (%5)")
                   .arg(unique ? QStringLiteral("UNIQUE ") : QString(), ifMissing ? QStringLiteral("IF NOT EXISTS ") : QString(),
                        indexName(t, c), quoted(t.name), columnList(c));
    };
    // A key that is one AutoId column gets no index here; a key of several columns does, even with
    // an AutoId among them.
    const bool autoKey = t.key.size() == 1 && t.column(QString::fromUtf8(t.key[0])) &&
                         t.column(QString::fromUtf8(t.key[0]))->kind == Kind::AutoId;
    if (!t.key.empty() && !autoKey) addIndex(t.key, t.keyUnique);
    if (t.perSession && t.key.empty()) addIndex({}, false);
    for (const Index& i : t.indexes) addIndex(i.columns, i.unique);
    return out;
}

} // namespace

QStringList tableDdl(const Table& t, Engine engine)
{
    QStringList cols;
    for (const Column& c : t.columns) {
        QString def = quoted(c.name) + QLatin1Char(' ') + typeOf(c);
        if (c.required && c.kind != Kind::AutoId) def += QStringLiteral(" NOT NULL");
        // The initial value goes in as SQL text, so a string default must carry its own quotes.
        if (c.initial) def += QStringLiteral(" DEFAULT ") + QString::fromUtf8(c.initial);
        cols << def;
    }
    if (t.perSession) cols << quoted(kSessionColumn) + QStringLiteral(" TEXT NOT NULL");
    QStringList out;
    out << translateDdl(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(t.name), cols.join(QStringLiteral(", "))), engine);
    out << indexDdl(t, false);
    return out;
}

// The table statement comes before its indexes. There is no IF NOT EXISTS, so a table already
// there makes this fail, and no transaction is opened here.
void createTables(Connection& c, const std::vector<const char*>& names)
{
    for (const char* n : names)
        for (const QString& stmt : tableDdl(table(QString::fromUtf8(n)), c.engine())) c.execScript(stmt);
}

// IF NOT EXISTS compares names only: an index already there under the same name stays as it is,
// even if its uniqueness differs.
void addMissingIndexes(Connection& c, const char* name)
{
    for (const QString& stmt : indexDdl(table(QString::fromUtf8(name)), true)) c.execScript(stmt);
}

void addNumberLengthStatistics(Connection& c, const char* table, const char* column)
{
    if (c.engine() != Engine::Postgres) return;
    const QString t = QString::fromUtf8(table), col = QString::fromUtf8(column);
    // The ANALYZE is needed because CREATE STATISTICS only defines the object; the planner has no
    // figures until the table is analyzed.
    c.execScript(QStringLiteral("CREATE STATISTICS IF NOT EXISTS %1_%2_長度 ON (length(%2)) FROM %1;\nANALYZE %1").arg(t, col));
}

// Existing columns are left untouched, so a second run adds nothing. A required column is added
// without NOT NULL, since rows already there would have no value for it unless a default fills
// them.
void addMissingColumns(Connection& c, const char* name)
{
    const Table& t = table(QString::fromUtf8(name));
    QStringList have = c.columnsOf(t.qname());
    for (QString& h : have) h = h.toLower();
    for (const Column& col : t.columns) {
        if (have.contains(col.qname().toLower())) continue;
        c.execScript(translateDdl(
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3%4")
                .arg(quoted(t.name), quoted(col.name), typeOf(col),
                     col.initial ? QStringLiteral(" DEFAULT ") + QString::fromUtf8(col.initial) : QString()),
            c.engine()));
    }
}

} // namespace db
