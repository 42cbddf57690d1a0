// Typed text is compared alike on both engines: LIKE takes ASCII letters in either case and every
// other character (full-width letters, accented letters, CJK) as it is, '%', '_' and blanks as
// written; text made by a cast compares and sorts by code, as the columns do.
#include "DbFixture.h"
#include "TestText.h"
#include "common/core/Text.h"
#include "db/Schema.h"
#include "db/engines.h"

namespace text_rules_test {

TEST(ServerText, LikeFoldsAsciiCaseAndCastsCompareByCode)
{
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT a FROM t WHERE a LIKE ? ESCAPE '!'", "SELECT a FROM t WHERE a ILIKE $1 COLLATE \"C\" ESCAPE '!'"},
        {"SELECT a FROM t WHERE a NOT like '%-%' AND b = ?", "SELECT a FROM t WHERE a NOT ILIKE '%-%' COLLATE \"C\" AND b = $1"},
        {"SELECT 'LIKE ?' FROM t WHERE \"LIKE\" = ?", "SELECT 'LIKE ?' FROM t WHERE \"LIKE\" = $1"},
        {"SELECT 'it''s' FROM t WHERE a LIKE 'x''y%'", "SELECT 'it''s' FROM t WHERE a ILIKE 'x''y%' COLLATE \"C\""},
        {"SELECT LIKELY, ILIKE_x FROM t WHERE a ILIKE ?", "SELECT LIKELY, ILIKE_x FROM t WHERE a ILIKE $1"},
        {"SELECT a FROM t WHERE a LIKE upper(?)", "SELECT a FROM t WHERE a ILIKE upper($1)"},
        {"SELECT CAST(a AS TEXT) FROM t", "SELECT CAST(a AS TEXT) COLLATE \"C\" FROM t"},
        {"SELECT CAST(CAST(n AS INTEGER) AS text), CAST(? AS TEXT[])", "SELECT CAST(CAST(n AS INTEGER) AS text) COLLATE \"C\", CAST($1 AS TEXT[])"},
        {"SELECT (SELECT x AS text) FROM t", "SELECT (SELECT x AS text) FROM t"},
        {"SELECT CAST(a AS TEXT COLLATE \"C\")", "SELECT CAST(a AS TEXT COLLATE \"C\")"},
        {"SELECT substr(CAST(n + 1 AS TEXT), 2) || '?'", "SELECT substr(CAST(n + 1 AS TEXT) COLLATE \"C\", 2) || '?'"},
        {"SELECT 1 -- LIKE ?\nWHERE a LIKE ?", "SELECT 1 -- LIKE ?\nWHERE a ILIKE $1 COLLATE \"C\""},
        {"CREATE FUNCTION f() RETURNS text AS $body$ SELECT 'x' WHERE 'a' LIKE 'A' $body$", "CREATE FUNCTION f() RETURNS text AS $body$ SELECT 'x' WHERE 'a' LIKE 'A' $body$"},
    };
    for (const auto& [sql, sent] : cases) EXPECT_EQ(QString::fromUtf8(db::serverStatement(S(sql)).text), S(sent)) << sql;
    EXPECT_EQ(db::serverStatement(S("SELECT ? WHERE a LIKE ? AND b = '?'")).count, 2);
    EXPECT_EQ(QString::fromUtf8(db::serverStatement(S("SELECT '?' WHERE a = ?"), false).text), S("SELECT '?' WHERE a = ?"));
    // The LIKEs as written, for values without ASCII letters: only where every pattern is a '?' or a
    // text without them.
    const std::pair<const char*, const char*> kept[] = {
        {"SELECT a FROM t WHERE a LIKE ? ESCAPE '!' AND b NOT LIKE '%-%'",
         "SELECT a FROM t WHERE a LIKE $1 COLLATE \"C\" ESCAPE '!' AND b NOT LIKE '%-%' COLLATE \"C\""},
        {"SELECT a FROM t WHERE a LIKE 'x%'", ""},
        {"SELECT a FROM t WHERE a LIKE ? || '%'", ""},
        {"SELECT a FROM t WHERE a LIKE b.c", ""},
        {"SELECT a FROM t WHERE a = ?", ""},
    };
    for (const auto& [sql, sent] : kept) EXPECT_EQ(QString::fromUtf8(db::serverStatement(S(sql)).caseKept), S(sent)) << sql;
    EXPECT_FALSE(db::asciiLettersIn({1, S("紙%"), S("１２"), QVariant()}));
    EXPECT_TRUE(db::asciiLettersIn({S("%p0%")}));
}

class TextRulesTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        c().execScript(db::translateDdl(S("CREATE TABLE 字樣 (號 INTEGER PRIMARY KEY, 字 TEXT)"), c().engine()));
        int n = 0;
        for (const char* s : {"abc", "ABC", "aBc", "Ａ４紙", "ａ４紙", "é紙", "É紙", "a%b", "a_b", "a!b", "axb", "紙 ", " 紙", "紙", "ＡＢＣ", "_x", "%y"})
            c().exec(S("INSERT INTO 字樣 (號, 字) VALUES (?, ?)"), {++n, S(s)});
    }
    QStringList found(const QString& where, const db::Params& params)
    {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 字 FROM 字樣 WHERE ") + where + S(" ORDER BY 號"), params)) out << r.text(0);
        return out;
    }
};

// What each typed text finds, the same on both engines (the embedded engine's own rule).
TEST_F(TextRulesTest, ATypedTextFindsTheSameRowsOnBothEngines)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"abc", {S("abc"), S("ABC"), S("aBc")}},
        {"ABC", {S("abc"), S("ABC"), S("aBc")}},
        {"ａ４", {S("ａ４紙")}},
        {"Ａ４", {S("Ａ４紙")}},
        {"é", {S("é紙")}},
        {"ＡＢＣ", {S("ＡＢＣ")}},
        {"%", {S("a%b"), S("%y")}},
        {"_", {S("a_b"), S("_x")}},
        {"!", {S("a!b")}},
        {"A_B", {S("a_b")}},
        {"紙 ", {S("紙 ")}},
        {" 紙", {S(" 紙")}},
    };
    for (const auto& [typed, rows] : cases) {
        const QString pattern = S("%") + LikeEscaped(S(typed)) + S("%");
        EXPECT_EQ(found(S("字 LIKE ? ESCAPE '!'"), {pattern}), rows) << typed;
        // The same through a text made by a cast, and with the pattern written into the statement.
        EXPECT_EQ(found(S("CAST(字 AS TEXT) LIKE ? ESCAPE '!'"), {pattern}), rows) << typed;
    }
    EXPECT_EQ(found(S("字 LIKE 'A%' ESCAPE '!'"), {}), QStringList({S("abc"), S("ABC"), S("aBc"), S("a%b"), S("a_b"), S("a!b"), S("axb")}));
    // Equal, case ignored: the text itself as a pattern.
    EXPECT_EQ(found(S("字 LIKE ? ESCAPE '!'"), {LikeEscaped(S("A_B"))}), QStringList({S("a_b")}));
    EXPECT_EQ(found(S("字 LIKE ? ESCAPE '!'"), {LikeEscaped(S("紙"))}), QStringList({S("紙")}));
}

// A text made by a cast sorts and compares by code, as the columns do, whatever the server's
// collation.
TEST_F(TextRulesTest, ACastTextSortsByCode)
{
    QStringList byCode;
    for (const db::Row& r : c().query(S("SELECT CAST(字 AS TEXT) AS t FROM 字樣 ORDER BY CAST(字 AS TEXT)"))) byCode << r.text(0);
    QStringList expected = byCode;
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    EXPECT_EQ(byCode, expected);
    EXPECT_EQ(found(S("CAST(字 AS TEXT) >= ? AND CAST(字 AS TEXT) < ?"), {S("_"), S("b")}),
              QStringList({S("abc"), S("aBc"), S("a%b"), S("a_b"), S("a!b"), S("axb"), S("_x")}));
    if (c().engine() == db::Engine::Postgres)
        EXPECT_EQ(c().scalar(S("SELECT pg_collation_for(CAST(? AS TEXT))"), {S("x")}).toString(), S("\"C\""));
}

} // namespace text_rules_test
