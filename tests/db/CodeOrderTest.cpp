// Codes sort by their characters' codes on both engines, whatever the server's locale, and
// record windows step through them with keyset queries.
#include "DbFixture.h"
#include "db/Batch.h"
#include "db/Schema.h"

#include <array>

using test::DbTest;

namespace {

// Digits, upper case (a blank before a digit), '_', lower case, then CJK and full-width letters by
// code point.
const QStringList kPlainOrder = {"10", "9", "A 1", "A1", "B", "Zz", "_x", "a1", "b", "z", "丁", "中", "乙", "Ａ1"};

QStringList shuffled()
{
    return {"中", "b", "Ａ1", "_x", "A1", "乙", "9", "z", "B", "A 1", "丁", "10", "a1", "Zz"};
}

QStringList column(db::Connection& c, const QString& sql)
{
    QStringList out;
    for (const db::Row& r : c.query(sql)) out << r.text(0);
    return out;
}

// Walks the keys one step at a time from the first to the end, and back from the last.
std::pair<QStringList, QStringList> walk(db::Connection& c, const QString& table, const QString& key)
{
    std::pair<QStringList, QStringList> out;
    for (auto k = db::neighbourKey(c, table, key, {}, db::KeyStep::First); k;
         k = db::neighbourKey(c, table, key, *k, db::KeyStep::Next))
        out.first << *k;
    for (auto k = db::neighbourKey(c, table, key, {}, db::KeyStep::Last); k;
         k = db::neighbourKey(c, table, key, *k, db::KeyStep::Previous))
        out.second.prepend(*k);
    return out;
}

// The order checks every listing, numbering and navigation relies on.
void expectPlainOrder(db::Connection& c, const QString& table, const QString& key)
{
    EXPECT_EQ(column(c, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(key, table)), kPlainOrder);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table)).toString(), "Ａ1");
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT MIN(%1) FROM %2").arg(key, table)).toString(), "10");
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM %2 WHERE %1 >= ? AND %1 <= ?").arg(key, table),
                       {QString("B"), QString("b")})
                  .toLongLong(),
              5);
    const auto [forward, backward] = walk(c, table, key);
    EXPECT_EQ(forward, kPlainOrder);
    EXPECT_EQ(backward, kPlainOrder);
}

class CodeOrderTest : public DbTest {
protected:
    void makeCodes(db::Connection& conn)
    {
        conn.execScript(db::translateDdl(QStringLiteral("CREATE TABLE 代碼 (代號 TEXT NOT NULL PRIMARY KEY, 名稱 TEXT)"),
                                         conn.engine()));
        for (const QString& k : shuffled()) conn.exec("INSERT INTO 代碼 (代號, 名稱) VALUES (?, ?)", {k, k});
    }
};

TEST_F(CodeOrderTest, MixedCaseDigitsAndChineseInPlainCodeOrder)
{
    makeCodes(c());
    expectPlainOrder(c(), "代碼", "代號");
}

TEST_F(CodeOrderTest, StepsPassOverBlanksAndFindTheirPlaceWhenTheRecordIsGone)
{
    c().execScript(db::translateDdl(QStringLiteral("CREATE TABLE 代碼 (代號 TEXT, 名稱 TEXT)"), c().engine()));
    auto next = [&](const QString& from) { return db::neighbourKey(c(), "代碼", "代號", from, db::KeyStep::Next); };
    auto previous = [&](const QString& from) { return db::neighbourKey(c(), "代碼", "代號", from, db::KeyStep::Previous); };
    EXPECT_FALSE(db::neighbourKey(c(), "代碼", "代號", {}, db::KeyStep::First));
    EXPECT_FALSE(next("A"));

    for (const char* k : {"A01", "A02  ", "A03", "A04"}) c().exec("INSERT INTO 代碼 (代號) VALUES (?)", {QString(k)});
    c().exec("INSERT INTO 代碼 (代號) VALUES (NULL)");
    struct Case {
        const char* from;
        bool forward;
        std::optional<QString> expected;
    } cases[] = {
        {"A01", true, "A02"},  {"A02", true, "A03"},   {"A02", false, "A01"}, {"A03", false, "A02"},
        {"A04", true, std::nullopt}, {"A01", false, std::nullopt},
        {"A025", true, "A03"}, {"A025", false, "A02"},   // a key no longer stored: from where it stood
        {"", true, "A01"},     {"Z", false, "A04"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.from, k.forward ? "next" : "previous").toStdString());
        EXPECT_EQ(k.forward ? next(k.from) : previous(k.from), k.expected);
    }
    EXPECT_EQ(db::neighbourKey(c(), "代碼", "代號", "A03", db::KeyStep::First), "A01");
    EXPECT_EQ(db::neighbourKey(c(), "代碼", "代號", "A03", db::KeyStep::Last), "A04");
}

// A server whose own locale sorts otherwise (Chinese first, lower case before upper): new tables,
// tables made before, and the views on them all give the plain code order.
TEST(CodeOrder, ServerWithALocaleOfItsOwn)
{
    if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "the server's collation";
    db::ConnectionInfo info = test::emptyDatabase();
    db::ConnectionInfo admin = info;
    admin.database = QStringLiteral("postgres");
    info.database += QStringLiteral("_zh");
    try {
        db::open(admin)->execScript(QStringLiteral("CREATE DATABASE %1 LOCALE_PROVIDER icu ICU_LOCALE 'zh-TW' TEMPLATE template0")
                                        .arg(info.database));
    } catch (const db::Error& e) {
        GTEST_SKIP() << "no ICU locale on this server: " << e.what();
    }
    struct Drop {
        db::ConnectionInfo info;
        ~Drop() { test::dropDatabase(info); }
    } drop{info};
    auto c = db::open(info);

    // Made before text columns took the C collation, with views on it.
    c->execScript("CREATE TABLE 舊表 (代號 TEXT PRIMARY KEY, 名稱 VARCHAR(20)); "
                  "CREATE VIEW 舊檢視 AS SELECT 代號, 名稱 FROM 舊表; "
                  "CREATE VIEW 舊檢視二 AS SELECT 代號 FROM 舊檢視 WHERE 代號 <> ''");
    for (const QString& k : shuffled()) c->exec("INSERT INTO 舊表 (代號, 名稱) VALUES (?, ?)", {k, k});
    ASSERT_NE(column(*c, "SELECT 代號 FROM 舊表 ORDER BY 代號"), kPlainOrder) << "the locale sorts as C does";

    EXPECT_GT(db::migrate(*c), 0);
    {
        SCOPED_TRACE("table made before");
        expectPlainOrder(*c, "舊表", "代號");
        EXPECT_EQ(column(*c, "SELECT 名稱 FROM 舊表 ORDER BY 名稱"), kPlainOrder);
        EXPECT_EQ(column(*c, "SELECT 代號 FROM 舊檢視二 ORDER BY 代號"), kPlainOrder);
    }
    EXPECT_EQ(db::collateTextColumns(*c), 0);
    {
        SCOPED_TRACE("table of the schema");
        for (const QString& k : shuffled())
            c->exec("INSERT INTO SYSUSER (ID, IDATE, ITIME, \"USER\") VALUES (?, '1130101', 'AM 08:00:00', ?)", {k, k});
        expectPlainOrder(*c, "SYSUSER", "ID");
    }
    {
        SCOPED_TRACE("table made now");
        c->execScript(db::translateDdl(QStringLiteral("CREATE TABLE 新表 (代號 TEXT NOT NULL)"), c->engine()));
        for (const QString& k : shuffled()) c->exec("INSERT INTO 新表 (代號) VALUES (?)", {k});
        expectPlainOrder(*c, "新表", "代號");
    }
}

} // namespace

namespace {

// Documents stepped through by date, then number: empty dates first, equal dates by number, with
// and without the index on the order the windows' tables carry.
TEST_F(CodeOrderTest, StepsByDateThenNumberWithEmptyAndEqualDates)
{
    c().execScript(db::translateDdl(QStringLiteral("CREATE TABLE 單據 (單號 TEXT NOT NULL PRIMARY KEY, 日期 TEXT, 單別 TEXT)"),
                                    c().engine()));
    const std::vector<std::pair<QString, QVariant>> rows = {
        {"D5", "1130105"}, {"D1", "1130105"}, {"D9", QVariant()}, {"D2", "1130101"}, {"D7", ""},
        {"D3", "1130110"}, {"D0", QVariant()}, {"D8", "1130101"}, {"D4", "1130105"}, {"D6", "1130110"}};
    for (const auto& [number, date] : rows)
        c().exec("INSERT INTO 單據 (單號, 日期, 單別) VALUES (?, ?, ?)", {number, date, number == "D4" ? "退" : "進"});
    const QStringList all = {"D0", "D7", "D9", "D2", "D8", "D1", "D4", "D5", "D3", "D6"};
    auto walk = [&](const db::KeyRange& range) {
        std::pair<QStringList, QStringList> out;
        for (auto k = db::neighbourKey(c(), "單據", "單號", {}, db::KeyStep::First, range); k;
             k = db::neighbourKey(c(), "單據", "單號", *k, db::KeyStep::Next, range))
            out.first << *k;
        for (auto k = db::neighbourKey(c(), "單據", "單號", {}, db::KeyStep::Last, range); k;
             k = db::neighbourKey(c(), "單據", "單號", *k, db::KeyStep::Previous, range))
            out.second.prepend(*k);
        return out;
    };
    db::KeyRange byDate;
    byDate.order = {"日期", "單號"};
    db::KeyRange kindByDate = byDate;
    kindByDate.condition = " AND 單別 = ?";
    kindByDate.params = {QString("進")};
    QStringList kind = all;
    kind.removeAll("D4");
    for (bool indexed : {false, true}) {
        if (indexed) c().exec("CREATE INDEX 單據_順序 ON 單據 (COALESCE(日期, ''), COALESCE(單號, ''))");
        EXPECT_EQ(walk(byDate), std::make_pair(all, all)) << "indexed " << indexed;
        EXPECT_EQ(walk(kindByDate), std::make_pair(kind, kind)) << "indexed " << indexed;
    }
    // From a key outside the range (D4 is of the other kind) or no longer stored (D45): the rows of
    // the range beyond it by number, in the range's order.
    for (const char* from : {"D4", "D45"}) {
        SCOPED_TRACE(from);
        EXPECT_EQ(db::neighbourKey(c(), "單據", "單號", from, db::KeyStep::Next, kindByDate), "D7");
        EXPECT_EQ(db::neighbourKey(c(), "單據", "單號", from, db::KeyStep::Previous, kindByDate), "D3");
    }
}

// A step that first makes sure the shown record is still stored: from a stored key it steps as
// neighbourKey does; from one removed meanwhile previous goes to the last key and next finds none.
// On a server the check goes with the step's reads, in one round trip.
TEST_F(CodeOrderTest, AStepFromARemovedKeyStartsFromTheEndInTheStepsRoundTrip)
{
    c().execScript(db::translateDdl(QStringLiteral("CREATE TABLE 單據 (單號 TEXT NOT NULL PRIMARY KEY, 日期 TEXT, 單別 TEXT)"),
                                    c().engine()));
    for (const auto& [number, date, kind] : std::vector<std::array<const char*, 3>>{
             {"D1", "1130105", "進"}, {"D2", "1130101", "進"}, {"D3", "1130110", "退"}, {"D4", "1130103", "進"}, {"D5", "1130102", "進"}})
        c().exec("INSERT INTO 單據 (單號, 日期, 單別) VALUES (?, ?, ?)", {QString(number), QString(date), QString(kind)});
    db::KeyRange plain, kindByDate;
    kindByDate.order = {"日期", "單號"};
    kindByDate.condition = " AND 單別 = ?";
    kindByDate.params = {QString("進")};
    struct Case {
        const char* range;
        const char* from;
        db::KeyStep step;
        std::optional<QString> expected;
        bool stored;
    } cases[] = {
        {"plain", "D2", db::KeyStep::Next, "D3", true},
        {"plain", "D2", db::KeyStep::Previous, "D1", true},
        {"plain", "D5", db::KeyStep::Next, std::nullopt, true},
        {"plain", "D25", db::KeyStep::Next, std::nullopt, false},
        {"plain", "D25", db::KeyStep::Previous, "D5", false},
        {"plain", "", db::KeyStep::Next, "D1", false},
        {"plain", "D25", db::KeyStep::First, "D1", false},
        {"kind by date", "D5", db::KeyStep::Next, "D4", true},
        {"kind by date", "D5", db::KeyStep::Previous, "D2", true},
        {"kind by date", "D1", db::KeyStep::Next, std::nullopt, true},
        {"kind by date", "D3", db::KeyStep::Next, "D5", true},   // stored, of the other kind: beyond its number
        {"kind by date", "D25", db::KeyStep::Next, std::nullopt, false},
        {"kind by date", "D25", db::KeyStep::Previous, "D1", false},
        {"kind by date", "D25", db::KeyStep::Last, "D1", false},
    };
    const bool server = c().engine() == db::Engine::Postgres;
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 from '%2' step %3").arg(k.range, k.from).arg(int(k.step)).toStdString());
        const db::KeyRange& range = QString(k.range) == "plain" ? plain : kindByDate;
        bool stored = !k.stored;
        db::neighbourKeyFromTheEnd(c(), "單據", "單號", k.from, k.step, range);   // its statements prepared
        const db::Traffic before = db::traffic(c());
        EXPECT_EQ(db::neighbourKeyFromTheEnd(c(), "單據", "單號", k.from, k.step, range, &stored), k.expected);
        EXPECT_EQ(stored, k.stored);
        const bool stepped = (k.step == db::KeyStep::Next || k.step == db::KeyStep::Previous) && k.stored && QString(k.from) != "D3";
        if (server && stepped) EXPECT_EQ(db::traffic(c()).roundTrips - before.roundTrips, 1u);
    }
}

} // namespace
