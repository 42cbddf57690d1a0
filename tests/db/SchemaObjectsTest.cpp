// Every object the program keeps exists on both engines with its described columns and key.
#include "DbFixture.h"
#include "db/Schema.h"
#include "db/Table.h"
#include <QFile>
#include <QTextStream>

using test::DbTest;

namespace {

// One line of the object list, with its tab-separated fields in this order. The column count is a
// lower limit, not an exact number.
struct Listed {
    QString subsystem, name, kind;
    int columns = 0;
};

// A file that cannot be opened gives an empty list rather than an error, so the caller has to
// check for that, or its loop would pass without testing anything. Empty lines, lines starting
// with # and lines of fewer than four fields are skipped; fields after the fourth are ignored.
std::vector<Listed> listedObjects()
{
    std::vector<Listed> out;
    QFile f(QStringLiteral(ZELVORA_TESTS_DIR "/db/schema-objects.tsv"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList p = line.split(QLatin1Char('\t'));
        if (p.size() < 4) continue;
        out.push_back({p[0], p[1], p[2], p[3].toInt()});
    }
    return out;
}

// A value of the column's kind that every constraint accepts.
QVariant sampleValue(const db::Column& c, int row)
{
    switch (c.kind) {
    case db::Kind::Integer: return qlonglong(row);
    case db::Kind::Real:
    case db::Kind::Money: return 1.5 + row;
    case db::Kind::Blob: return QByteArray("\x01\x02", 2);
    // The date is cut to the column's width: with 5 bytes it becomes 11301, with 7 or no stated
    // width it stays whole.
    case db::Kind::Date: return QStringLiteral("1130101").left(c.bytes > 0 ? c.bytes : 7);
    // A single character, so that it fits narrow text columns too.
    default: return QStringLiteral("A");
    }
}

class SchemaObjectsTest : public DbTest {};

// Absent objects are collected and reported together at the end, so one run names them all.
TEST_F(SchemaObjectsTest, EveryListedObjectExistsWithItsColumns)
{
    const std::vector<Listed> listed = listedObjects();
    ASSERT_FALSE(listed.empty()) << "the object list could not be read";
    QStringList missing;
    for (const Listed& o : listed) {
        SCOPED_TRACE(o.name.toStdString());
        if (!c().hasTable(o.name)) {
            missing << o.subsystem + QLatin1Char(' ') + o.name;
            continue;
        }
        // Reading a view compiles it: a column or table it names that does not exist fails here.
        db::Rows r;
        EXPECT_NO_THROW(r = c().query(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(db::sqlName(o.name))));
        EXPECT_GE(c().columnsOf(o.name).size(), o.columns);
        // Saved queries have no table description to find; every other kind must have one.
        if (o.kind != QStringLiteral("saved query")) EXPECT_NE(db::findTable(o.name), nullptr) << "not described";
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}

// Here the columns must match exactly in both directions, so an extra column in the database fails
// as much as an absent one. Order and letter case are ignored by sorting lower-cased names.
TEST_F(SchemaObjectsTest, EveryDescribedTableMatchesTheDatabase)
{
    for (const db::Table* t : db::allTables()) {
        SCOPED_TRACE(t->name);
        ASSERT_TRUE(c().hasTable(t->qname()));
        QStringList expected = t->columnNames();
        // Per-session tables carry this column in the database, but it is added here because
        // columnNames() is compared without it.
        if (t->perSession) expected << QString::fromUtf8(db::kSessionColumn);
        QStringList actual = c().columnsOf(t->qname());
        for (QString& s : expected) s = s.toLower();
        for (QString& s : actual) s = s.toLower();
        expected.sort();
        actual.sort();
        EXPECT_EQ(actual.join(QLatin1Char(',')).toStdString(), expected.join(QLatin1Char(',')).toStdString());
    }
}

// The key refuses a second row with the same values: inserted twice, the second insert fails as a
// duplicate (or succeeds where the key only identifies rows without being enforced).
TEST_F(SchemaObjectsTest, EveryDescribedKeyIsEnforced)
{
    for (const db::Table* t : db::allTables()) {
        SCOPED_TRACE(t->name);
        QStringList cols, marks;
        db::Params values;
        for (const db::Column& col : t->columns) {
            // The database numbers this column itself, so the repeated insert gets a new value and
            // must not collide.
            if (col.kind == db::Kind::AutoId) continue;
            cols << db::sqlName(col.name);
            marks << QStringLiteral("?");
            values.push_back(sampleValue(col, 1));
        }
        if (t->perSession) {
            cols << db::sqlName(db::kSessionColumn);
            marks << QStringLiteral("?");
            values.push_back(QStringLiteral("WS"));
        }
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(db::sqlName(t->name), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        db::Transaction tx(c());
        ASSERT_NO_THROW(c().exec(insert, values));
        // The size is tested first, so key[0] is read only when the key has exactly one column.
        const bool autoKey = t->key.size() == 1 && t->column(QString::fromUtf8(t->key[0]))->kind == db::Kind::AutoId;
        if (t->key.empty() || !t->keyUnique || autoKey) {
            EXPECT_NO_THROW(c().exec(insert, values));
        } else {
            try {
                c().exec(insert, values);
                ADD_FAILURE() << "a second row with the same key was accepted";
            } catch (const db::Error& e) {
                EXPECT_TRUE(e.isUniqueViolation()) << e.what();
            }
        }
        // Each table has its own transaction, so no sample row stays behind. On PostgreSQL a
        // failed statement also blocks the transaction it ran in until it is rolled back.
        tx.rollback();
    }
}

TEST_F(SchemaObjectsTest, MigratingTwiceIsANoOp)
{
    // The fixture's database is already up to date, so nothing is left to apply; the empty one
    // below needs at least one step first and none the second time.
    EXPECT_EQ(db::migrate(c()), 0);
    const db::ConnectionInfo empty = test::emptyDatabase();
    auto fresh = db::open(empty);
    EXPECT_GT(db::migrate(*fresh), 0);
    EXPECT_EQ(db::migrate(*fresh), 0);
    // The connection has to be closed before the drop, as PostgreSQL refuses to drop a database
    // that is still in use.
    fresh.reset();
    test::dropDatabase(empty);
}

} // namespace
