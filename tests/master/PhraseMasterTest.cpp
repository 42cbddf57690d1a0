// The phrase master: code proposal, save, delete, the query page and the print page.
#include "MasterTest.h"
#include "RecordWindowTests.h"
#include "ReportCapture.h"
#include "common/FormInput.h"
#include "common/ResultGrid.h"
#include "master/Phrases.h"
#include "master/frm片語基本資料.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace phrase_master_test {
using namespace mt;

namespace {

// Checks phrase codes and category lists by calling the functions directly, then drives the phrase
// window through its buttons and keys. Tests put rows into 片語資料 with addPhrase before opening the
// window, because it opens on the record with the highest code and the later expectations build on
// that. Results are read back from four places: the controls, the messages kept by `rec`, the
// table through c(), and the reports caught by a ReportCapture. Window tests share one seed of
// four phrases, so literal counts and codes such as 4, 01-004 or 03-003 follow from it.
class PhraseCodeTest : public test::DbTest {};

// The proposal is the category's highest serial plus one, padded to at least three digits. 03-012
// is stored before 03-002, so 03-013 shows that the highest serial counts, not the last row added.
// Only leading digits of a serial are read: 01A counts as 1 and gives 002, AB counts as 0 and
// gives 001. Padding is no upper limit: 999 goes on to 1000. Rows are found by category and the
// prefix comes from the category's name, so 9X-005 under 10-車別 leads to 10-006.
TEST_F(PhraseCodeTest, ProposalFollowsTheCategorysHighestSerial)
{
    addPhrase(c(), S("03-012"), S("03-倉別"));
    addPhrase(c(), S("03-002"), S("03-倉別"));
    addPhrase(c(), S("04-020"), S("04-包裝方式"));
    addPhrase(c(), S("05-01A"), S("05-絲向"));
    addPhrase(c(), S("06-AB"), S("06-收款方式"));
    addPhrase(c(), S("08-999"), S("08-客戶等級"));
    addPhrase(c(), S("9X-005"), S("10-車別"));   // a prefix that differs from the category
    struct Case { const char* category; const char* expected; };
    for (const Case& k : {Case{"12-分類", "12-001"}, Case{"03-倉別", "03-013"}, Case{"05-絲向", "05-002"},
                          Case{"06-收款方式", "06-001"}, Case{"08-客戶等級", "08-1000"}, Case{"10-車別", "10-006"}})
        EXPECT_EQ(ProposePhraseCode(c(), S(k.category)), S(k.expected)) << k.category;
}

// The two 03 phrases are stored in reverse code order and one has blanks around its text, so the
// expected list proves both the sorting and the trimming. The category numbers have gaps: 16
// entries run from 01 to 20, so an entry's position can't be worked out from its number.
TEST_F(PhraseCodeTest, CategoryListIsTheContractOrderedByCode)
{
    addPhrase(c(), S("03-002"), S("03-倉別"), S(" 二倉 "));
    addPhrase(c(), S("03-001"), S("03-倉別"), S("總倉"));
    addPhrase(c(), S("17-001"), S("17-部門"), S("業務部"));
    EXPECT_EQ(PhraseTexts(c(), S("03-倉別")), QStringList({S("總倉"), S("二倉")}));
    EXPECT_EQ(PhraseCategories().size(), 16);
    EXPECT_EQ(PhraseCategories().front(), S("01-計價單位"));
    EXPECT_EQ(PhraseCategories().back(), S("20-議價說明"));
}

// Fixture for the window itself. The helpers work on the query page, so a test has to press F2
// before it uses them.
class PhraseMasterTest : public FormTest<frm片語基本資料> {
protected:
    // The tests lean on details of these rows. 01-002 is left out, so a proposal of 01-004 shows
    // that gaps are not filled. 03-002 has the highest code and is therefore the record an opened
    // window shows. Only 03-001 has a remark. Adding or renumbering a row here changes the
    // expected lists and counts below.
    void seed()
    {
        addPhrase(c(), S("01-001"), S("01-計價單位"), S("磅"));
        addPhrase(c(), S("01-003"), S("01-計價單位"), S("張"));
        addPhrase(c(), S("03-001"), S("03-倉別"), S("總倉"), S("台北"));
        addPhrase(c(), S("03-002"), S("03-倉別"), S("二倉"));
    }
    ResultGrid* grid() { return ui::find<ResultGrid>(form, S("MSHFlexGrid1")); }
    // Reads the codes from the last column, which is there to identify the row and has width 0 on
    // screen. Data rows count from 1, hence the loop bounds.
    QStringList listedKeys()
    {
        QStringList keys;
        for (int r = 1; r <= grid()->dataRows(); ++r) keys << grid()->textMatrix(r, grid()->cols() - 1);
        return keys;
    }
    // Runs a query the way a clerk does: open the condition frame, choose the option, fill in its
    // value, confirm. The list is refreshed by the confirmation, so listedKeys() is read only
    // after this returns.
    void queryBy(int option, const QString& text)
    {
        ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(%1)").arg(option)));
        // Option 0 takes its value from the category combo box; the other options used here share
        // the one text box.
        if (option == 0) combo("cbo查詢類別")->setEditText(text);
        else edit("txt查詢內容(0)")->setText(text);
        ui::click(ui::find<QWidget>(form, S("scmd確定")));
    }
};

TEST_F(PhraseMasterTest, AddModeProposesTheNextCodeAndReturnsToAddAfterSaving)
{
    seed();
    open();
    ui::click(tool("add"));
    EXPECT_EQ(combo("cbo類別")->currentText(), S("01-計價單位"));
    EXPECT_EQ(edit("txt代號")->text(), S("01-004"));
    // With no category remembered yet the cursor starts in the category; after a save it starts in
    // the content instead, as checked at the end.
    EXPECT_EQ(QApplication::focusWidget(), combo("cbo類別"));
    EXPECT_FALSE(IsLocked(combo("cbo類別")));
    // Changing the category alone must replace the proposed code: 03-002 is the highest there, so
    // 03-003 follows.
    combo("cbo類別")->setCurrentText(S("03-倉別"));
    EXPECT_EQ(edit("txt代號")->text(), S("03-003"));
    edit("txt內容")->setText(S("  三倉 "));
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料儲存"));
    // A new phrase is stored without the question that an update asks first.
    EXPECT_FALSE(rec.contains(S("確定更新此筆資料?")));
    EXPECT_EQ(c().scalar(S("SELECT 內容 FROM 片語資料 WHERE 代號 = '03-003'")).toString(), S("三倉"));
    // Back in add mode with the remembered category and its next code.
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(combo("cbo類別")->currentText(), S("03-倉別"));
    EXPECT_EQ(edit("txt代號")->text(), S("03-004"));
    EXPECT_TRUE(edit("txt內容")->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt內容"));
    // The current key stays on the phrase just saved, although the page already proposes 03-004
    // for the next one.
    EXPECT_EQ(rf()->currentKey(), S("03-003"));
}

// Choosing the category shown again from its list proposes its next code over the one typed.
TEST_F(PhraseMasterTest, PickingTheSameCategoryAgainProposesItsCodeAgain)
{
    seed();
    open();
    ui::click(tool("add"));
    ui::retype(edit("txt代號"), S("01-050"));
    QComboBox* category = combo("cbo類別");
    ui::focus(category);
    // The choice goes through the popup because the category does not change. A combo box reports
    // such a pick as activated, but not as a change of index or text, so setCurrentText would not
    // exercise this.
    category->showPopup();
    ui::settle();
    ASSERT_TRUE(category->view()->isVisible());
    QTest::keyClick(category->view(), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(category->currentText(), S("01-計價單位"));
    // The typed 01-050 was never saved, so the highest stored serial is still 3.
    EXPECT_EQ(edit("txt代號")->text(), S("01-004"));
}

// The category condition is what the clerk types: "0" lists every phrase whose category holds a 0,
// not those of the first category beginning with it.
TEST_F(PhraseMasterTest, ACategoryConditionTypedStaysAsTyped)
{
    seed();
    open();
    ui::key(form, Qt::Key_F2);
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(0)")));
    QComboBox* list = combo("cbo查詢類別");
    ui::focus(list);
    // Real key strokes are needed: an editable combo box completes text while it is typed, not
    // when it is set by code.
    QTest::keyClicks(list, S("0"));
    EXPECT_EQ(list->currentText(), S("0"));
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    // Both seeded categories, 01 and 03, contain a 0. Had the entry been completed to 01-計價單位,
    // only two rows would be listed.
    EXPECT_EQ(listedKeys().size(), 4) << listedKeys().join(S(",")).toStdString();
}

TEST_F(PhraseMasterTest, BlankCodeOrCategoryIsRefused)
{
    seed();
    open();
    ui::click(tool("add"));
    edit("txt代號")->clear();
    // Moves the cursor away from the code first, so that finding it there afterwards shows the
    // refusal put it back.
    ui::focus(edit("txt內容"));
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("「代號」、「類別」欄位不可為空白!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt代號")) << "the cursor in the blank code";
    EXPECT_EQ(count("片語資料"), 4);
}

TEST_F(PhraseMasterTest, DuplicateCodesAreReportedAndRolledBack)
{
    seed();
    open();
    ui::click(tool("add"));
    edit("txt代號")->setText(S("01-001"));
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("代號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    // A failed save leaves the window in add mode with the typed code, ready to be corrected.
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt代號")->text(), S("01-001"));

    // Changing a code to one that exists leaves the old row in place.
    ui::click(tool("edit"));
    ui::click(edit("txt代號"));
    edit("txt代號")->setText(S("03-001"));
    edit("txt內容")->setText(S("X"));
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("代號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    // Both rows and the count are checked, because an update that took out the old row before
    // failing on the new code would lose 二倉 and leave three rows.
    EXPECT_EQ(c().scalar(S("SELECT 內容 FROM 片語資料 WHERE 代號 = '03-002'")).toString(), S("二倉"));
    EXPECT_EQ(c().scalar(S("SELECT 內容 FROM 片語資料 WHERE 代號 = '03-001'")).toString(), S("總倉"));
    EXPECT_EQ(count("片語資料"), 4);
}

TEST_F(PhraseMasterTest, EditSaveRewritesTheRowTrimmed)
{
    seed();
    open();
    edit("txt備註")->setText(S("  新備註  "));
    // This No answers one question only. The second save below sets no answer and goes through, so
    // the recorder confirms by default.
    rec.answer(msg::Answer::No);
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("確定更新此筆資料?"));
    EXPECT_TRUE(c().scalar(S("SELECT 備註 FROM 片語資料 WHERE 代號 = '03-002'")).toString().isEmpty());
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    EXPECT_EQ(c().scalar(S("SELECT 備註 FROM 片語資料 WHERE 代號 = '03-002'")).toString(), S("新備註"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt備註")->text(), S("  新備註  "));   // the page stays as it was
}

// The category of the last phrase saved, in edit mode too, is the one a later add starts from while
// the window is open; a declined save remembers nothing, and a window opened anew starts from the first.
TEST_F(PhraseMasterTest, AddStartsFromTheCategoryOfTheLastSaveUntilTheWindowCloses)
{
    seed();
    addPhrase(c(), S("17-001"), S("17-部門"), S("業務部"));
    open();
    // The added 17-001 is now the highest code. The test needs a record outside the first
    // category, or a remembered category could not be told from the default.
    ASSERT_EQ(rf()->currentKey(), S("17-001"));
    rec.answer(msg::Answer::No);
    ui::click(tool("save"));
    ASSERT_EQ(rec.lastText(), S("確定更新此筆資料?"));
    ui::click(tool("add"));
    EXPECT_EQ(combo("cbo類別")->currentText(), S("01-計價單位"));
    EXPECT_EQ(QApplication::focusWidget(), combo("cbo類別"));

    // Leaves add mode for the stored record again, so the confirmed save is an update within
    // 17-部門.
    ui::click(tool("edit"));
    rec.answer(msg::Answer::Yes);
    ui::click(tool("save"));
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!"));
    ui::click(tool("add"));
    EXPECT_EQ(combo("cbo類別")->currentText(), S("17-部門"));
    EXPECT_EQ(edit("txt代號")->text(), S("17-002"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt內容"));

    // Destroys the window, and the remembered category with it; open() then builds a new one.
    delete form.data();
    open();
    ui::click(tool("add"));
    EXPECT_EQ(combo("cbo類別")->currentText(), S("01-計價單位"));
    EXPECT_EQ(edit("txt代號")->text(), S("01-004"));
}

TEST_F(PhraseMasterTest, DeletingTheLastRowEndsWithTheEmptyTableNotice)
{
    addPhrase(c(), S("01-001"), S("01-計價單位"), S("磅"));
    open();
    rec.answer(msg::Answer::No);
    ui::key(form, Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("確定要刪除此筆資料?"));
    EXPECT_EQ(rec.lastTitle(), S("刪除詢問"));
    EXPECT_EQ(count("片語資料"), 1);
    // Drops the declined question, so the three messages counted below belong to the second
    // attempt: the question, the deletion notice and the empty-table notice.
    rec.clear();
    ui::click(tool("del"));
    EXPECT_EQ(count("片語資料"), 0);
    ASSERT_EQ(rec.count(), 3);
    EXPECT_EQ(rec.all()[1].text, S("資料刪除完畢!"));
    EXPECT_EQ(rec.all()[1].title, S("資料刪除"));
    EXPECT_EQ(rec.all()[2].text, S("資料庫無任何資料, 請先新增資料!"));
}

TEST_F(PhraseMasterTest, QueryPageListsFiltersAndReopens)
{
    seed();
    open();
    ui::key(form, Qt::Key_F2);
    EXPECT_EQ(listedKeys(), QStringList({S("01-001"), S("01-003"), S("03-001"), S("03-002")}));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt查詢條件(0)"))->isChecked());
    EXPECT_EQ(grid()->colWidthTwips(grid()->cols() - 1), 0);
    EXPECT_EQ(grid()->heading(4), S("H代號"));

    // The condition matches part of the category name: 倉 is found in 03-倉別.
    queryBy(0, S("倉"));
    EXPECT_EQ(listedKeys(), QStringList({S("03-001"), S("03-002")}));
    EXPECT_EQ(rf()->panelText(2), S("2"));
    queryBy(1, S("03"));   // codes containing 03 anywhere
    // 01-003 is listed because its serial 003 contains 03; 01-001 has no such pair.
    EXPECT_EQ(listedKeys(), QStringList({S("01-003"), S("03-001"), S("03-002")}));
    EXPECT_EQ(edit("txt查詢內容(0)")->maxLength(), 6);

    // Open the second row, come back: the same condition, list and row.
    grid()->setRow(2);
    ui::click(ui::find<QWidget>(form, S("scmd看此資料")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt代號")->text(), S("03-001"));
    EXPECT_EQ(edit("txt備註")->text(), S("台北"));
    ui::key(form, Qt::Key_F2);
    EXPECT_EQ(edit("txt查詢內容(0)")->text(), S("03"));
    EXPECT_EQ(listedKeys(), QStringList({S("01-003"), S("03-001"), S("03-002")}));
    EXPECT_EQ(grid()->row(), 2);

    // The right mouse button opens the highlighted row, wherever the pointer is over the list.
    grid()->setRow(3);
    // The click lands on the first cell while row 3 is highlighted, so opening 03-002 shows that
    // the highlighted row decides, not the pointer.
    ui::click(grid()->viewport(), Qt::RightButton, grid()->visualRect(grid()->model()->index(0, 0)).center());
    EXPECT_EQ(edit("txt代號")->text(), S("03-002"));

    // Edit mode resets the query: every row again, option 0.
    ui::click(tool("edit"));
    ui::key(form, Qt::Key_F2);
    EXPECT_EQ(listedKeys().size(), 4);
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt查詢條件(0)"))->isChecked());
}

TEST_F(PhraseMasterTest, AConditionWithoutMatchesShowsAnEmptyList)
{
    seed();
    open();
    ui::key(form, Qt::Key_F2);
    queryBy(2, S("沒有這個"));
    EXPECT_EQ(grid()->dataRows(), 0);
    EXPECT_EQ(rf()->panelText(2), S("0"));
    EXPECT_FALSE(ui::find<QWidget>(form, S("scmd看此資料"))->isEnabled());
    // With no row to open, neither Return nor the right button may leave the query page.
    ui::key(grid(), Qt::Key_Return);
    ui::click(grid()->viewport(), Qt::RightButton);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    // Cancelling the condition frame keeps 看此資料 disabled.
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    EXPECT_FALSE(ui::find<QWidget>(form, S("scmd查詢條件"))->isEnabled());
    ui::click(ui::find<QWidget>(form, S("scmd取消")));
    EXPECT_FALSE(ui::find<QWidget>(form, S("scmd看此資料"))->isEnabled());
    EXPECT_TRUE(ui::find<QWidget>(form, S("scmd查詢條件"))->isEnabled());
    // A re-run that finds fewer rows than the remembered row number lands on the last row.
    queryBy(1, QString());
    grid()->setRow(4);
    // The dash matters: 01 alone would also find 03-001. Two rows remain, so the remembered row 4
    // is brought down to 2.
    queryBy(1, S("01-"));
    EXPECT_EQ(grid()->dataRows(), 2);
    EXPECT_EQ(grid()->row(), 2);
}

TEST_F(PhraseMasterTest, PrintPagePresetsAndPrintsTheRange)
{
    seed();
    open();
    // From 03-002, two steps back pass 03-001 and reach 01-003, a record in the middle, so that
    // single, range and full printing each give a different result.
    ui::key(form, Qt::Key_PageUp);
    ui::key(form, Qt::Key_PageUp);
    ASSERT_EQ(edit("txt代號")->text(), S("01-003"));
    ui::key(form, Qt::Key_F4);
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl列印單筆"))->text(), S("01-003"));
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), S("01-003"));
    // The preset end sorts after the seeded codes, so an unchanged range runs from the current
    // record to the last one.
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("zzzzzz"));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt條件設定(1)"))->isChecked());

    // Has to exist before the first print click, since the reports are read from it.
    ReportCapture cap;
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt列印範圍(0)"));
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().output, report::Output::Preview);
    EXPECT_EQ(cap.last().doc.name, S("rpt片語名冊資料表"));
    // The start of the range is included: 01-003 itself is printed and only 01-001 drops out.
    EXPECT_EQ(cap.last().doc.texts(S("txt代號")), QStringList({S("01-003"), S("03-001"), S("03-002")}));
    EXPECT_EQ(rf()->printRequest().rptFrom, S("01-003"));
    EXPECT_EQ(rf()->printRequest().rptTo, S("zzzzzz"));

    // Letters typed into the range become upper case; an end below the start prints nothing.
    ui::retype(edit("txt列印範圍(1)"), S("01-00a"));
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("01-00A"));
    ui::retype(edit("txt列印範圍(1)"), S("01-002"));
    ui::click(ui::find<QWidget>(form, S("ssc列印")));
    // Still the one preview from before: the range 01-003 to 01-002 is empty, so a warning appears
    // and no report is produced.
    EXPECT_EQ(cap.count(), 1);
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);

    // Single record and everything.
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(0)")));
    EXPECT_TRUE(edit("txt列印範圍(0)")->isReadOnly());
    ui::click(ui::find<QWidget>(form, S("ssc列印")));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().output, report::Output::Print);
    EXPECT_EQ(cap.last().doc.texts(S("txt代號")), QStringList({S("01-003")}));
    // For a single record rptFrom holds -8 instead of a code, and for the whole table -9, as
    // checked below; code that reads the request must tell these from a real start code.
    EXPECT_EQ(rf()->printRequest().rptFrom, S("-8"));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(1)")));
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    EXPECT_EQ(cap.last().doc.texts(S("txt代號")).size(), 4);
    EXPECT_EQ(rf()->printRequest().rptFrom, S("-9"));
}

TEST_F(PhraseMasterTest, PrintingAnEmptyTableSaysThereIsNothing)
{
    // Nothing is seeded here. The print page still opens on an empty table, and the refusal comes
    // only when printing is asked for.
    open();
    ReportCapture cap;
    ui::key(form, Qt::Key_F4);
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    EXPECT_TRUE(cap.empty());
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
}

} // namespace

} // namespace phrase_master_test

// Expands at global scope, after the namespaces above are closed, so the fixture and helpers
// defined there are not visible to it by their plain names.
RECORD_WINDOW_TESTS(Phrase, frm片語基本資料)
