// Typed text is compared alike on both engines: LIKE takes ASCII letters in either case and every
// other character (full-width letters, accented letters, CJK) as it is, '%', '_' and blanks as
// written; text made by a cast compares and sorts by code, as the columns do.
#include "DbFixture.h"
#include "common/core/Text.h"
#include "db/Schema.h"
#include "db/engines.h"

namespace text_rules_test {

QString tr8(const char* s) { return QString::fromUtf8(s); }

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
    for (const auto& [sql, sent] : cases) EXPECT_EQ(QString::fromUtf8(db::serverStatement(tr8(sql)).text), tr8(sent)) << sql;
    EXPECT_EQ(db::serverStatement(tr8("SELECT ? WHERE a LIKE ? AND b = '?'")).count, 2);
    EXPECT_EQ(QString::fromUtf8(db::serverStatement(tr8("SELECT '?' WHERE a = ?"), false).text), tr8("SELECT '?' WHERE a = ?"));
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
    for (const auto& [sql, sent] : kept) EXPECT_EQ(QString::fromUtf8(db::serverStatement(tr8(sql)).caseKept), tr8(sent)) << sql;
    EXPECT_FALSE(db::asciiLettersIn({1, tr8("紙%"), tr8("１２"), QVariant()}));
    EXPECT_TRUE(db::asciiLettersIn({tr8("%p0%")}));
}

class TextRulesTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        c().execScript(db::translateDdl(tr8("CREATE TABLE 字樣 (號 INTEGER PRIMARY KEY, 字 TEXT)"), c().engine()));
        int n = 0;
        for (const char* s : {"abc", "ABC", "aBc", "Ａ４紙", "ａ４紙", "é紙", "É紙", "a%b", "a_b", "a!b", "axb", "紙 ", " 紙", "紙", "ＡＢＣ", "_x", "%y"})
            c().exec(tr8("INSERT INTO 字樣 (號, 字) VALUES (?, ?)"), {++n, tr8(s)});
    }
    QStringList found(const QString& where, const db::Params& params)
    {
        QStringList out;
        for (const db::Row& r : c().query(tr8("SELECT 字 FROM 字樣 WHERE ") + where + tr8(" ORDER BY 號"), params)) out << r.text(0);
        return out;
    }
};

// What each typed text finds, the same on both engines (the embedded engine's own rule).
TEST_F(TextRulesTest, ATypedTextFindsTheSameRowsOnBothEngines)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"abc", {tr8("abc"), tr8("ABC"), tr8("aBc")}},
        {"ABC", {tr8("abc"), tr8("ABC"), tr8("aBc")}},
        {"ａ４", {tr8("ａ４紙")}},
        {"Ａ４", {tr8("Ａ４紙")}},
        {"é", {tr8("é紙")}},
        {"ＡＢＣ", {tr8("ＡＢＣ")}},
        {"%", {tr8("a%b"), tr8("%y")}},
        {"_", {tr8("a_b"), tr8("_x")}},
        {"!", {tr8("a!b")}},
        {"A_B", {tr8("a_b")}},
        {"紙 ", {tr8("紙 ")}},
        {" 紙", {tr8(" 紙")}},
    };
    for (const auto& [typed, rows] : cases) {
        const QString pattern = tr8("%") + LikeEscaped(tr8(typed)) + tr8("%");
        EXPECT_EQ(found(tr8("字 LIKE ? ESCAPE '!'"), {pattern}), rows) << typed;
        // The same through a text made by a cast, and with the pattern written into the statement.
        EXPECT_EQ(found(tr8("CAST(字 AS TEXT) LIKE ? ESCAPE '!'"), {pattern}), rows) << typed;
    }
    EXPECT_EQ(found(tr8("字 LIKE 'A%' ESCAPE '!'"), {}), QStringList({tr8("abc"), tr8("ABC"), tr8("aBc"), tr8("a%b"), tr8("a_b"), tr8("a!b"), tr8("axb")}));
    // Equal, case ignored: the text itself as a pattern.
    EXPECT_EQ(found(tr8("字 LIKE ? ESCAPE '!'"), {LikeEscaped(tr8("A_B"))}), QStringList({tr8("a_b")}));
    EXPECT_EQ(found(tr8("字 LIKE ? ESCAPE '!'"), {LikeEscaped(tr8("紙"))}), QStringList({tr8("紙")}));
}

// A text made by a cast sorts and compares by code, as the columns do, whatever the server's
// collation.
TEST_F(TextRulesTest, ACastTextSortsByCode)
{
    QStringList byCode;
    for (const db::Row& r : c().query(tr8("SELECT CAST(字 AS TEXT) AS t FROM 字樣 ORDER BY CAST(字 AS TEXT)"))) byCode << r.text(0);
    QStringList expected = byCode;
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    EXPECT_EQ(byCode, expected);
    EXPECT_EQ(found(tr8("CAST(字 AS TEXT) >= ? AND CAST(字 AS TEXT) < ?"), {tr8("_"), tr8("b")}),
              QStringList({tr8("abc"), tr8("aBc"), tr8("a%b"), tr8("a_b"), tr8("a!b"), tr8("axb"), tr8("_x")}));
    if (c().engine() == db::Engine::Postgres)
        EXPECT_EQ(c().scalar(tr8("SELECT pg_collation_for(CAST(? AS TEXT))"), {tr8("x")}).toString(), tr8("\"C\""));
}

} // namespace text_rules_test
