// The query pages' number search: a text as long as the numbers is looked up by equality and among
// the longer numbers, a shorter one by ranges of the index, and finds exactly the rows the contains-search finds, whatever the stored
// numbers and the typed text.
#include "DbFixture.h"
#include "TestText.h"
#include "common/core/NumberSearch.h"
#include "common/core/Text.h"

namespace {

class NumberSearchTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Numbers of the full width, shorter and longer, in either case, with pattern characters,
        // multibyte, null, twice; a number standing in another column only.
        // Then short ones, ones where the text stands after a character above every other, and
        // numbers beginning alike.
        const char* const numbers[] = {"1131231409", "1131231408",  "113123140a",  "113123140A", "11312%1409", "11312_1409",
                                       "1131231",    "單號1231",    "單號1231409", "31409",      "1131231409", nullptr,
                                       "2131231409", "11312314090", "X1131231409", "單號12314090",
                                       "1",          "12",          "1\U0010FFFF31231", "1\U0010FFFF\U0010FFFF12314", "11\U0010FFFF",
                                       "1131301409", "0011312",     "11312",       "AB1231409x", "",           "~~~~~",
                                       "~~~~~~"};
        int line = 0;
        for (const char* n : numbers) {
            ++line;
            c().exec(S("INSERT INTO 收款銷帳明細 (銷帳單號, 序, 單號, 出庫單號) VALUES ('R1', ?, ?, ?)"),
                     {line, n ? QVariant(S(n)) : QVariant(), line == 12 ? QVariant(S("1131231409")) : QVariant()});
        }
    }
    QList<int> lines(const QString& where, const db::Params& values)
    {
        QList<int> out;
        for (const db::Row& r : c().query(S("SELECT 序 FROM 收款銷帳明細 d WHERE ") + where + S(" ORDER BY 序"), values))
            out << int(r.number(0));
        return out;
    }
};

TEST_F(NumberSearchTest, FindsWhatTheContainsSearchFinds)
{
    const char* const texts[] = {"1131231409", " 1131231409 ", "113123140A", "113123140a", "11312%1409", "11312_1409",
                                 "113123140_", "11312314%",    "1131231",    "31409",      "單號1231",   "單號12314",
                                 "11312314090", "1131231409 0", "%",         "_",          "9",          "單號1231409",
                                 "11312",      "12314",        "31231",       "1231409",    "231409",     "31409",
                                 "1131",       "ab1231409X",   "AB1231409",   "a1231",      "~~~~~",      "1231%",
                                 "113123140"};
    for (const char* t : texts) {
        const QString text = S(t), pattern = S("%") + LikeEscaped(text.trimmed()) + S("%");
        const NumberCondition n = NumberContains(S("d.單號"), S("收款銷帳明細"), S("單號"), text);
        EXPECT_EQ(lines(n.sql, n.params), lines(S("d.單號 LIKE ? ESCAPE '!'"), {pattern})) << t;
    }
    // Letters in either case, on either engine.
    for (const char* t : {"113123140a", "113123140A", "23140a"}) {
        const NumberCondition n = NumberContains(S("d.單號"), S("收款銷帳明細"), S("單號"), S(t));
        EXPECT_EQ(lines(n.sql, n.params), QList<int>({3, 4})) << t;
    }
    // A whole number finds its rows and the longer numbers holding it, and only them.
    const NumberCondition full = NumberContains(S("d.單號"), S("收款銷帳明細"), S("單號"), S("1131231409"));
    EXPECT_EQ(lines(full.sql, full.params), QList<int>({1, 11, 14, 15}));
}

// Read as rows of a table keyed by the number: every number the contains-search finds, each once,
// with its columns. Numbers holding the text twice (at the start and again, at two places after the
// start, overlapping, twice after it), longer than the width holding it at the start, within the width or only past
// it, exactly the text, multibyte, after a character above every other, with pattern characters.
TEST_F(NumberSearchTest, RowsAreWhatTheContainsSearchFindsEachOnce)
{
    const char* const numbers[] = {"1131211312", "1131201001", "1131299999", "11312",        "113120",      "0113120000",
                                   "0011312000", "0000011312", "1111111111", "11111",        "111111",      "0111110000",
                                   "11312%0001", "1131%20001", "1131_20001", "11312_0001",   "x113120000",  "11312000000",
                                   "01131200000", "00000011312", "1131211312X", "111111111111", "單號11312", "單11312單號單號單",
                                   "1\U0010FFFF11312", "11311", "11313", "", "0000001131%", "9113121131", "0111111000"};
    int i = 0;
    for (const char* n : numbers)
        c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別) VALUES (?, '1131201', ?, '銷貨')"),
                 {S(n), S("C%1").arg(++i % 4)});
    const char* const texts[] = {"11312", "11111",   "1111111", "1131%", "1131_", "%1131",      "00000", "11312000", "113121131",
                                 "99999", "0000",    "1",       "1131211312", "單號", "X",      "31211", "12113"};
    const auto sorted = [&](const QString& sql, const db::Params& params) {
        QStringList out;
        for (const db::Row& r : c().query(sql, params)) out << r.text(0) + S("|") + r.text(1);
        out.sort();
        return out;
    };
    int ranged = 0;
    for (const char* t : texts) {
        const QString text = S(t);
        const NumberCondition n = NumberRows(S("銷貨資料"), S("銷貨單號"), {S("客戶代號")}, text);
        const QStringList expected = sorted(S("SELECT 銷貨單號, 客戶代號 FROM 銷貨資料 WHERE 銷貨單號 LIKE ? ESCAPE '!'"),
                                            {S("%") + LikeEscaped(text) + S("%")});
        if (n.scan) continue;
        ranged += text.size() < 10;
        EXPECT_EQ(sorted(n.sql, n.params), expected) << t;
    }
    EXPECT_GE(ranged, 10);
}

// A month box: what it finds is what the contains-search finds, whatever a converted database left in
// the column (blanks within, a date, a month of four digits, pattern characters, null, empty); a
// whole month through the month's index.
TEST_F(NumberSearchTest, AMonthFindsWhatTheContainsSearchFinds)
{
    const char* const months[] = {"11312", "11311", "113 12", "1131201", " 11312", "11312 ", "9912", "09912", "1131",
                                  "11312%", "%1312", "", nullptr, "211312", "113120", "1131212312", "１１３１２"};
    int i = 0;
    for (const char* m : months)
        test::InsertRow(c(), S("銷貨出庫資料"), {S("出庫單號"), S("請款年月")}, {S("B%1").arg(++i), m ? QVariant(S(m)) : QVariant()});
    const auto found = [&](const QString& where, const db::Params& params) {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 出庫單號 FROM 銷貨出庫資料 h WHERE ") + where + S(" ORDER BY 出庫單號"), params))
            out << r.text(0);
        return out;
    };
    const char* const texts[] = {"11312", " 11312 ", "113", "1131", "9912", "09912", "113 12", "1131201", "11312%", "%", "_1312",
                                 "12", "113120", "99999", "１１３１２"};
    for (const char* t : texts) {
        const NumberCondition m = MonthContains(S("h.請款年月"), S("銷貨出庫資料"), S("請款年月"), S(t));
        EXPECT_EQ(found(m.sql, m.params), found(S("h.請款年月 LIKE ? ESCAPE '!'"), {S("%") + LikeEscaped(S(t).trimmed()) + S("%")})) << t;
    }
    const NumberCondition whole = MonthContains(S("h.請款年月"), S("銷貨出庫資料"), S("請款年月"), S("11312"));
    EXPECT_FALSE(whole.scan);
    EXPECT_EQ(found(whole.sql, whole.params), (QStringList{S("B1"), S("B10"), S("B14"), S("B15"), S("B16"), S("B4"), S("B5"), S("B6")}));
    EXPECT_TRUE(MonthContains(S("h.請款年月"), S("銷貨出庫資料"), S("請款年月"), S("113")).scan);
}

TEST_F(NumberSearchTest, TheWidthIsTheSchemas)
{
    EXPECT_EQ(NumberWidth(S("銷貨資料"), S("銷貨單號")), 10);
    EXPECT_EQ(NumberWidth(S("轉帳傳票作業"), S("ID")), 11);
    EXPECT_EQ(NumberWidth(S("沒有此表"), S("單號")), 0);
}

} // namespace
