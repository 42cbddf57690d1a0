// The document window pattern, driven as a user drives it, on the window of the test document.
#include "MasterTest.h"
#include "StockFixture.h"
#include "TestDocument.h"
#include "common/FormInput.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include <QPushButton>

namespace td {
namespace {

// Fixture that runs every test against a real window and a real connection: input goes in as
// keystrokes and clicks, and results are read back from the window, the recorded messages and the
// database. SetUp fixes the date and prepares the data, a test calls open() when it wants a
// window, and SaveDocument stores a document beforehand where a test needs one already there. Grid
// rows and columns are addressed from 1.
class DocumentFormTest : public mt::FormTest<frm測試單據> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Fixed before the data is prepared, so everything dated from here on falls on one day.
        // The expected date text 1131201 and the numbers starting with it depend on this.
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 1));
        prepare(c());
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base class tears down while the fixed date still holds, and
        // only then is the date released.
        FormTest::TearDown();
        today.reset();
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    // Types into a cell key by key, where the keys go, and ends the entry with Enter.
    void typeCell(int row, int col, const QString& text)
    {
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, col);
        // The focus widget is looked up again for every character, because the first key may open
        // an editor that takes the focus from the grid.
        for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    // Column 1 takes the product and column 2 the quantity. Each entry ends with Enter, so the
    // line is complete when this returns.
    void typeLine(int row, const QString& product, const QString& quantity)
    {
        typeCell(row, 1, product);
        typeCell(row, 2, quantity);
    }
    QString shownNumber() { return edit("txt單號")->text(); }
    // Reads the numbers from the database, not from the grid. Callers compare the whole vector, so
    // a missing, extra or differently ordered line fails.
    std::vector<int> storedLineNumbers(const QString& number)
    {
        std::vector<int> out;
        for (const db::Row& r : StoredLines(c(), type(), number)) out.push_back(int(r.number(S("序"))));
        return out;
    }

    std::unique_ptr<ScopedToday> today;
};

TEST_F(DocumentFormTest, OpensInAddModeAndSavesWhatTheUserTyped)
{
    open();
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt日期")->text(), S("1131201"));
    // The number stays blank until the save assigns one.
    EXPECT_TRUE(shownNumber().isEmpty());
    EXPECT_EQ(BackColor(edit("txt單號")), kKeyFieldColor);
    typeLine(1, S("P01"), S("5"));
    typeLine(2, S("P02"), S("2.5"));
    ui::retype(edit("txt備註"), S("first"));
    key(Qt::Key_F8);

    // Stops the test here if nothing was reported, since the next checks read the last message.
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    // The number is the day followed by a three-digit counter: 2024 is year 113, so December 1
    // gives 1131201, and the first document of the day adds 001.
    EXPECT_EQ(shownNumber(), S("1131201001"));
    EXPECT_EQ(c().scalar(S("SELECT 備註 FROM 測試單據 WHERE 單號 = '1131201001'")).toString(), S("first"));
    EXPECT_EQ(storedLineNumbers(S("1131201001")), std::vector<int>({1, 2}));
    // The test picks no warehouse, and the quantities are expected in A.
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), "5");
    EXPECT_EQ(st::balance(c(), S("P02"), S("A")), "2.5");
    EXPECT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(grid()->textRC(2, 2), S("2.5"));
}

TEST_F(DocumentFormTest, ADialogsChoiceStaysInTheWindowUntilTheSave)
{
    const QString empty = test::DumpDatabase(c());
    open();
    typeLine(1, S("P01"), S("5"));
    grid()->setActiveCell(1, 1);
    // The answer is queued before the click that asks for it. The split 2 + 3 adds up to the 5
    // typed in the line.
    rec.answerInput(S("A:2,B:3"));
    ui::click(ui::find<QPushButton>(form, S("cmd分倉")));
    EXPECT_EQ(test::DumpDatabase(c()), empty);
    key(Qt::Key_Escape);   // closed unsaved: no trace
    ui::settle();
    // The form pointer turns null once the window is destroyed, so this shows that Escape really
    // closed it.
    EXPECT_FALSE(form);
    EXPECT_EQ(test::DumpDatabase(c()), empty);

    // The same steps again, this time saved. This shows that the unchanged database above was due
    // to the missing save and not to a dialog that did nothing.
    open();
    typeLine(1, S("P01"), S("5"));
    grid()->setActiveCell(1, 1);
    rec.answerInput(S("A:2,B:3"));
    ui::click(ui::find<QPushButton>(form, S("cmd分倉")));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), "2");
    EXPECT_EQ(st::balance(c(), S("P01"), S("B")), "3");
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 測試單據分倉 WHERE 單號 = '1131201001' AND 序 = 1")).toInt(), 2);
}

TEST_F(DocumentFormTest, AnEditThroughTheGridKeepsLineNumbers)
{
    const QString number = SaveDocument(c(), type(), newDocument({{S("P01"), 1}, {S("P02"), 2}, {S("P03"), 3}}));
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(shownNumber(), number);
    ASSERT_EQ(grid()->lineCount(), 3);
    grid()->setActiveCell(2, 1);
    ui::click(ui::find<QPushButton>(form, S("cmd刪除")));
    EXPECT_EQ(grid()->lineCount(), 2);
    // Removing row 2 moved P03 up into it, so row 3 is the free one. P02 returns as a new line,
    // not as the old one restored.
    typeLine(3, S("P02"), S("7"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.messages().front().text, S("確定更新此筆資料?"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    // The removed line's number is not handed to the new line.
    EXPECT_EQ(storedLineNumbers(number), std::vector<int>({1, 3, 4}));
    // The stored 2 is taken back and 7 is posted, leaving 7.
    EXPECT_EQ(st::balance(c(), S("P02"), S("A")), "7");
    EXPECT_EQ(test::StockMatchesMovements(c(), movementsSql()), "");
    // A second save of the same window takes back what the first posted, not what was loaded.
    rec.clear();
    typeCell(3, 2, S("8"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    // Taking back the 7 of the first save and posting 8 gives 8. Taking back the loaded 2 instead
    // would leave 7 - 2 + 8 = 13.
    EXPECT_EQ(st::balance(c(), S("P02"), S("A")), "8");
    EXPECT_EQ(storedLineNumbers(number), std::vector<int>({1, 3, 4}));
}

// A new document's lines go in numbered as its rows, also when a line typed before was removed:
// nothing stored holds their numbers yet.
TEST_F(DocumentFormTest, ANewDocumentsLinesAreNumberedAsItsRows)
{
    open();
    typeLine(1, S("P01"), S("1"));
    typeLine(2, S("P02"), S("2"));
    typeLine(3, S("P03"), S("3"));
    grid()->setActiveCell(1, 1);
    ui::click(ui::find<QPushButton>(form, S("cmd刪除")));
    ASSERT_EQ(grid()->lineCount(), 2);
    typeLine(3, S("P01"), S("4"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(storedLineNumbers(shownNumber()), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(c().scalar(S("SELECT 紙品代號 FROM 測試單據明細 WHERE 單號 = ? AND 序 = 1"), {shownNumber()}).toString(), S("P02"));
}

// No to the update, delete and reload questions of a stored document changes nothing: the database,
// the mode, what was typed in the header and the grid, and the cursor stay as they were.
TEST_F(DocumentFormTest, NoToEachQuestionKeepsTheDocumentAsTyped)
{
    const QString number = SaveDocument(c(), type(), newDocument({{S("P01"), 1}, {S("P02"), 2}}));
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(shownNumber(), number);
    typeCell(2, 2, S("9"));
    // Typed after the grid cell, so the cursor rests in this field; the focus check in the loop
    // relies on that order.
    ui::retype(edit("txt備註"), S("typed"));
    // Taken with the edits still unsaved: the database holds quantity 2 for P02 while the grid
    // shows 9.
    const QString before = test::DumpDatabase(c());
    const struct Case {
        const char* what;
        std::function<void()> act;
        const char* question;
        const char* title;
    } cases[] = {
        {"F8", [&] { key(Qt::Key_F8); }, "確定更新此筆資料?", "詢問"},
        {"F3", [&] { key(Qt::Key_F3); }, "確定要刪除此筆資料?", "刪除詢問"},
        {"reload", [&] { ui::click(tool("reload")); }, "確定要還原此筆資料?", "還原詢問"},
    };
    // The cases share one window, so a case that disturbed the typed text would also fail those
    // after it.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        rec.clear();
        rec.answer(msg::Answer::No);
        k.act();
        ui::settle();
        // Comparing the whole list also proves that no second message follows the No.
        ASSERT_EQ(rec.texts(), QStringList{S(k.question)});
        EXPECT_EQ(rec.last().title, S(k.title));
        EXPECT_EQ(rec.last().icon, msg::Icon::Question);
        EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
        EXPECT_EQ(test::DumpDatabase(c()), before);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_EQ(shownNumber(), number);
        EXPECT_EQ(edit("txt備註")->text(), S("typed"));
        EXPECT_EQ(grid()->lineCount(), 2);
        EXPECT_EQ(grid()->textRC(2, 2), S("9"));
        EXPECT_EQ(QApplication::focusWidget(), edit("txt備註"));
    }
}

TEST_F(DocumentFormTest, RefusalsAreShownAndChangeNothing)
{
    const QString paid = SaveDocument(c(), type(), newDocument({{S("P01"), 1}}));
    pay(c(), paid, 50);
    // Each case names its input, the message expected and the mode the window must remain in. Only
    // the delete case switches to a stored document, so only it expects Edit.
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* text;
        const char* title;
        msg::Icon icon;
        RecordMode mode;
    } cases[] = {
        {"delete of a paid document",
         [&] {
             ui::click(tool("edit"));
             key(Qt::Key_F3);
         },
         "此單據已有付款資料, 無法刪除!", "刪除錯誤", msg::Icon::Critical, RecordMode::Edit},
        {"warehouse that is no warehouse",
         [&] {
             typeLine(1, S("P01"), S("5"));
             combo("cbo倉別")->setEditText(S("C"));
             key(Qt::Key_F8);
         },
         "「倉別」輸入錯誤!", "警告", msg::Icon::Warning, RecordMode::Add},
        {"typed number in use",
         [&] {
             // A number typed by hand is used here in place of an assigned one, and it is the
             // number of the document stored above.
             ui::retype(edit("txt單號"), paid);
             typeLine(1, S("P01"), S("5"));
             key(Qt::Key_F8);
         },
         "單號重複!", "儲存錯誤", msg::Icon::Critical, RecordMode::Add},
        {"date that is no day",
         [&] {
             // Month 13 of year 113: seven digits as in a proper date, but no such day.
             ui::retype(edit("txt日期"), S("1131301"));
             key(Qt::Key_F8);
         },
         "「日期」日期輸入錯誤!", "錯誤", msg::Icon::Warning, RecordMode::Add},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Taken anew for each case, before the window opens, so opening it is covered by the
        // comparison too.
        const QString before = test::DumpDatabase(c());
        open();
        rec.clear();
        k.act();
        ASSERT_FALSE(rec.empty());
        EXPECT_EQ(rec.lastText(), S(k.text));
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        EXPECT_EQ(rec.last().icon, k.icon);
        EXPECT_EQ(rf()->currentMode(), k.mode);
        // A refusal must also leave no override cursor behind, whichever step it came from.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(test::DumpDatabase(c()), before);
        // Destroys the window with its refused input, so the next case opens a fresh one.
        delete form.data();
        ui::settle();
    }
}

TEST_F(DocumentFormTest, EnterInTheLastHeaderFieldMovesIntoTheFirstCell)
{
    open();
    ui::focus(edit("txt備註"));
    key(Qt::Key_Return);
    // The grid itself holds the focus, with no cell editor open yet.
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(grid()->activeCol(), 1);
}

} // namespace
} // namespace td
