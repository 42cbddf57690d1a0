// The query pages' number search: a text as long as the numbers is looked up by equality, and finds
// exactly the rows the contains-search finds, whatever the stored numbers and the typed text.
#include "DbFixture.h"
#include "common/core/NumberSearch.h"
#include "common/core/Text.h"
#include "db/Schema.h"

namespace {

QString ns(const char* s) { return QString::fromUtf8(s); }

class NumberSearchTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        c().execScript(db::translateDdl(ns("CREATE TABLE 單號測試 (ID INTEGER NOT NULL PRIMARY KEY, 單號 TEXT, 原單號 TEXT)"), c().engine()));
        c().exec(ns("CREATE INDEX 單號測試_單號 ON 單號測試 (單號)"));
        // Numbers of the full width and shorter, in either case, with pattern characters, multibyte,
        // null; a number standing in the other column only.
        const char* const numbers[] = {"1131231409", "1131231408", "113123140a", "113123140A", "11312%1409", "11312_1409",
                                       "1131231",    "單號1231",   "31409",      "1131231409", nullptr,      "2131231409"};
        int id = 0;
        for (const char* n : numbers)
            c().exec(ns("INSERT INTO 單號測試 (ID, 單號, 原單號) VALUES (?, ?, ?)"),
                     {++id, n ? QVariant(ns(n)) : QVariant(), id == 11 ? QVariant(ns("1131231409")) : QVariant()});
    }
    QList<qint64> ids(const QString& where, const QString& value)
    {
        QList<qint64> out;
        for (const db::Row& r : c().query(ns("SELECT ID FROM 單號測試 WHERE ") + where + ns(" ORDER BY ID"), {value})) out << qint64(r.number(0));
        return out;
    }
};

TEST_F(NumberSearchTest, FindsWhatTheContainsSearchFinds)
{
    const char* const texts[] = {"1131231409", " 1131231409 ", "113123140A", "113123140a", "11312%1409", "11312_1409", "113123140_",
                                 "11312314%",  "1131231",      "31409",      "單號1231",   "單號12314",  "11312314099", "%", "_", "9"};
    for (bool ignoreCase : {true, false})
        for (const char* t : texts) {
            const QString text = ns(t), pattern = ns("%") + LikeEscaped(text.trimmed()) + ns("%");
            const QString old = ignoreCase ? ns("upper(單號) LIKE upper(?) ESCAPE '!'") : ns("單號 LIKE ? ESCAPE '!'");
            const NumberCondition n = ignoreCase ? NumberContains(ns("單號"), text, 10, c().engine()) : NumberLike(ns("單號"), text, 10);
            EXPECT_EQ(ids(n.sql, n.value), ids(old, pattern)) << t << " ignoreCase " << ignoreCase;
        }
    // A full number finds its rows, and only them.
    const NumberCondition full = NumberContains(ns("單號"), ns("1131231409"), 10, c().engine());
    EXPECT_EQ(ids(full.sql, full.value), QList<qint64>({1, 10}));
}

TEST_F(NumberSearchTest, TheWidthIsTheSchemas)
{
    EXPECT_EQ(NumberWidth(ns("銷貨資料"), ns("銷貨單號")), 10);
    EXPECT_EQ(NumberWidth(ns("轉帳傳票作業"), ns("ID")), 11);
    EXPECT_EQ(NumberWidth(ns("沒有此表"), ns("單號")), 0);
}

} // namespace
