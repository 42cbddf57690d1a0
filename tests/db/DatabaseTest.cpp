/*
 * Drives the database layer end to end, from typed values, transactions and views to the SQL
 * functions, the rounding expressions, copying the file, opening ahead and the installation's
 * settings. Tests on DatabaseTest work through the fixture's connection c() on the table 測試, while
 * the plain TEST cases make databases or settings folders of their own. Many expectations are
 * written once for SQLite and PostgreSQL, and a test branches on the engine or skips where the
 * behaviour belongs to one of them. Several cases put the same value through the SQL function and
 * its C++ twin, so the two sides have to change together. db::conn() is shared by the whole
 * process, and the tests that use it end with db::closeCached() so that the next one starts
 * without it.
 */
#include "DbFixture.h"
#include "TestText.h"
#include "db/Schema.h"
#include "db/Settings.h"
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using test::DbTest;
using namespace Qt::StringLiterals;

namespace {

// 代號 is the primary key, which the duplicate-key and upsert tests lean on. The other columns are
// nullable, one for each kind of value: text, integer, real and blob.
class DatabaseTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the table is created through c(). The DDL is written
        // once, with REALNUM and BLOB, and translateDdl turns it into the dialect of the
        // connection's engine.
        DbTest::SetUp();
        c().execScript(db::translateDdl(QStringLiteral("CREATE TABLE 測試 (代號 TEXT PRIMARY KEY, 名稱 TEXT, 數量 INTEGER, "
                                                       "單價 REALNUM, 圖片 BLOB)"),
                                        c().engine()));
    }
    // Counts on c() itself and so sees what that connection sees, its own open transaction
    // included. The file-copy test depends on this when it calls count() while the file is being
    // read.
    qlonglong count() { return c().scalar(QStringLiteral("SELECT count(*) FROM 測試")).toLongLong(); }
};

// Writes each case with bound parameters and reads it back by its key, by column name and by index
// alike.
TEST_F(DatabaseTest, TypedValuesRoundTrip)
{
    QByteArray blob;
    // All 256 byte values, zero among them, so a blob cut at a NUL or passed through a text
    // encoding would come back different.
    for (int i = 0; i < 256; ++i) blob.append(char(i));
    // The values sit where a conversion would show. 9007199254740993 is 2^53 + 1, which a double
    // can't hold, so a trip through one would return ...992. A2 is null throughout, A3 is empty or
    // zero but not null, and A4 carries quotes and a ? inside the bound text.
    struct Case {
        QString code;
        QVariant name, qty, price, pic;
    } cases[] = {
        {"A1", QString("中文名稱：紙業（股）"), qlonglong(9007199254740993LL), 1234.5678, blob},
        {"A2", QVariant(), QVariant(), QVariant(), QVariant()},
        {"A3", QString(""), 0, -0.25, QByteArray()},
        {"A4", QString("it's \"quoted\" ? mark"), -7, 1e-9, QByteArray("\0\1", 2)},
    };
    for (const Case& k : cases)
        c().exec("INSERT INTO 測試 (代號, 名稱, 數量, 單價, 圖片) VALUES (?, ?, ?, ?, ?)", {k.code, k.name, k.qty, k.price, k.pic});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code.toStdString());
        db::Rows rows = c().query("SELECT 名稱, 數量, 單價, 圖片 FROM 測試 WHERE 代號 = ?", {k.code});
        ASSERT_EQ(rows.size(), 1);
        const db::Row& r = rows[0];
        // Null and empty text must stay apart: A2 has to read as null and A3 as an empty text that
        // is not null. text() of a null gives an empty string, so the next check alone could not
        // tell them apart.
        EXPECT_EQ(r.isNull("名稱"), k.name.isNull());
        EXPECT_EQ(r.text("名稱"), k.name.toString());
        EXPECT_EQ(r.isNull(1), k.qty.isNull());
        if (!k.qty.isNull()) EXPECT_EQ(r[1].toLongLong(), k.qty.toLongLong());
        if (!k.price.isNull()) EXPECT_DOUBLE_EQ(r[2].toDouble(), k.price.toDouble());
        // A3's empty picture is left out of the comparison, so the test does not settle whether an
        // empty blob reads back as empty or as null.
        if (!k.pic.isNull() && !k.pic.toByteArray().isEmpty()) EXPECT_EQ(r.blob("圖片"), k.pic.toByteArray());
    }
    // Columns by name regardless of case; numbers read as Jet's Val().
    db::Row r = c().query("SELECT 代號 AS Code, '12.5kg' AS Weight FROM 測試 WHERE 代號 = 'A1'")[0];
    EXPECT_EQ(r.text("code"), "A1");
    EXPECT_DOUBLE_EQ(r.number("WEIGHT"), 12.5);
    // An unknown column name is an error, not a null value, so a misspelt name can't pass for
    // missing data.
    EXPECT_THROW(r.value("nope"), db::Error);
}

// The second insert of the transaction repeats a key that was saved before it, and the first
// insert has to vanish with it.
TEST_F(DatabaseTest, FailedSaveInTransactionLeavesNothing)
{
    c().exec("INSERT INTO 測試 (代號, 名稱) VALUES ('K1', 'first')");
    try {
        // tx lives inside the try block, so it is destroyed while the exception unwinds, with
        // commit() never reached. The checks after the catch therefore see the state its
        // destructor left.
        db::Transaction tx(c());
        c().exec("INSERT INTO 測試 (代號, 名稱) VALUES (?, ?)", {QString("K2"), QString("second")});
        c().exec("INSERT INTO 測試 (代號, 名稱) VALUES (?, ?)", {QString("K1"), QString("dup")});
        tx.commit();
        FAIL() << "duplicate key accepted";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isUniqueViolation()) << e.what();
        EXPECT_TRUE(e.sql().contains("INSERT INTO 測試"));
    }
    EXPECT_FALSE(c().inTransaction());
    // K1 alone remains: K2 was accepted inside the transaction but went with it.
    EXPECT_EQ(count(), 1);
    // The connection stays usable.
    c().exec("INSERT INTO 測試 (代號) VALUES ('K3')");
    EXPECT_EQ(count(), 2);
}

TEST_F(DatabaseTest, SyntaxErrorCarriesStatement)
{
    try {
        c().query("SELECT nosuchcolumn FROM 測試 WHERE 代號 = ?", {QString("x")});
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_FALSE(e.message().isEmpty());
        // The statement is reported as the caller wrote it, with its ? in place, whatever
        // placeholder form the engine itself uses.
        EXPECT_EQ(e.sql(), "SELECT nosuchcolumn FROM 測試 WHERE 代號 = ?");
    }
    // One ? and no value is an error; the missing parameter is not taken as null.
    EXPECT_THROW(c().exec("INSERT INTO 測試 (代號) VALUES (?)", {}), db::Error);
}

TEST_F(DatabaseTest, QuestionMarkInsideQuotesIsNotAParameter)
{
    // One value is bound for two question marks. If the one inside the quotes were counted, the
    // call would lack a parameter and throw, as the last check of SyntaxErrorCarriesStatement
    // shows.
    c().exec("INSERT INTO 測試 (代號, 名稱) VALUES (?, 'why?')", {QString("Q")});
    EXPECT_EQ(c().scalar("SELECT 名稱 FROM 測試 WHERE 代號 = ?", {QString("Q")}).toString(), "why?");
}

TEST_F(DatabaseTest, UpsertInsertsThenUpdates)
{
    // The first list is the key that finds the row, the second holds the values to write. The
    // second call meets the same key, so it must change 名稱 and 數量 in place; a plain insert would
    // break the primary key.
    db::upsert(c(), "測試", {{"代號", QString("U1")}}, {{"名稱", QString("甲")}, {"數量", 1}});
    db::upsert(c(), "測試", {{"代號", QString("U1")}}, {{"名稱", QString("乙")}, {"數量", 2}});
    db::Rows rows = c().query("SELECT 名稱, 數量 FROM 測試");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text("名稱"), "乙");
    EXPECT_EQ(rows[0].integer("數量"), 2);
}

// SQLite puts nulls first in ascending order and last in descending order, while PostgreSQL by
// default does the reverse. nullsAsEmbedded has to give SQLite's order on both.
TEST_F(DatabaseTest, NullsSortAsOnTheEmbeddedEngineOnBoth)
{
    for (const auto& [code, name] : std::vector<std::pair<const char*, const char*>>{{"1", "b"}, {"2", nullptr}, {"3", ""}, {"4", "a"}, {"5", nullptr}})
        c().exec(S("INSERT INTO 測試 (代號, 名稱) VALUES (?, ?)"), {S(code), name ? QVariant(S(name)) : QVariant()});
    // Rows 2 and 5 are null and row 3 is an empty text, which sorts after the nulls and before
    // "a". The nulls tie on 名稱, so the trailing 代號 puts 2 before 5 in both directions.
    const std::pair<const char*, QStringList> cases[] = {
        {"名稱", {S("2"), S("5"), S("3"), S("4"), S("1")}},
        {"名稱 DESC", {S("1"), S("4"), S("3"), S("2"), S("5")}},
    };
    for (const auto& [key, order] : cases) {
        QStringList got, forEngine, embedded;
        // The form without an engine has to work on either one; the loop after it asks for the
        // form made for the current engine, and both must give the same order.
        for (const db::Row& r : c().query(S("SELECT 代號 FROM 測試 ORDER BY ") + db::nullsAsEmbedded({S(key)}) + S(", 代號"))) got << r.text(0);
        EXPECT_EQ(got, order) << key;
        for (const db::Row& r : c().query(S("SELECT 代號 FROM 測試 ORDER BY ") + db::nullsAsEmbedded({S(key)}, c().engine()) + S(", 代號")))
            forEngine << r.text(0);
        EXPECT_EQ(forEngine, order) << key;
        if (c().engine() != db::Engine::SQLite) continue;
        // On SQLite the bare ORDER BY is run too. This ties the expected lists to what the engine
        // itself does, so they can't drift into an order of their own.
        for (const db::Row& r : c().query(S("SELECT 代號 FROM 測試 ORDER BY %1, 代號").arg(S(key)))) embedded << r.text(0);
        EXPECT_EQ(got, embedded) << key;
    }
}

TEST_F(DatabaseTest, TheNewestByDateIsTheEmbeddedEnginesOnBothWithUndatedRows)
{
    // 名稱 holds the date; the rows of each case, then the newest's code.
    const struct {
        std::vector<std::pair<const char*, const char*>> rows;
        // The code of the row expected back, or nullptr when the table is empty and no row may
        // come back.
        const char* newest;
    } cases[] = {
        {{{"A1", "1131201"}, {"A2", nullptr}, {"A3", "1131130"}}, "A1"},
        {{{"B1", "1131201"}, {"B2", "1131201"}, {"B3", nullptr}}, "B2"},
        {{{"C1", nullptr}, {"C2", nullptr}}, "C2"},
        {{{"D1", ""}, {"D2", nullptr}}, "D1"},
        {{}, nullptr},
    };
    // In turn: the latest date wins over an earlier one and a null; of two equal dates the higher
    // code wins (B2); with nulls only, the higher code still wins (C2); an empty text ranks above
    // a null (D1); no rows give no result.
    for (const auto& k : cases) {
        // The query looks at the whole table, so rows left from the case before would compete with
        // this one's.
        c().exec(S("DELETE FROM 測試"));
        for (const auto& [code, date] : k.rows)
            c().exec(S("INSERT INTO 測試 (代號, 名稱) VALUES (?, ?)"), {S(code), date ? QVariant(S(date)) : QVariant()});
        const db::Rows r = c().query(db::newestByDateSql(S("代號, 名稱"), S("測試"), S("名稱"), S("代號")));
        if (!k.newest) {
            EXPECT_TRUE(r.empty());
            // Leaves before the size check and r[0], which need a row.
            continue;
        }
        ASSERT_EQ(r.size(), 1) << k.newest;
        EXPECT_EQ(r[0].text(0), S(k.newest));
    }
}

// Runs each expression as a query of its own and compares the single value it gives.
TEST_F(DatabaseTest, JetFunctionsAgreeOnBothEngines)
{
    // The type of expected picks the comparison: a double compares as a number, anything else as
    // text. The last cases check words that look like functions but aren't: 'left(' inside a
    // quoted text must come out unchanged, and LEFT JOIN must stay a join, which counts 0 on the
    // empty table.
    struct Case {
        const char* expr;
        QVariant expected;
    } cases[] = {
        {"jet_val('12abc')", 12.0},       {"jet_val('  3.5kg')", 3.5},     {"jet_val(NULL)", 0.0},
        {"jet_val('abc')", 0.0},          {"jet_val('-4')", -4.0},         {"jet_val(7)", 7.0},
        {"jet_val('0012')", 12.0},        {"jet_val('')", 0.0},            {"jet_val('12 ')", 12.0},
        {"jet_val(' 12')", 12.0},         {"jet_val('1e2')", 100.0},       {"jet_val('09.5')", 9.5},
        // Only ASCII blanks lead a number: not the full-width or no-break space, nor full-width digits.
        {"jet_val('\u300012')", 0.0},    {"jet_val('\u00a012')", 0.0},  {"jet_val('\uff11\uff12')", 0.0},
        {"jet_val('\t12')", 12.0},
        {"jet_val('999999999999999')", 999999999999999.0}, {"jet_val('12345678901234567890')", 12345678901234567890.0},
        {"jet_iif(1 > 0, 'a', 'b')", "a"}, {"jet_iif(1 < 0, 'a', 'b')", "b"}, {"jet_iif(NULL, 'a', 'b')", "b"},
        {"jet_format(1234.5, '#,##0.00')", "1,234.50"}, {"jet_format(2.5, '0')", "3"}, {"jet_format(-2.5, '0')", "-3"},
        {"jet_format(0.1234, '0.000')", "0.123"},   {"jet_format(7, '000')", "007"}, {"jet_format(-3.14159, '00.00')", "-03.14"},   {"jet_format(1234567, '#,##0')", "1,234,567"},
        {"jet_mid('abcdef', 2, 3)", "bcd"}, {"jet_mid('中文字串', 3)", "字串"}, {"trim('  x  ')", "x"},
        {"jet_left('中文字', 2)", "中文"},  {"jet_right('中文字', 1)", "字"}, {"'left(' || 'x'", "left(x"},
        {"(SELECT count(*) FROM 測試 a LEFT JOIN 測試 b ON a.代號 = b.代號)", 0.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expr);
        QVariant v = c().scalar(QStringLiteral("SELECT %1 AS v").arg(k.expr));
        // The result goes through db::jetVal first, so it may arrive as a number or as text and
        // still compare.
        if (k.expected.typeId() == QMetaType::Double) EXPECT_DOUBLE_EQ(db::jetVal(v), k.expected.toDouble());
        else EXPECT_EQ(v.toString(), k.expected.toString());
    }
}

// Text typed in every odd way is read alike by both engines' functions: numbers beyond a double's
// range read as 0 (not an infinity on one engine and an error on the other), the range's own ends
// as the nearest double, a lone sign or point as no number; a date's blanks of every kind trimmed
// as the program trims a typed date, full-width digits no date.
TEST_F(DatabaseTest, TypedTextIsReadAlikeByBothEngines)
{
    // The largest finite double and the smallest one above zero. 3e-324 is more than half of least
    // (about 4.94e-324) and reads as least, while 2e-324 is less than half and reads as 0.
    const double most = std::numeric_limits<double>::max(), least = std::numeric_limits<double>::denorm_min();
    // "\x1c" "12" is split into two literals because a hex escape takes in every hex digit that
    // follows it; written as one, it would no longer be the control character followed by 12.
    const struct {
        QString text;
        double value;
    } numbers[] = {
        {"1e400", 0},          {"-1e400", 0},        {"1e-400", 0},          {"1.8e308", 0},
        {QString(400, u'9'), 0},                     {"0." + QString(400, u'0') + "1", 0},
        {"1" + QString(20000, u'0'), 0},             {"1e99999999999", 0},   {"0e999", 0},
        {"1.7976931348623157e308", most},            {"1.7976931348623159e308", 0},
        {"4.9e-324", least},   {"3e-324", least},    {"2e-324", 0},          {"1e-310", 1e-310},
        {"1e308", 1e308},      {"-2.5E+3", -2500},   {"80g Ream", 80},       {"1e", 1},  {"1e+", 1},
        {"+", 0},              {"-", 0},             {".", 0},               {"+.", 0},  {"-.5", -0.5},
        {"5.", 5},             {" +3", 3},           {"+ 3", 0},             {"1,234", 1},
        {"\v12", 12},          {"\r\n12", 12},       {"\x1c" "12", 0},       {"Infinity", 0},
        {"NaN", 0},            {"0x10", 0},          {u"\uff11\uff12"_s, 0}, {u"\uff0d3"_s, 0},
        {u"3\uff10"_s, 3},     {u"\u3000 12"_s, 0},  {u"\u200b12"_s, 0},     {u"\u008512"_s, 0},
        {"", 0},               {"0012", 12},         {"-12.50", -12.5},      {"1-2", 1}, {"1.2.3", 1.2},
        {"--1", 0},            {"-.", 0},            {"12345678901234567", 12345678901234567.0},
    };
    for (const auto& k : numbers) {
        // Shortened for the trace, since one of the texts is 20001 characters long.
        SCOPED_TRACE(k.text.left(40).toStdString());
        // EXPECT_EQ and not EXPECT_DOUBLE_EQ: the engine must give the very same double as the
        // literal, without the few units of tolerance the other macro allows.
        EXPECT_EQ(c().scalar("SELECT jet_val(?)", {k.text}).toDouble(), k.value);
        // A text used as a condition is true when the number it reads as is not zero, so "80g
        // Ream" gives y, while "1e400", which reads as 0, gives n.
        EXPECT_EQ(c().scalar("SELECT jet_iif(CAST(? AS TEXT), 'y', 'n')", {k.text}).toString(), k.value != 0 ? "y" : "n");
        EXPECT_EQ(db::jetVal(k.text), k.value);
    }
    EXPECT_EQ(c().scalar("SELECT jet_format(CAST(? AS TEXT), '0.00')", {QString("1e400")}).toString(), "0.00");

    // Dates are compared as days since 1970-01-01. The year counts from 1911, so 1131216 is 113 +
    // 1911 = 2024, December 16, and the six-digit 991231 is 2010, December 31.
    const qlonglong day = QDate(1970, 1, 1).daysTo(QDate(2024, 12, 16));
    const struct {
        QString text;
        // An empty variant means that roc_days must give null. 1120229 is such a case, as 2023 has
        // no February 29, and so are a sign, a blank inside, and five or eight digits.
        QVariant days;
    } dates[] = {
        {"1131216", day},               {" 1131216 ", day},          {"\t1131216\n", day},
        {"\v1131216\r", day},           {u"\u30001131216"_s, day},   {u"1131216\u3000"_s, day},
        {u"\u00a01131216\u202f"_s, day}, {u"\u20281131216\u2029"_s, day}, {u"\u00851131216"_s, day},
        {u"\u20001131216\u205f"_s, day}, {u"\u200b1131216"_s, {}},   {"\x1c" "1131216", {}},
        {u"\uff11\uff11\uff13\uff11\uff12\uff11\uff16"_s, {}},      {"991231", QDate(1970, 1, 1).daysTo(QDate(2010, 12, 31))},
        {"1130229", QDate(1970, 1, 1).daysTo(QDate(2024, 2, 29))},  {"1120229", {}},
        {"1131232", {}},                {"+131216", {}},             {"113121", {}},
        {"11312161", {}},               {"113 1216", {}},            {"", {}},
    };
    for (const auto& k : dates) {
        SCOPED_TRACE(k.text.toStdString());
        const QVariant got = c().scalar("SELECT roc_days(CAST(? AS TEXT))", {k.text});
        // Compared before the value, because a null would read as 0 days through toLongLong() and
        // pass for 1970-01-01.
        EXPECT_EQ(got.isNull(), k.days.isNull());
        if (!k.days.isNull()) EXPECT_EQ(got.toLongLong(), k.days.toLongLong());
    }
}

// The text functions answer alike at their edges on both engines: a count beyond what a text holds
// (however large) takes all of it, a missing count gives null, and a number is taken as the text
// the program writes for it (an exponent from 15 digits before the point or 5 zeros after it).
TEST_F(DatabaseTest, TheTextFunctionsAnswerAlikeAtTheirEdges)
{
    // Expected results are texts, with "<null>" for SQL null so that it can't be mixed up with an
    // empty text. Numbers are written with at most 15 significant digits: 999999999999999.9 needs
    // 16, rounds up and so becomes 1e+15, while 123456789012345.6 becomes 123456789012346.
    const std::pair<const char*, const char*> cases[] = {
        {"jet_left('abc', 1e10)", "abc"},       {"jet_right('abc', 3e9)", "abc"},       {"jet_mid('abc', 1e10)", ""},
        {"jet_mid('abc', 2, 1e10)", "bc"},     {"jet_mid('abc', 0.5, -0.5)", ""},      {"jet_left('abc', NULL)", "<null>"},
        {"jet_right('abc', NULL)", "<null>"},  {"jet_mid('abc', NULL)", "<null>"},     {"jet_mid('abc', 2, NULL)", "<null>"},
        {"jet_mid('abc', NULL, 2)", "<null>"}, {"jet_left(1e20, 25)", "1e+20"},         {"jet_left(-1e-7, 20)", "-1e-07"},
        {"jet_left(1.5e300, 25)", "1.5e+300"}, {"jet_left(1e15, 20)", "1e+15"},         {"jet_left(999999999999999, 20)", "999999999999999"},
        {"jet_left(999999999999999.9, 20)", "1e+15"},                                    {"jet_left(0.0001, 20)", "0.0001"},
        {"jet_left(0.00009, 20)", "9e-05"},    {"jet_left(0.000099999999999999995, 20)", "0.0001"},
        {"jet_left(1.05e20, 25)", "1.05e+20"}, {"jet_left(123456789012345.6, 25)", "123456789012346"},
        {"jet_left(5e-324, 30)", "4.94065645841247e-324"},                               {"jet_mid(2.5, 2)", ".5"},
    };
    for (const auto& [expr, expected] : cases) {
        const QVariant v = c().scalar(QStringLiteral("SELECT %1").arg(QLatin1String(expr)));
        EXPECT_EQ(v.isNull() ? QStringLiteral("<null>") : v.toString(), QString::fromUtf8(expected)) << expr;
    }
}

// A computed number that carries binary noise (0.1 + 0.2 is 0.30000000000000004, 1.005 * 100 is
// 100.49999999999999, ten lines of 0.1 sum to 0.9999999999999999) is written as its figures read on
// both engines by the text and format functions. A plain cast or "||" of it would write the noise on
// the server, and test databases there refuse it.
TEST_F(DatabaseTest, ANoisyNumberWrittenAsTextReadsAsItsFiguresOnBothEngines)
{
    // The values are computed in C++ so that the noisy double itself is bound; a literal such as
    // 0.3 would not carry the noise. figures is the plain text form, twoDecimals the result of the
    // pattern 0.00 with halves rounded away from zero.
    const struct {
        double value;
        const char* figures;
        const char* twoDecimals;
    } cases[] = {{0.1 + 0.2, "0.3", "0.30"},   {1.005 * 100, "100.5", "100.50"}, {2.675, "2.675", "2.68"},
                 {0.285 * 3, "0.855", "0.86"}, {1.005, "1.005", "1.01"},         {-(0.1 + 0.2), "-0.3", "-0.30"}};
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.figures);
        const QString code = QStringLiteral("N%1").arg(++n);
        c().exec("INSERT INTO 測試 (代號, 單價) VALUES (?, ?)", {code, k.value});
        // The fourth column multiplies by 1, so that an expression computed in the query is
        // covered as well as the bare column. In the second, "||" is applied to the text jet_left
        // returns and not to the number.
        const db::Row r = c().query("SELECT jet_mid(單價, 1), jet_left(單價, 20) || '元', jet_format(單價, '0.00'), jet_mid(單價 * 1, 1) "
                                    "FROM 測試 WHERE 代號 = ?",
                                    {code})
                              .front();
        EXPECT_EQ(r.text(0), S(k.figures));
        EXPECT_EQ(r.text(1), S(k.figures) + S("元"));
        EXPECT_EQ(r.text(2), S(k.twoDecimals));
        EXPECT_EQ(r.text(3), S(k.figures));
    }
    // The sums below run over the whole table, so the rows of the cases above have to go first.
    c().exec("DELETE FROM 測試");
    for (int i = 0; i < 10; ++i) c().exec("INSERT INTO 測試 (代號, 單價) VALUES (?, 0.1)", {QStringLiteral("S%1").arg(i)});
    EXPECT_EQ(c().scalar("SELECT jet_mid(SUM(單價), 1) FROM 測試").toString(), S("1"));
    EXPECT_EQ(c().scalar("SELECT jet_format(SUM(單價), '#,##0.00') FROM 測試").toString(), S("1.00"));
    // Four ways of letting the server write a double as text itself: a cast, a concatenation, an
    // assignment to a text column, and a double bound to a text column. Each must be refused, or
    // noise such as 0.30000000000000004 could be stored unnoticed.
    if (c().engine() == db::Engine::Postgres) {
        for (const char* written : {"SELECT CAST(SUM(單價) AS TEXT) FROM 測試", "SELECT '合計' || SUM(單價) FROM 測試",
                                    "UPDATE 測試 SET 名稱 = 單價 * 3", "UPDATE 測試 SET 名稱 = ?"}) {
            SCOPED_TRACE(written);
            const QString sql = QString::fromUtf8(written);
            // Just the statement with a ? gets a value. A count that did not match would throw for
            // that reason and hide what is being tested.
            EXPECT_THROW(c().exec(sql, sql.contains('?') ? db::Params{0.1 + 0.2} : db::Params{}), db::Error);
        }
    }
}

TEST_F(DatabaseTest, SavedQueryAsViewUsesJetFunctions)
{
    // V1 has a text that begins with a number and V2 has nulls, so both branches of jet_iif and
    // the null case of jet_val are read through the view.
    c().exec("INSERT INTO 測試 (代號, 名稱, 數量) VALUES ('V1', '12kg', 3), ('V2', NULL, NULL)");
    // The view is created and then replaced under the same name. The weight read below is 24 = 12
    // * 2, which the second definition alone can give.
    db::replaceView(c(), "測試查詢", "SELECT 代號, jet_val(名稱) AS 重量, jet_iif(數量 IS NULL, 0, 數量) AS 數量 FROM 測試");
    db::replaceView(c(), "測試查詢", "SELECT 代號, jet_val(名稱) * 2 AS 重量, jet_iif(數量 IS NULL, 0, 數量) AS 數量 FROM 測試");
    // hasTable answers for views as well as for tables.
    EXPECT_TRUE(c().hasTable("測試查詢"));
    db::Rows rows = c().query("SELECT 代號, 重量, 數量 FROM 測試查詢 ORDER BY 代號");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_DOUBLE_EQ(rows[0].number("重量"), 24.0);
    EXPECT_DOUBLE_EQ(rows[1].number("重量"), 0.0);
    EXPECT_DOUBLE_EQ(rows[1].number("數量"), 0.0);
    EXPECT_EQ(rows.columns(), QStringList({"代號", "重量", "數量"}));
}

// A stored number rounded by the engine as RoundTo rounds it: its 15-digit form, halves away from
// zero, where the binary value lies just below the half.
TEST_F(DatabaseTest, RoundedSqlRoundsStoredNumbersAsTheProgramDoes)
{
    c().execScript(db::translateDdl(QStringLiteral("CREATE TABLE 捨入 (編號 INTEGER, r REALNUM)"), c().engine()));
    // 2.4999999999999996 is 2.5 in 15 digits and so rounds to 3, though the double lies below the
    // half. Rows 1 to 6 round to 3, -3, 81, 3, 1235 and -1235, the terms of the sum checked at the
    // end.
    const struct {
        double value;
        int decimals;
    } cases[] = {{2.5, 0}, {-2.5, 0}, {80.5, 0}, {2.4999999999999996, 0}, {1234.4999999999998, 0}, {-1234.4999999999998, 0},
                 {0.49999999999999994, 0}, {1.005, 2}, {2.675, 2}, {0.125, 2}, {1049.9999999999998, 0}, {123456789012.5, 0},
                 {0.0, 0}, {7.0, 0}, {-0.4, 0}};
    int n = 0;
    for (const auto& k : cases) c().exec("INSERT INTO 捨入 (編號, r) VALUES (?, ?)", {++n, k.value});
    c().exec("INSERT INTO 捨入 (編號, r) VALUES (0, NULL)");
    // The second loop walks the cases in the same order, so counting from 1 again finds the row
    // each of them was stored under.
    n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(QString::number(k.value, 'g', 17).toStdString() + " to " + std::to_string(k.decimals));
        const db::Rows r = c().query(QStringLiteral("SELECT %1 FROM 捨入 WHERE 編號 = ?").arg(db::roundedSql(c(), QStringLiteral("r"), k.decimals)), {++n});
        ASSERT_EQ(r.size(), 1);
        // Exact equality with the C++ rounding: a figure rounded in SQL and the same figure
        // rounded in the program must not differ even in the last bit.
        EXPECT_EQ(r[0].number(0), db::roundDecimal(k.value, k.decimals));
    }
    // Null stays null and is not rounded to 0.
    EXPECT_TRUE(c().query(QStringLiteral("SELECT %1 FROM 捨入 WHERE 編號 = 0").arg(db::roundedSql(c(), QStringLiteral("r"), 0)))[0].isNull(0));
    // Summed, whole numbers stay whole.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT SUM(%1) FROM 捨入 WHERE 編號 BETWEEN 1 AND 6").arg(db::roundedSql(c(), QStringLiteral("r"), 0))).toDouble(),
              3.0 - 3 + 81 + 3 + 1235 - 1235);
}

// A sum rounded through roundedAggregateSql is the very double roundedSql gives: whole sums
// (below 10^15, at it and past it, where the 15-digit form drops digits), sums already to the
// places kept (below 10^9 for six, and past it), sums cancelling to noise, halves, zero, all null.
TEST_F(DatabaseTest, RoundedAggregateSqlGivesTheSumsRoundedSqlGives)
{
    c().execScript(db::translateDdl(QStringLiteral("CREATE TABLE 合計捨入 (組 INTEGER, r REALNUM)"), c().engine()));
    // Each group is one situation. Group 1 sums to 100000000000003, group 4 (0.1 + 0.2 - 0.3)
    // leaves a tiny remainder in binary, group 10 has nothing but a null, and group 13 holds a
    // negative zero.
    const struct {
        int group;
        QVariant value;
    } rows[] = {{1, 100000000000000.0}, {1, 3.0},  {2, -5.0},   {3, 7.0},   {3, -7.0},  {4, 0.1},  {4, 0.2},  {4, -0.3},
                {5, 1.0000005},         {6, 999999999999999.0}, {7, 1e15},  {8, 1e16},  {8, 2.0},  {9, 123456789012345678.0},
                {10, QVariant()},       {11, -2.0000005},       {12, 0.5},  {12, 0.25}, {13, -0.0}, {14, 196063.02},
                {14, 627596.2200000001}, {15, 999999999.999999}, {16, 1000000000.25}, {17, 0.1}, {17, 0.2},
                {18, 123456.123456789}, {19, -4.35}, {19, -0.0000004}, {20, 0.0}, {21, 1234567890.123456}};
    for (const auto& r : rows) c().exec("INSERT INTO 合計捨入 (組, r) VALUES (?, ?)", {r.group, r.value});
    for (const int decimals : {6, 2, 1, 0}) {
        SCOPED_TRACE(decimals);
        // Both expressions stand in one query over the same groups, so they round the same SUM and
        // a difference can come from the rounding alone.
        const db::Rows got = c().query(QStringLiteral("SELECT 組, %1, %2 FROM 合計捨入 GROUP BY 組 ORDER BY 組")
                                           .arg(db::roundedAggregateSql(c().engine(), QStringLiteral("SUM(r)"), decimals),
                                                db::roundedSql(c(), QStringLiteral("SUM(r)"), decimals)));
        // The groups run from 1 to 21 without a gap, so got[n] is group n + 1; the checks after
        // the loop rely on that.
        ASSERT_EQ(got.size(), 21);
        for (const db::Row& r : got) {
            SCOPED_TRACE(r.text(0).toStdString());
            EXPECT_EQ(r.isNull(1), r.isNull(2));
            if (r.isNull(1)) continue;
            EXPECT_EQ(r.number(1), r.number(2));
            // The sign bit is checked apart because -0.0 == 0.0 holds; a negative zero on one side
            // would pass the comparison above.
            EXPECT_EQ(std::signbit(r.number(1)), std::signbit(r.number(2)));
            EXPECT_EQ(r.text(1), r.text(2));
        }
        // The sum has 15 digits and no fraction, so it must come out unchanged for each number of
        // decimals tried.
        EXPECT_EQ(got[0].number(1), 100000000000003.0);
        EXPECT_EQ(got[3].number(1), 0.0);   // noise rounded away
        EXPECT_TRUE(got[9].isNull(1));
    }
}

// The saved queries pass table columns of every kind, and parameters, not only literals.
TEST_F(DatabaseTest, JetFunctionsAgreeOnTypedColumnsAndParameters)
{
    // One column for each type, because a server function is chosen by the types of its arguments:
    // a call that works with a literal can still fail on an integer or real column.
    c().execScript(db::translateDdl(QStringLiteral("CREATE TABLE 型別 (編號 INTEGER, i INTEGER, r REALNUM, t TEXT)"), c().engine()));
    // Row 2 is null in the typed columns, and row 3 holds zeros, which count as false in jet_iif.
    // Row 4 has an integer that fits the mask ###/##/## (100/12/31) and a text with leading
    // blanks; row 5 has a negative number and a text without digits.
    const db::Params rows[] = {
        {1, qlonglong(1234), 1234.5, QString("1234.5")},
        {2, QVariant(), QVariant(), QVariant()},
        {3, qlonglong(0), 0.0, QString("0")},
        {4, qlonglong(1001231), 2.0, QString("  3.5kg")},
        {5, qlonglong(-7), 0.125, QString("中文字串")},
    };
    for (const db::Params& r : rows) c().exec("INSERT INTO 型別 (編號, i, r, t) VALUES (?, ?, ?, ?)", r);
    // An empty variant, used in the tables below to expect SQL NULL. It is tested first in the
    // comparisons, as it has neither a number nor a text to compare.
    const QVariant null;
    // Among the cases, jet_mid(t, r, 2) on row 4 takes its start from a real column: with r = 2.0
    // and t = "  3.5kg" it gives the second and third characters, " 3".
    struct Case {
        const char* expr;
        int row;
        QVariant expected;   // a double compares as a number; null expects NULL
    } cases[] = {
        {"jet_val(i)", 1, 1234.0},  {"jet_val(r)", 1, 1234.5},  {"jet_val(t)", 4, 3.5},     {"jet_val(t)", 5, 0.0},
        {"jet_val(i)", 2, 0.0},     {"jet_val(r)", 2, 0.0},     {"jet_val(t)", 2, 0.0},
        {"jet_iif(i, 'y', 'n')", 1, "y"}, {"jet_iif(i, 'y', 'n')", 3, "n"}, {"jet_iif(i, 'y', 'n')", 2, "n"},
        {"jet_iif(r, 'y', 'n')", 5, "y"}, {"jet_iif(r, 'y', 'n')", 3, "n"}, {"jet_iif(t, 'y', 'n')", 4, "y"},
        {"jet_iif(t, 'y', 'n')", 5, "n"}, {"jet_iif(t, 'y', 'n')", 2, "n"}, {"jet_iif(i > 0, r, 0)", 1, 1234.5},
        {"jet_format(i, '#,##0.00')", 1, "1,234.00"}, {"jet_format(r, '#,##0.00')", 1, "1,234.50"},
        {"jet_format(t, '#,##0.00')", 1, "1,234.50"}, {"jet_format(t, '0.00')", 4, "3.50"},
        {"jet_format(i, '###/##/##')", 4, "100/12/31"}, {"jet_format(r, '0.0%')", 5, "12.5%"},
        {"jet_format(i, '000')", 5, "-007"},  {"jet_format(r, '#,##0')", 2, null}, {"jet_format(t, '0')", 2, null},
        {"jet_format(i, '#,##0')", 3, "0"},   {"jet_format(r, '#')", 3, ""},
        {"jet_left(t, 2)", 5, "中文"},  {"jet_left(i, 2)", 1, "12"},  {"jet_left(r, 4)", 1, "1234"},
        {"jet_right(r, 3)", 1, "4.5"}, {"jet_right(r, 1)", 4, "2"},  {"jet_right(i, 2)", 5, "-7"},
        {"jet_mid(i, 2, 2)", 1, "23"}, {"jet_mid(t, 3)", 5, "字串"}, {"jet_mid(r, 1, 6)", 1, "1234.5"},
        {"jet_mid(t, r, 2)", 4, " 3"}, {"jet_left(t, 2)", 2, null},  {"jet_mid(i, 1)", 2, null},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 on row %2").arg(k.expr).arg(k.row).toStdString());
        db::Rows r;
        // A call the engine can't resolve throws. Here that fails the test with the expression and
        // row in the trace, instead of an exception without either.
        ASSERT_NO_THROW(r = c().query(QStringLiteral("SELECT %1 AS v FROM 型別 WHERE 編號 = ?").arg(k.expr), {k.row}));
        ASSERT_EQ(r.size(), 1);
        if (k.expected.isNull()) EXPECT_TRUE(r[0].isNull(0)) << r[0].text(0).toStdString();
        else if (k.expected.typeId() == QMetaType::Double) EXPECT_DOUBLE_EQ(r[0].number(0), k.expected.toDouble());
        else EXPECT_EQ(r[0].text(0), k.expected.toString());
    }
    // Parameters of each type, as the windows bind them.
    struct Param {
        const char* expr;
        QVariant value;
        QVariant expected;
    } params[] = {
        {"jet_format(?, '#,##0.00')", QString("1234.5"), "1,234.50"}, {"jet_format(?, '#,##0.00')", 1234.5, "1,234.50"},
        {"jet_format(?, '#,##0.00')", qlonglong(1234), "1,234.00"},   {"jet_format(?, '0')", QVariant(), null},
        {"jet_iif(?, 'y', 'n')", qlonglong(0), "n"}, {"jet_iif(?, 'y', 'n')", QString("2"), "y"},
        {"jet_iif(?, 'y', 'n')", QVariant(), "n"},   {"jet_iif(?, 'y', 'n')", 0.5, "y"},
        {"jet_val(?)", QString("12.5kg"), 12.5},     {"jet_val(?)", qlonglong(3), 3.0}, {"jet_val(?)", QVariant(), 0.0},
        {"jet_left(?, 3)", QString("ABCD"), "ABC"},  {"jet_left(?, 2)", qlonglong(987), "98"},
    };
    for (const Param& k : params) {
        SCOPED_TRACE(QStringLiteral("%1 with %2").arg(k.expr, k.value.toString()).toStdString());
        db::Rows r;
        // With nothing but a ? as the argument, no column tells the engine its type; the call has
        // to be resolved from the bound value, even when that is null.
        ASSERT_NO_THROW(r = c().query(QStringLiteral("SELECT %1 AS v").arg(k.expr), {k.value}));
        if (k.expected.isNull()) EXPECT_TRUE(r[0].isNull(0));
        else if (k.expected.typeId() == QMetaType::Double) EXPECT_DOUBLE_EQ(r[0].number(0), k.expected.toDouble());
        else EXPECT_EQ(r[0].text(0), k.expected.toString());
    }
}

// A text cast written into a schema script stays a cast on both engines.
TEST_F(DatabaseTest, TextCastsInSchemaScriptsStayCasts)
{
    // 12 is read back as "12TEXT", which needs the cast to stay a cast to text and the quoted
    // 'TEXT' to pass through translateDdl unchanged, although both look like a column type.
    c().exec("INSERT INTO 測試 (代號, 數量) VALUES ('C1', 12)");
    c().execScript(db::translateDdl(QStringLiteral("CREATE VIEW 轉換 AS SELECT CAST(數量 AS TEXT) || 'TEXT' AS 文字 FROM 測試"),
                                    c().engine()));
    EXPECT_EQ(c().scalar("SELECT 文字 FROM 轉換").toString(), "12TEXT");
}

// Views built on a saved query survive its replacement, or the replacement fails and changes nothing.
TEST_F(DatabaseTest, ReplacingAViewOthersAreBuiltOn)
{
    // Three views are stacked: 上層 reads 基底, and 頂層 reads 上層. The total is taken from the top, so
    // it shows at once whether the whole chain still works after 基底 is replaced.
    c().exec("INSERT INTO 測試 (代號, 名稱, 數量) VALUES ('V1', '甲', 3), ('V2', '乙', 5)");
    db::replaceView(c(), "基底", "SELECT 代號, 名稱, 數量 FROM 測試");
    db::replaceView(c(), "上層", "SELECT 代號, 數量 * 2 AS 加倍 FROM 基底");
    db::replaceView(c(), "頂層", "SELECT sum(加倍) AS 合計 FROM 上層");
    auto total = [&] { return c().scalar("SELECT 合計 FROM 頂層").toLongLong(); };
    // (3 + 5) * 2 = 16.
    ASSERT_EQ(total(), 16);

    // The same columns and one more at the end.
    db::replaceView(c(), "基底", "SELECT 代號, 名稱, 數量 + 1 AS 數量, 單價 FROM 測試");
    // (4 + 6) * 2 = 20: the views above were not touched by hand, yet they read the new
    // definition.
    EXPECT_EQ(total(), 20);
    // A column the others do not use renamed, another dropped: they are made again over the new view.
    db::replaceView(c(), "基底", "SELECT 數量, 代號 AS 代號 FROM 測試 WHERE 代號 <> 'V2'");
    // V1 alone is left, with 數量 back to the stored 3, so the total is 3 * 2 = 6. The columns also
    // changed their order, so the views above must find 數量 by name and not by position.
    EXPECT_EQ(total(), 6);
    // A column they use gone: refused, and the views are as they were.
    try {
        db::replaceView(c(), "基底", "SELECT 代號 FROM 測試");
        FAIL() << "a view built on it was broken";
    } catch (const db::Error& e) {
        // The message has to name the dependent view, so that the user learns which one stands in
        // the way.
        EXPECT_TRUE(e.message().contains("上層")) << e.what();
    }
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(total(), 6);
    // The columns are still those of the replacement before the refused one, in its order.
    EXPECT_EQ(c().columnsOf("基底"), QStringList({"數量", "代號"}));
}

// The format patterns of both engines round as the program does (RoundTo, db::roundDecimal): the value's fifteen
// significant digits, halves away from zero, also where the binary value lies below the half.
TEST_F(DatabaseTest, FormatPatternsRoundHalfWayValuesAsTheProgramDoes)
{
    // 1.005 is stored a little below the half yet must give 1.01. 2.4999999995 shows the other
    // side: its eleven digits fit within fifteen, so it stays below the half and gives 2.
    const struct {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {1.005, "0.00", "1.01"},           {0.285, "0.00", "0.29"},           {16.0005, "0.000", "16.001"},
        {299.925, "0.00", "299.93"},       {2.675, "0.00", "2.68"},           {1.015, "0.00", "1.02"},
        {-1.005, "0.00", "-1.01"},         {-2.5, "0", "-3"},                 {999999999.995, "0.00", "1000000000.00"},
        {123456789.0005, "0.000", "123456789.001"}, {2.4999999995, "0", "2"}, {1.5 * 199.95, "0.00", "299.93"},
        {1291.5, "#,##0", "1,292"},        {0.0015, "0.000", "0.002"},        {8.345, "#,##0.00", "8.35"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::number(k.value, 'g', 17), QString::fromUtf8(k.pattern)).toStdString());
        EXPECT_EQ(c().scalar(QStringLiteral("SELECT jet_format(?, '%1')").arg(QString::fromUtf8(k.pattern)), {k.value}).toString(),
                  QString::fromUtf8(k.expected));
        // The same value and pattern go through the C++ formatter, which must give the same text
        // as the SQL function.
        EXPECT_EQ(db::jetFormat(k.value, QString::fromUtf8(k.pattern)), QString::fromUtf8(k.expected));
        const QString pattern = QString::fromUtf8(k.pattern);
        // The decimals are the characters after the point: "0.00" has size 4 and its point at
        // index 1, so 4 - 1 - 1 = 2. A pattern without a point has none.
        const int decimals = pattern.contains(u'.') ? int(pattern.size() - pattern.indexOf(u'.') - 1) : 0;
        // The commas are taken out first because jetVal stops at the first one: "1,292" would read
        // as 1.
        EXPECT_EQ(db::roundDecimal(k.value, decimals), db::jetVal(QString::fromUtf8(k.expected).remove(u',')));
    }
}

// The C++ functions alone, without a database. A value that rounds to zero loses its minus sign:
// -0.001 with 0.00 gives 0.00, not -0.00.
TEST(JetFunctions, ValAndFormatInCpp)
{
    EXPECT_DOUBLE_EQ(db::jetVal(QString("  12.50元")), 12.5);
    EXPECT_DOUBLE_EQ(db::jetVal(QString("1.0")), 1.0);
    EXPECT_DOUBLE_EQ(db::jetVal(QString("")), 0.0);
    EXPECT_DOUBLE_EQ(db::jetVal(QVariant()), 0.0);
    EXPECT_EQ(db::jetFormat(0, "#,##0"), "0");
    EXPECT_EQ(db::jetFormat(-1234.567, "#,##0.00"), "-1,234.57");
    EXPECT_EQ(db::jetFormat(0.125, "0.0%"), "12.5%");
    EXPECT_EQ(db::jetFormat(-0.001, "0.00"), "0.00");
    // A # writes nothing for a missing digit while the slashes stay, so 0 gives "//" and 991123
    // starts with two digits. A 0 fills up with zeros but does not cut: 1234 with 000 stays 1234.
    struct Mask {
        double v;
        const char* pattern;
        const char* expected;
    } masks[] = {
        {991123, "###/##/##", "99/11/23"}, {1001231, "###/##/##", "100/12/31"}, {9911, "###/##", "99/11"},
        {7, "000", "007"}, {1234, "000", "1234"}, {0, "###/##/##", "//"}, {12.6, "0000", "0013"},
    };
    for (const Mask& m : masks) EXPECT_EQ(db::jetFormat(m.v, m.pattern), m.expected) << m.pattern << " " << m.v;
}

TEST(Migrations, RunOnceThenNothing)
{
    // Starts from an empty database, so that the first run has the whole schema to build.
    db::ConnectionInfo info = test::emptyDatabase();
    {
        auto c = db::open(info);
        const int first = db::migrate(*c);
        EXPECT_GT(first, 0);
        EXPECT_TRUE(c->hasTable("SYSUSER"));
        // The number returned is how many steps were run, so a second call on the same connection
        // has nothing left to do.
        EXPECT_EQ(db::migrate(*c), 0);
    }
    // Opened anew after the first connection has closed: the record of what was run must be in the
    // database and not in the connection.
    auto again = db::open(info);
    EXPECT_EQ(db::migrate(*again), 0);
    // The connection is given up before its database is dropped.
    again.reset();
    test::dropDatabase(info);
}

// The file's bytes and what is read beside them are of one state: rows committed before are in it
// although the log still held them, and another connection writes and checkpoints meanwhile without
// waiting for the read and without reaching the file. A connection in a transaction is refused and
// keeps it.
TEST_F(DatabaseTest, TheEmbeddedDatabaseFileIsReadAsOfOneState)
{
    if (info.engine != db::Engine::SQLite) GTEST_SKIP() << "the embedded file";
    // 200 characters of three bytes each in UTF-8, 300 times, make about 180 kB of text, so there
    // is a real body of data to copy.
    for (int i = 0; i < 300; ++i) c().exec("INSERT INTO 測試 (代號, 名稱) VALUES (?, ?)", {QString::number(i), QString(200, QChar(0x7D19))});
    const QString path = QDir(test::tempFolder()).filePath("copy-of-one-state.db");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    auto other = db::open(info);
    // With no busy timeout a lock conflict fails at once instead of waiting, so the writes below
    // succeed only if the read does not block them.
    other->execScript("PRAGMA busy_timeout = 0");
    qlonglong seen = -1, pieces = 0, written = 0, whole = 0;
    // The first callback receives the file piece by piece with its total size, the second runs
    // beside it for reads that must match the file. Writing from inside the first one places the
    // other connection's changes in the middle of the copy.
    db::readDatabaseFile(c(), [&](const char* bytes, qint64 size, qint64 total) {
        out.write(bytes, size);
        written += size;
        whole = total;
        // The counter makes each key unique; the same key twice would fail on the primary key and
        // be taken for a locking error.
        other->exec("INSERT INTO 測試 (代號) VALUES (?)", {QStringLiteral("meanwhile %1").arg(++pieces)});
        other->query("PRAGMA wal_checkpoint(PASSIVE)");
    }, [&] { seen = count(); });
    out.close();
    // count() ran on c() during the read, so it must give the 300 rows of the copied state and
    // none of the rows added meanwhile.
    EXPECT_EQ(seen, 300);
    EXPECT_EQ(written, whole);
    // Once the read is over, c() sees the rows the other connection added, one for each piece.
    EXPECT_EQ(count(), 300 + pieces);
    EXPECT_FALSE(c().inTransaction());
    db::ConnectionInfo copied = info;
    // copied keeps the rest of info, its password included, so the copy is opened with the key of
    // the original.
    copied.path = path;
    auto copy = db::open(copied);
    EXPECT_EQ(copy->scalar("SELECT count(*) FROM 測試").toLongLong(), 300);
    EXPECT_EQ(copy->scalar("PRAGMA integrity_check").toString(), "ok");
    copy.reset();
    copied.password = "not-the-key";
    EXPECT_THROW(db::open(copied), db::Error) << "keyed like the database";

    // The refusal must come without ending the caller's transaction: the row inserted here is
    // still committed afterwards, which makes 300 + pieces + 1.
    db::Transaction tx(c());
    c().exec("INSERT INTO 測試 (代號) VALUES ('in a transaction')");
    EXPECT_THROW(db::readDatabaseFile(c(), [](const char*, qint64, qint64) {}), db::Error);
    EXPECT_TRUE(c().inTransaction());
    tx.commit();
    EXPECT_EQ(count(), 301 + pieces);
}

// A long script is interrupted from its tick, leaves nothing of its work, and the connection goes on.
TEST_F(DatabaseTest, AWatchedScriptStopsWhereItsTickThrows)
{
    // Not a db::Error and not a std::exception, so the test passes only if whatever the tick
    // throws reaches the caller as it is.
    struct Stop {};
    int ticks = 0;
    // Both forms insert 200000 rows in a single statement, so the tick has to come while that
    // statement runs; there is no gap between statements to stop in.
    const QString fill = info.engine == db::Engine::SQLite
                             ? "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                               "INSERT INTO 測試 (代號) SELECT 'x' || i FROM n"
                             : "INSERT INTO 測試 (代號) SELECT 'x' || i FROM generate_series(1, 200000) i";
    EXPECT_THROW(db::execScriptWatched(c(), fill, [&] {
        // On SQLite the first two ticks let the work go on and the third stops it; on the server
        // the first one does.
        if (++ticks == (info.engine == db::Engine::SQLite ? 3 : 1)) throw Stop{};
    }), Stop);
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(c().inTransaction());
    // Set back so that the last check counts the ticks of the full run alone.
    ticks = 0;
    db::execScriptWatched(c(), fill, [&] { ++ticks; });
    EXPECT_EQ(count(), 200000);
    EXPECT_GE(ticks, 1);
}

TEST(SqliteFile, WrongPasswordIsAClearError)
{
    if (test::engineUnderTest() != db::Engine::SQLite) GTEST_SKIP() << "SQLite only";
    db::ConnectionInfo info = test::freshDatabase();
    // A wrong password and an empty one must give the same kind of error, which callers can tell
    // apart from other failures to open.
    for (const QString& pw : {QString("wrong"), QString()}) {
        db::ConnectionInfo bad = info;
        bad.password = pw;
        try {
            db::open(bad);
            FAIL() << "opened with a wrong password";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::Error::Kind::WrongPassword);
            EXPECT_TRUE(e.message().contains("密碼")) << e.what();
        }
    }
    // Nothing of the schema is readable in the file itself.
    QFile f(info.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // A plain SQLite file begins with these words, so their absence shows that even the header is
    // encrypted.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("CREATE TABLE"));
    // The failed attempts must leave the file as it was: the right password still opens it.
    EXPECT_NO_THROW(db::open(info));
}

// The start opens the database on a thread of its own while its windows are built: the first
// conn() after configure() takes that connection when it is the configured database's, and opens
// the configured one itself otherwise, or when the one opened ahead failed (its own error thrown).
TEST(OpenAhead, TheConfiguredDatabaseIsTheOneServed)
{
    const db::ConnectionInfo info = test::freshDatabase(), other = test::freshDatabase();
    db::openAhead(info);
    db::configure(info);
    // 先開 marks the first database. It is created through conn(), so finding it later tells which
    // database is being served.
    db::conn().execScript("CREATE TABLE 先開 (x INTEGER)");
    {
        db::Transaction tx(db::conn());
        db::conn().exec("INSERT INTO 先開 (x) VALUES (1)");
        tx.commit();
    }
    // Runs the events waiting in this thread, after which the same connection must still answer.
    QCoreApplication::processEvents();
    EXPECT_EQ(db::conn().scalar("SELECT COUNT(*) FROM 先開").toInt(), 1);

    db::openAhead(info);
    db::configure(other);
    // The connection opened ahead was for info while other is configured. Serving it anyway would
    // show the marker table here.
    EXPECT_FALSE(db::conn().hasTable("先開"));

    if (info.engine == db::Engine::SQLite) {
        db::ConnectionInfo wrong = info;
        wrong.password = "wrong";
        db::openAhead(wrong);
        db::configure(wrong);
        try {
            // The error arises in the opening ahead but must come out here, at the first use, with
            // its kind intact.
            db::conn();
            FAIL() << "opened with a wrong password";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::Error::Kind::WrongPassword);
        }
    }
    // The cached connection is closed before the databases are dropped.
    db::closeCached();
    test::dropDatabase(info);
    test::dropDatabase(other);
}

// The installation's database and its log are made readable by their owner only, whatever the
// process's umask lets others read (a backup's copy is the maintenance's own file, owner-only too).
TEST(SqliteFile, NewFilesAreTheOwnersOnly)
{
    if (test::engineUnderTest() != db::Engine::SQLite) GTEST_SKIP() << "the embedded file";
    // With this umask new files would normally come out as 0644, readable by group and others, so
    // owner-only permissions must come from the code that makes the files. umask() returns the old
    // mask, which is put back right after the opening.
    const mode_t before = ::umask(022);
    const QString folder = QDir(test::tempFolder()).filePath("owner-only");
    const db::InstallSettings s = db::loadOrCreateSettings(folder);
    db::openInstallation(s, {});
    ::umask(before);
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // "-wal" is SQLite's write-ahead log, which is there while the database is open. The checks
    // therefore run before closeCached().
    for (const QString& file : {s.connection.path, s.connection.path + "-wal"}) {
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        EXPECT_EQ(QFileInfo(file).permissions() & others, QFileDevice::Permissions()) << file.toStdString();
        // Masking out group and others would also accept a file with no permissions at all, so the
        // owner's own right to read is checked apart.
        EXPECT_TRUE(QFileInfo(file).permissions() & QFileDevice::ReadOwner) << file.toStdString();
    }
    db::closeCached();
}

// Two processes take "highest number + 1" at the same time, many times over.
TEST(Concurrency, TwoProcessesNumberWithoutClashOrLockError)
{
    db::ConnectionInfo info = test::freshDatabase();
    {
        // The block closes this connection before the fork. An SQLite connection must not be
        // carried into a child process, so each child opens its own.
        auto c = db::open(info);
        c->execScript("CREATE TABLE 編號 (號碼 INTEGER, 來源 INTEGER)");
    }
    constexpr int kEach = 40;
    // Both children are started before either is waited for, so that their transactions really
    // overlap.
    pid_t kids[2];
    for (int k = 0; k < 2; ++k) {
        kids[k] = fork();
        ASSERT_GE(kids[k], 0);
        if (kids[k] == 0) {
            int rc = 0;
            try {
                auto c = db::open(info);
                for (int i = 0; i < kEach; ++i) {
                    db::Transaction tx(*c);
                    // Reading the maximum and inserting the next number share one transaction. It
                    // must keep the other process out from the read to the commit, or both would
                    // read the same maximum and store the same number.
                    const qlonglong next = c->scalar("SELECT COALESCE(MAX(號碼), 0) + 1 FROM 編號").toLongLong();
                    c->exec("INSERT INTO 編號 (號碼, 來源) VALUES (?, ?)", {next, k});
                    tx.commit();
                }
            } catch (const std::exception& e) {
                fprintf(stderr, "child %d: %s\n", k, e.what());
                rc = 1;
            }
            // _exit leaves without running the test framework's or the parent's clean-up in the
            // child. A failed assertion there would not reach the parent either, so the exit code
            // carries the result.
            _exit(rc);
        }
    }
    for (pid_t p : kids) {
        int status = 0;
        waitpid(p, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }
    auto c = db::open(info);
    // 80 rows, 80 different numbers and a maximum of 80 together mean that the numbers run from 1
    // to 80 without a gap or a repeat.
    EXPECT_EQ(c->scalar("SELECT count(*) FROM 編號").toLongLong(), 2 * kEach);
    EXPECT_EQ(c->scalar("SELECT count(DISTINCT 號碼) FROM 編號").toLongLong(), 2 * kEach);
    EXPECT_EQ(c->scalar("SELECT MAX(號碼) FROM 編號").toLongLong(), 2 * kEach);
    c.reset();
    test::dropDatabase(info);
}

TEST(InstallSettings, CreatedOwnerOnlyWithRandomPasswordAndKept)
{
    const QString folder = QDir(test::tempFolder()).filePath("install1");
    db::InstallSettings a = db::loadOrCreateSettings(folder);
    EXPECT_EQ(QFileInfo(a.file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                                 QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_GE(a.connection.password.size(), 20);
    EXPECT_FALSE(a.adminPassword.isEmpty());
    EXPECT_EQ(a.connection.engine, db::Engine::SQLite);
    EXPECT_EQ(QFileInfo(a.connection.path).fileName(), "Zelvora.db");
    // The second call finds the settings file and must return the same password, as the database
    // made with the first one could not be opened with another.
    db::InstallSettings b = db::loadOrCreateSettings(folder);
    EXPECT_EQ(a.connection.password, b.connection.password);
    // Another folder gets another password, so the password is made for each installation and is
    // not a constant.
    db::InstallSettings other = db::loadOrCreateSettings(QDir(test::tempFolder()).filePath("install2"));
    EXPECT_NE(a.connection.password, other.connection.password);
}

TEST(InstallSettings, FirstStartCreatesDatabaseOnce)
{
    if (test::engineUnderTest() != db::Engine::SQLite) GTEST_SKIP() << "the embedded file";
    const QString folder = QDir(test::tempFolder()).filePath("install3");
    db::InstallSettings s = db::loadOrCreateSettings(folder);
    int created = 0;
    // The callback is for filling a new database, so it must run when the database is created and
    // not at later starts.
    db::openInstallation(s, [&](db::Connection&) { ++created; });
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("Zelvora.db")));
    // Closing the cached connection makes the next call open the database again from its file, as
    // a second start of the program would.
    db::closeCached();
    db::openInstallation(s, [&](db::Connection&) { ++created; });
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(db::conn().hasTable("SYSUSER"));
    db::closeCached();
}

TEST(InstallSettings, AFileWrittenByHandIsMadeOwnerOnlyAndItsTlsSettingsTaken)
{
    const QString folder = QDir(test::tempFolder()).filePath("install-by-hand");
    // The file is written before loadOrCreateSettings has had a chance to make the folder, so the
    // folder is made here.
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath("zelvora.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Database]\nEngine=postgres\nHost=db.example\nPassword=s3cret\nSslMode=verify-full\nSslRootCert=certs/root.crt\n");
    f.close();
    // Readable by everyone, as an editor might leave it; loading the settings has to take those
    // rights away.
    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const db::InstallSettings s = db::loadOrCreateSettings(folder);
    // Qt reports the rights of the current user in bits of their own beside the owner's. They are
    // masked out so that the comparison is about owner, group and others.
    EXPECT_EQ(QFileInfo(s.file).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(s.connection.password, "s3cret");
    EXPECT_EQ(s.connection.sslMode, "verify-full");
    // A relative certificate path is resolved against the folder of the settings file, not against
    // the directory the program was started in.
    EXPECT_EQ(s.connection.sslRootCert, QDir(folder).filePath("certs/root.crt"));
    // A generated file names the settings with libpq's default.
    const db::InstallSettings generated = db::loadOrCreateSettings(QDir(test::tempFolder()).filePath("install-tls"));
    EXPECT_EQ(generated.connection.sslMode, "prefer");
    EXPECT_EQ(generated.connection.sslRootCert, "");
}

TEST(InstallSettings, TheFirstAdministratorsPasswordIsRemovedAndSetAlone)
{
    const QString folder = QDir(test::tempFolder()).filePath("install-admin");
    const db::InstallSettings before = db::loadOrCreateSettings(folder);
    ASSERT_FALSE(before.adminPassword.isEmpty());
    // Reads the file afresh at each call, so texts taken before and after a change can be
    // compared.
    const auto text = [&] {
        QFile f(before.file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    };
    const QString whole = text();
    // An empty password takes the line out of the file; loading the settings again must then
    // report it as empty and not make up a new one.
    db::writeFirstAdminPassword(before.file, {});
    db::InstallSettings after = db::loadOrCreateSettings(folder);
    EXPECT_EQ(after.adminPassword, "");
    EXPECT_EQ(after.adminCode, before.adminCode);
    // The database's own password is also stored under the key Password, in another section.
    // Changing that one would lock the program out of its database.
    EXPECT_EQ(after.connection.password, before.connection.password);
    EXPECT_FALSE(text().contains(before.adminPassword));
    // Only that line has gone: the comments and every other setting stay as they were.
    QString expected = whole;
    // The admin password is part of the text removed, so the database's Password line does not
    // match and stays in expected.
    expected.remove("Password=" + before.adminPassword + "\n");
    EXPECT_EQ(text(), expected);
    // Rewriting the file must not widen its permissions.
    EXPECT_EQ(QFileInfo(before.file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // The line was taken out above, so this also checks that the password can be put back into a
    // section that no longer has one.
    db::writeFirstAdminPassword(before.file, "n3w");
    EXPECT_EQ(db::loadOrCreateSettings(folder).adminPassword, "n3w");
    EXPECT_EQ(db::loadOrCreateSettings(folder).adminCode, before.adminCode);
    // A file without the section gets one.
    QFile bare(before.file);
    // Truncating leaves a file with nothing but the [Database] section and its password.
    ASSERT_TRUE(bare.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bare.write("[Database]\nPassword=key\n");
    bare.close();
    db::writeFirstAdminPassword(before.file, "n4w");
    after = db::loadOrCreateSettings(folder);
    EXPECT_EQ(after.adminPassword, "n4w");
    // The new password went to a section of its own and did not replace the Password line already
    // in [Database].
    EXPECT_EQ(after.connection.password, "key");
}

TEST(InstallSettings, TheTlsModeReachesTheServersClientLibrary)
{
    if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "server engine only";
    db::ConnectionInfo info = test::emptyDatabase();
    // The value is not one libpq knows. An error that mentions sslmode shows that the setting was
    // handed on and not silently dropped.
    info.sslMode = "no-such-mode";
    try {
        db::open(info);
        // Unlike FAIL(), this does not leave the test, so the checks below still run and the
        // database is dropped.
        ADD_FAILURE() << "connected";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains("sslmode")) << e.message().toStdString();
    }
    // A mode libpq knows connects (a Unix socket takes no TLS, whatever the mode).
    info.sslMode = "prefer";
    EXPECT_NO_THROW(db::open(info));
    test::dropDatabase(info);
}

} // namespace
