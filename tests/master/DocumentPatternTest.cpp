// The document pattern on a minimal document: the three templates every document type gets, and
// what the pattern promises beyond them.
#include "DbFixture.h"
#include "DocumentTemplates.h"
#include "StockFixture.h"
#include "TestDocument.h"
#include "common/core/DuplicateRows.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"

namespace td {
namespace {

// Saves, edits, renames and deletes one small document type through SaveDocument, LoadDocument and
// RemoveDocument, then compares stock balances, line numbers and document numbers with fixed
// values. Most tests call prepare() first, store a document, load a copy that plays the part of an
// open window, change the database behind it and save the copy. Refusals go through expectRefused,
// which dumps the database before and after. The date is pinned for the life of a test, so the
// expected numbers stay the same on whatever day it runs.
class DocumentPatternTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // 2024-12-01 is 113/12/01 in the ROC calendar (2024 - 1911 = 113), the day that numbers
        // such as 1131201001 begin with.
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 1));
    }
    void TearDown() override
    {
        // Ends the pinned date before the base fixture goes down, the reverse of SetUp; otherwise
        // it would last until the fixture object is destroyed.
        today.reset();
        DbTest::TearDown();
    }
    // The td:: is needed: inside the class the plain name finds this member, which takes no
    // argument.
    void prepare() { td::prepare(c()); }
    // Returns the number the document was stored under, which may differ from the one in the
    // model: " T-1 " comes back as "T-1".
    QString save(const DocumentModel& d) { return SaveDocument(c(), td::type(), d); }
    // Dereferences the result unchecked, so the number must be stored. A test for a missing
    // document calls LoadDocument itself.
    DocumentModel load(const QString& number) { return *LoadDocument(c(), td::type(), number); }
    std::vector<int> storedLineNumbers(const QString& number)
    {
        std::vector<int> out;
        for (const db::Row& r : StoredLines(c(), td::type(), number)) out.push_back(int(r.integer(S("序"))));
        return out;
    }
    QString stockInvariant() { return test::StockMatchesMovements(c(), td::movementsSql()); }
    // Runs an operation that must be refused with `text`, and checks that nothing changed.
    void expectRefused(const std::function<void()>& operation, const QString& text)
    {
        const QString before = test::DumpDatabase(c());
        try {
            operation();
            // A non-fatal failure, so the two state checks after the catch still run. An exception
            // that is not a RuleViolation leaves the helper and fails the test.
            ADD_FAILURE() << "not refused: " << text.toStdString();
        } catch (const RuleViolation& e) {
            EXPECT_EQ(e.text(), text);
        }
        EXPECT_FALSE(c().inTransaction());
        // The dump is read over the same connection, so a change left uncommitted would show here
        // too.
        EXPECT_EQ(test::DumpDatabase(c()), before);
    }

    std::unique_ptr<ScopedToday> today;
};

TEST_F(DocumentPatternTest, EveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(td::documentCase()); }
TEST_F(DocumentPatternTest, TenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(td::documentCase()); }
TEST_F(DocumentPatternTest, EditAndDeleteRestoreEveryBalance) { test::ExpectEditAndDeleteRestoreBalances(td::documentCase()); }

// Stock goes from 5 in A to 8 in B, then to 6 in A. Reversing the stored document empties B before
// 6 is posted to A. Reversing the window's copy would take 5 out of A instead and end with 1 in A
// and 8 in B, 9 in total.
TEST_F(DocumentPatternTest, TheReversalReadsTheStoredDocumentNotTheWindowsCopy)
{
    prepare();
    const QString number = save(td::newDocument({{S("P01"), 5}}));
    DocumentModel window = load(number);
    // Another workstation changes the document after this window loaded it.
    DocumentModel elsewhere = load(number);
    elsewhere.line(1)->values[S("數量")] = 8;
    elsewhere.header[S("倉別")] = S("B");
    save(elsewhere);
    window.line(1)->values[S("數量")] = 6;
    save(window);
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), "6");
    EXPECT_EQ(st::balance(c(), S("P01"), S("B")), "0");
    EXPECT_DOUBLE_EQ(st::total(c(), S("P01")), 6);
    EXPECT_EQ(stockInvariant(), "");
}

TEST_F(DocumentPatternTest, GuardsReadPaymentsFromTheDatabase)
{
    prepare();
    const QString number = save(td::newDocument({{S("P01"), 5}}));
    DocumentModel window = load(number);
    td::pay(c(), number, 100);   // paid elsewhere after the window loaded the document
    window.line(1)->values[S("數量")] = 1;
    expectRefused([&] { save(window); }, S("此單據已有付款資料, 不可修改!"));
    // RemoveDocument gets just the number, so the payment can come from nowhere but the database.
    expectRefused([&] { RemoveDocument(c(), td::type(), number); }, S("此單據已有付款資料, 無法刪除!"));
}

TEST_F(DocumentPatternTest, AnEditKeepsTheColumnsOthersWrite)
{
    prepare();
    const QString number = save(td::newDocument({{S("P01"), 5}}));
    DocumentModel window = load(number);
    // Written by plain SQL, past the document code. The save below must go through although this
    // column is no longer zero, so the column alone must not trigger the payment refusal.
    c().exec(S("UPDATE 測試單據 SET 已付金額 = 7 WHERE 單號 = ?"), {number});
    window.header[S("已付金額")] = 0;   // a stale copy in the window is never written
    save(window);
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 已付金額 FROM 測試單據 WHERE 單號 = ?"), {number}).toDouble(), 7);
}

TEST_F(DocumentPatternTest, LinesKeepTheirNumbersAndANewLineNeverTakesARemovedOnesNumber)
{
    prepare();
    const QString number = save(td::newDocument({{S("P01"), 1}, {S("P02"), 2}, {S("P03"), 3}}));
    EXPECT_EQ(storedLineNumbers(number), std::vector<int>({1, 2, 3}));
    DocumentModel d = load(number);
    d.removeLine(3);
    d.removeLine(1);
    d.addLine({{S("紙品代號"), S("P01")}, {S("數量"), 4}}).choices[S("分倉")] = td::split({{S("B"), 4}});
    save(d);
    EXPECT_EQ(storedLineNumbers(number), std::vector<int>({2, 4}));
    // The split of the new line is stored under its own number, not under a removed line's.
    const db::Rows parts = c().query(S("SELECT 序, 倉別, 數量 FROM 測試單據分倉 WHERE 單號 = ?"), {number});
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].number(0), 4);
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), "0");
    EXPECT_EQ(st::balance(c(), S("P01"), S("B")), "4");
    EXPECT_EQ(st::balance(c(), S("P03"), S("A")), "0");
    EXPECT_EQ(stockInvariant(), "");
}

TEST_F(DocumentPatternTest, RenamingMovesLinesAndChoicesAndANumberInUseChangesNothing)
{
    prepare();
    DocumentModel first = td::newDocument({{S("P01"), 5}, {S("P02"), 3}});
    first.line(2)->choices[S("分倉")] = td::split({{S("A"), 1}, {S("B"), 2}});
    const QString number = save(first);
    const QString taken = save(td::newDocument({{S("P03"), 1}}));
    const test::Balances balances = test::StockBalances(c());

    DocumentModel d = load(number);
    // A changed number in the header of a loaded document means a rename; the model still has to
    // know the number it was loaded under.
    d.header[S("單號")] = taken;
    const QString before = test::DumpDatabase(c());
    try {
        save(d);
        // Fatal, because the second rename below needs the document to be still under its old
        // number.
        FAIL() << "renamed onto a number in use";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isUniqueViolation()) << e.what();
    }
    EXPECT_EQ(test::DumpDatabase(c()), before);

    // Reuses the model whose save has just failed, so a failed save must leave it fit to be saved
    // again.
    d.header[S("單號")] = S("X001");
    d.line(2)->choices[S("分倉")] = td::split({{S("A"), 1}, {S("B"), 2}});
    EXPECT_EQ(save(d), "X001");
    EXPECT_FALSE(LoadDocument(c(), td::type(), number));
    EXPECT_EQ(storedLineNumbers(S("X001")), std::vector<int>({1, 2}));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 測試單據分倉 WHERE 單號 = 'X001'")).toInt(), 2);
    // Together with the count above this shows that the split rows moved and were not copied.
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 測試單據分倉 WHERE 單號 = ?"), {number}).toInt(), 0);
    EXPECT_TRUE(test::StockBalances(c()) == balances);
}

// Each date counts on its own: going to 1131115 and back continues 1131201 at 003. The November
// numbers also show that the pinned today plays no part.
TEST_F(DocumentPatternTest, NumbersComeFromTheDocumentDatesSeries)
{
    prepare();
    struct Case {
        const char* date;
        const char* expected;
    } cases[] = {
        {"1131201", "1131201001"}, {"1131201", "1131201002"}, {"1131115", "1131115001"},
        {"1131115", "1131115002"}, {"1131201", "1131201003"},
    };
    for (const Case& k : cases) {
        DocumentModel d = td::newDocument({{S("P01"), 1}});
        d.header[S("日期")] = S(k.date);
        EXPECT_EQ(save(d), S(k.expected)) << k.date;
    }
    // A typed number is kept as typed, and one in use fails the save with nothing written.
    DocumentModel typed = td::newDocument({{S("P01"), 1}});
    typed.header[S("單號")] = S(" T-1 ");
    EXPECT_EQ(save(typed), "T-1");
    const QString before = test::DumpDatabase(c());
    // save takes the model by const reference, so it is still a new document with the same typed
    // number and collides with the first.
    EXPECT_THROW(save(typed), db::Error);
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

TEST_F(DocumentPatternTest, RefusalsLeaveNothingWritten)
{
    prepare();
    // Uses up the series of 1131201 in one row. The later cases in this test are dated 1131202,
    // since they would otherwise be refused for the number before reaching their own rule.
    c().exec(S("INSERT INTO 測試單據 (單號, 日期, 倉別) VALUES ('1131201999', '1131201', 'A')"));
    expectRefused([&] { save(td::newDocument({{S("P01"), 1}})); },
                  S("113/12/01 當日的流水號已用完(最多 999 號), 無法再取得新單號!"));
    // A document numbered by its date is not numbered by today's when its date is empty.
    for (const char* date : {"", "   "}) {
        DocumentModel undated = td::newDocument({{S("P01"), 1}});
        undated.header[S("日期")] = S(date);
        expectRefused([&] { save(undated); }, S("「日期」日期輸入錯誤!"));
    }
    // The good line comes first, so anything already posted for P01 has to be undone when NOPE is
    // refused.
    DocumentModel unknownProduct = td::newDocument({{S("P01"), 1}, {S("NOPE"), 2}});
    unknownProduct.header[S("日期")] = S("1131202");
    expectRefused([&] { save(unknownProduct); }, S("紙品資料中沒有紙品代號「NOPE」, 無法異動庫存!"));
    DocumentModel wrongWarehouse = td::newDocument({{S("P01"), 1}}, S("C"));
    wrongWarehouse.header[S("日期")] = S("1131202");
    expectRefused([&] { save(wrongWarehouse); }, S("「倉別」輸入錯誤!"));
    DocumentModel badSplit = td::newDocument({{S("P01"), 5}});
    badSplit.header[S("日期")] = S("1131202");
    badSplit.line(1)->choices[S("分倉")] = td::split({{S("A"), 1}});
    expectRefused([&] { save(badSplit); }, S("分倉數量合計與明細數量不符!"));
    // A duplicate met while posting is the posting's, not the number's.
    DocumentModel twice = td::newDocument({{S("P01"), 3}});
    twice.header[S("日期")] = S("1131202");
    // 1 + 2 equals the line's 3, so the split passes the sum check and fails on naming warehouse A
    // twice.
    twice.line(1)->choices[S("分倉")] = td::split({{S("A"), 1}, {S("A"), 2}});
    // The number is still 001 although three saves dated 1131202 were refused before: a refused
    // save uses up no number.
    expectRefused([&] { save(twice); }, S("單號「1131202001」的明細或過帳資料重複, 無法儲存!"));
    // expectRefused catches the base type RuleViolation, so the exact type needs a save of its
    // own.
    EXPECT_THROW(save(twice), DuplicateRows);   // a fault, not a user's mistake: the kill test counts it
}

TEST_F(DocumentPatternTest, ADocumentDeletedElsewhereCanNeitherBeSavedNorDeleted)
{
    prepare();
    const QString number = save(td::newDocument({{S("P01"), 5}}));
    DocumentModel window = load(number);
    RemoveDocument(c(), td::type(), number);
    // The window's copy must not bring the document back as a new one; the save is refused with a
    // text different from the one for deleting.
    expectRefused([&] { save(window); },
                  S("單號「%1」的資料已不存在(可能已被其他工作站刪除), 無法更新!").arg(number));
    expectRefused([&] { RemoveDocument(c(), td::type(), number); },
                  S("單號「%1」的資料已不存在(可能已被其他工作站刪除)!").arg(number));
}

} // namespace
} // namespace td
