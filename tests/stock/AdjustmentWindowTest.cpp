// The stock adjustment windows driven as a clerk drives them: keying lines by code, name and the
// product lookup, saving, editing, renumbering, deleting, refusals, the search page and the listing.
#include "GridCursorWalk.h"
#include "LookupAnswer.h"
#include "ReportCapture.h"
#include "StockFormTest.h"
#include "common/FormInput.h"
#include "common/ResultGrid.h"
#include "stock/frm入庫調整作業.h"
#include "stock/frm出庫調整作業.h"
#include "stock/frm紙品撥入撥出.h"
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <QToolButton>
#include "stock/WarehouseTransfer.h"

namespace {

// Two documents saved in November: 113110001 (A: P01 10, P02 4) and 113110002 (B: P03 `third`).
void storeTwoAdjustments(db::Connection& c, AdjustmentKind kind, double third)
{
    SetTodayFunction([] { return QDate(2024, 11, 20); });
    SaveDocument(c, AdjustmentDocument(kind), sk::adjustment(kind, {{S("P01"), 10}, {S("P02"), 4}}));
    SaveDocument(c, AdjustmentDocument(kind), sk::adjustment(kind, {{S("P03"), third}}, S("B")));
    SetTodayFunction([] { return QDate(2024, 12, 5); });
}

class StockInWindowTest : public StockFormTest<frm入庫調整作業> {
protected:
    void storeTwo() { storeTwoAdjustments(c(), AdjustmentKind::In, 500); }
};

TEST_F(StockInWindowTest, OpensInAddModeAndSavesLinesKeyedByCodeNameAndLookup)
{
    open();
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(number("txt入庫日期"), S("1131205"));
    EXPECT_EQ(combo("cbo倉別")->currentText(), S("A"));
    EXPECT_EQ(combo("cbo單別")->currentText(), S("入庫"));
    EXPECT_EQ(combo("cbo單別")->count(), 2);
    EXPECT_TRUE(number("txt入庫單號").isEmpty());
    EXPECT_EQ(BackColor(edit("txt入庫單號")), kKeyFieldColor);
    EXPECT_EQ(QApplication::focusWidget(), combo("cbo單別"));
    for (const char* k : {"reload", "del", "first", "previous", "next", "last"}) EXPECT_FALSE(rf()->isToolKeyEnabled(S(k))) << k;

    typeCell(1, 1, S("p01"));                 // an exact code, typed in lower case
    typeCell(1, 6, S("12.3456"));
    imeCell(2, 1, S("銅版紙"));                // a product's exact name
    typeCell(2, 6, S("5"));
    QString shownKey;
    sk::chooseInLookup(S("P04"), &shownKey);  // neither code nor name: the lookup
    typeCell(3, 1, S("P0"));
    typeCell(3, 6, S("-2"));
    EXPECT_EQ(shownKey, S("P0"));
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(text(1, "紙品名稱"), S("道林紙"));
    EXPECT_EQ(text(1, "長"), S("31"));
    EXPECT_EQ(text(1, "基重"), S("80"));
    EXPECT_EQ(text(1, "數量"), S("12.346"));
    EXPECT_EQ(text(2, "紙品代號"), S("P02"));
    EXPECT_EQ(text(2, "單位"), S("令")) << "a product priced by the pound is counted in reams";
    EXPECT_EQ(text(3, "紙品代號"), S("P04"));
    EXPECT_FALSE(text(3, "時間").isEmpty());
    ui::retype(edit("txt備註"), S("count"));

    key(Qt::Key_F8);
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(number("txt入庫單號"), S("113120001"));
    EXPECT_EQ(BackColor(combo("cbo倉別")), kReadOnlyColor);
    EXPECT_EQ(c().scalar(S("SELECT 單別 || '/' || 倉別 || '/' || 備註 || '/' || 入庫日期 FROM 入庫資料")).toString(),
              S("入庫/A/count/1131205"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 入庫明細 WHERE 時間 <> ''")).toInt(), 3);
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("12.346"));
    EXPECT_EQ(st::balance(c(), S("P02"), S("A")), S("5"));
    EXPECT_EQ(st::balance(c(), S("P04"), S("A")), S("-2"));
    EXPECT_DOUBLE_EQ(st::total(c(), S("P04")), -2);
}

TEST_F(StockInWindowTest, ALineEntryRefusedOrCancelledAddsNoLine)
{
    open();
    sk::chooseInLookup({});   // the lookup closed without a choice
    typeCell(1, 1, S("ZZ"));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_TRUE(text(1, "紙品名稱").isEmpty());
    EXPECT_FALSE(text(1, "時間").isEmpty()) << "a cancelled entry of a new document is stamped as well";
    EXPECT_FALSE(grid()->isEditing());
    rec.clear();
    typeCell(1, 1, S("ABCDEFGHIJKLMNOPQRST"));   // 20 bytes
    EXPECT_EQ(rec.lastText(), S("最多只可輸入19個字元!"));
    EXPECT_EQ(grid()->lineCount(), 0);
    ASSERT_TRUE(grid()->isEditing());
    EXPECT_EQ(grid()->editor()->text(), S("ABCDEFGHIJKLMNOPQRS"));
    grid()->cancelEdit();
    rec.clear();
    typeCell(3, 1, S("P01"));   // below an empty row
    EXPECT_EQ(rec.lastText(), S("前一列資料尚未輸入!"));
    EXPECT_EQ(rec.lastTitle(), S("警告"));
    EXPECT_EQ(grid()->lineCount(), 0);
    // Letters cannot be typed into the quantity; the name cannot be typed at all.
    typeCell(1, 1, S("P01"));
    typeCell(1, 6, S("1a2"));
    EXPECT_EQ(text(1, "數量"), S("12"));
    typeCell(1, 2, S("X"));
    EXPECT_EQ(text(1, "紙品名稱"), S("道林紙"));
}

// A code emptied by the clerk opens the lookup with an empty search text; F9 in the quantity opens
// nothing; the date box takes digits and "-" only and completes six characters to seven on leaving.
TEST_F(StockInWindowTest, AnEmptiedCodeOpensTheLookupAndTheDateBoxTakesDigits)
{
    open();
    typeCell(1, 1, S("P01"));
    goTo(1, 1);
    QTest::keyClicks(QApplication::focusWidget(), S("9"));
    for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QString shownKey = S("none");
    sk::chooseInLookup({}, &shownKey);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(shownKey, QString()) << "the lookup opened on an empty text";
    EXPECT_EQ(text(1, "紙品代號"), S("P01"));
    grid()->cancelEdit();
    bool opened = true;
    test::closeNextLookup(opened, 300);
    goTo(1, 6);
    QTest::keyClick(grid(), Qt::Key_F9);
    ui::settle();
    ui::dropPendingModals();
    EXPECT_FALSE(opened);

    auto* date = edit("txt入庫日期");
    const struct {
        const char* typed;
        const char* left;
    } cases[] = {{"11a3-1", "113-1"}, {"131203", "0131203"}, {"11312", "11312"}, {"1131203", "1131203"}};
    for (const auto& k : cases) {
        ui::focus(date);
        date->selectAll();
        QTest::keyClicks(date, S(k.typed));
        ui::focus(edit("txt備註"));
        EXPECT_EQ(date->text(), S(k.left)) << k.typed;
    }
}

TEST_F(StockInWindowTest, QuantitiesAreRoundedToThreeDecimalsAndTenBytes)
{
    const struct {
        const char* typed;
        const char* stored;
        const char* message;
    } cases[] = {
        {"5", "5", ""},
        {"2.34567", "2.346", ""},
        {"-0.0004", "0", ""},
        {"1.234567890", "1.235", "最多只可輸入10個字!"},
        {"12345678901", "1234567890", "最多只可輸入10個字!"},
        {"-", "0", ""},
    };
    open();
    typeCell(1, 1, S("P01"));
    for (const auto& k : cases) {
        rec.clear();
        typeCell(1, 6, S(k.typed));
        EXPECT_EQ(text(1, "數量"), S(k.stored)) << k.typed;
        EXPECT_EQ(rec.lastText(), S(k.message)) << k.typed;
    }
}

TEST_F(StockInWindowTest, DeleteAndTheLineButtons)
{
    open();
    typeCell(1, 1, S("P01"));
    typeCell(1, 6, S("3"));
    typeCell(2, 1, S("P02"));
    typeCell(3, 1, S("P03"));
    goTo(1, 2);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(text(1, "紙品名稱"), S("道林紙")) << "Delete does nothing in the name";
    goTo(1, 6);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_TRUE(text(1, "數量").isEmpty());
    goTo(1, 1);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_TRUE(text(1, "紙品代號").isEmpty());
    EXPECT_TRUE(text(1, "紙品名稱").isEmpty());
    EXPECT_EQ(text(1, "單位"), S("令"));

    auto* remove = ui::find<QPushButton>(form, S("cmd刪除"));
    auto* lookup = ui::find<QPushButton>(form, S("cmd輔助"));
    goTo(2, 1);
    EXPECT_TRUE(lookup->isEnabled());
    ui::click(remove);
    EXPECT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(text(2, "紙品代號"), S("P03"));
    goTo(2, 6);
    EXPECT_FALSE(lookup->isEnabled());
    goTo(5, 1);
    EXPECT_FALSE(remove->isEnabled());
    // 輔助(F9) in the code column of a new line: the chosen product and on to the name.
    goTo(3, 1);
    sk::chooseInLookup(S("P04"));
    ui::click(lookup);
    EXPECT_EQ(text(3, "紙品代號"), S("P04"));
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(grid()->activeCol(), 2);
    // F9 two rows below the last line does nothing.
    goTo(5, 1);
    QTest::keyClick(grid(), Qt::Key_F9);
    EXPECT_EQ(grid()->lineCount(), 3);
}

TEST_F(StockInWindowTest, EditBrowseRenumberAndDelete)
{
    storeTwo();
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(number("txt入庫單號"), S("113110002"));
    EXPECT_EQ(combo("cbo倉別")->currentText(), S("B"));
    EXPECT_EQ(grid()->lineCount(), 1);
    key(Qt::Key_PageUp);   // no key browses in these windows
    EXPECT_EQ(number("txt入庫單號"), S("113110002"));
    ui::click(tool("previous"));
    ASSERT_EQ(number("txt入庫單號"), S("113110001"));
    EXPECT_EQ(grid()->lineCount(), 2);
    rec.clear();
    ui::click(tool("previous"));
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在第一筆!"));

    // An edit: the quantity of line 1 and a new line; the time stays empty in an edit.
    typeCell(1, 6, S("7"));
    typeCell(3, 1, S("P04"));
    typeCell(3, 6, S("1"));
    EXPECT_TRUE(text(3, "時間").isEmpty());
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.messages().front().text, S("確定更新此筆資料?"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("7"));
    EXPECT_EQ(st::balance(c(), S("P04"), S("A")), S("1"));

    // Renumbered after the question.
    rec.clear();
    ui::click(edit("txt入庫單號"));
    EXPECT_EQ(rec.lastText(), S("確定修改入庫單號?"));
    ui::retype(edit("txt入庫單號"), S("113110009"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(number("txt入庫單號"), S("113110009"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 入庫明細 WHERE 入庫單號 = '113110009'")).toInt(), 3);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 入庫資料 WHERE 入庫單號 = '113110001'")).toInt(), 0);

    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.messages().front().text, S("確定要刪除此筆資料?"));
    EXPECT_EQ(rec.messages().front().title, S("刪除詢問"));
    EXPECT_EQ(rec.lastText(), S("資料刪除完畢!"));
    EXPECT_EQ(number("txt入庫單號"), S("113110002"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("0"));
    EXPECT_EQ(st::balance(c(), S("P04"), S("A")), S("0"));
    EXPECT_EQ(test::StockMatchesMovements(c(), sk::documentMovementsSql()), S(""));
}

// A line removed from a stored document gives its quantity back at the save; a delete takes back what
// was saved, not what the grid holds unsaved; an emptied kind is stored empty.
TEST_F(StockInWindowTest, RemovedLinesLeaveStockAndADeleteTakesBackWhatWasSaved)
{
    storeTwo();
    open();
    ui::click(tool("edit"));
    ui::click(tool("previous"));
    ASSERT_EQ(number("txt入庫單號"), S("113110001"));
    goTo(2, 1);
    ui::click(ui::find<QPushButton>(form, S("cmd刪除")));
    ASSERT_EQ(grid()->lineCount(), 1);
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(st::balance(c(), S("P02"), S("A")), S("0"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("10"));
    typeCell(1, 6, S("99"));
    rec.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(rec.lastText(), S("資料刪除完畢!"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("0"));
    EXPECT_EQ(test::StockMatchesMovements(c(), sk::documentMovementsSql()), S(""));

    key(Qt::Key_F1);
    combo("cbo單別")->setEditText(QString());
    typeCell(1, 1, S("P01"));
    typeCell(1, 6, S("1"));
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 單別 FROM 入庫資料 WHERE 入庫單號 = ?"), {number("txt入庫單號")}).toString(), QString());
}

// The keys on an empty table and between documents: edit mode on nothing locks and leaves F3 and F8
// idle; no browsing key moves; a confirmed number change is forgotten at the first document; Shift+F8
// saves as F8; the search page's back button returns to the print page the toolbar left; Esc closes
// without a question.
TEST_F(StockInWindowTest, KeysOnAnEmptyTableAndBetweenDocumentsAndPages)
{
    open();
    ui::click(tool("edit"));
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"}) EXPECT_FALSE(rf()->isToolKeyEnabled(S(k))) << k;
    EXPECT_TRUE(IsLocked(edit("txt入庫日期")));
    rec.clear();
    key(Qt::Key_F3);
    key(Qt::Key_F8);
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S("|")).toStdString();

    storeTwo();
    ui::click(tool("edit"));
    ASSERT_EQ(number("txt入庫單號"), S("113110002"));
    for (const auto& [k, mods] : {std::pair{Qt::Key_PageUp, Qt::NoModifier}, {Qt::Key_PageDown, Qt::NoModifier},
                                  {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier}}) {
        key(k, mods);
        EXPECT_EQ(number("txt入庫單號"), S("113110002")) << k;
    }
    ui::click(tool("previous"));
    ASSERT_EQ(number("txt入庫單號"), S("113110001"));
    ui::click(edit("txt入庫單號"));
    ASSERT_FALSE(edit("txt入庫單號")->isReadOnly());
    rec.clear();
    ui::click(tool("previous"));
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在第一筆!"));
    EXPECT_TRUE(edit("txt入庫單號")->isReadOnly());
    rec.clear();
    ui::click(edit("txt入庫單號"));
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改入庫單號?")}) << "the change was forgotten";

    typeCell(1, 6, S("3"));
    rec.clear();
    key(Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("3"));

    ui::click(tool("print"));
    ui::click(tool("search"));
    ASSERT_EQ(rf()->currentMode(), RecordMode::Query);
    ui::click(ui::find<QPushButton>(form, S("scmd回前畫面_查詢")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_TRUE(ui::find<QLineEdit>(form, S("txt列印範圍(0)"))->isVisible());

    key(Qt::Key_F1);
    typeCell(1, 1, S("P01"));
    rec.clear();
    key(Qt::Key_Escape);
    ui::settle();
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S("|")).toStdString();
}

TEST_F(StockInWindowTest, RefusalsAreShownAndChangeNothing)
{
    storeTwo();
    // act: what the clerk keys; meanwhile: another workstation; then F8.
    const struct Case {
        const char* what;
        std::function<void()> act;
        std::function<void()> meanwhile;
        const char* text;
        const char* title;
        msg::Icon icon;
        const char* focus;   // the box the cursor is put into, or none
    } cases[] = {
        {"a warehouse that is no warehouse",
         [&] {
             typeCell(1, 1, S("P01"));
             combo("cbo倉別")->setEditText(S("Z"));
         },
         nullptr, "「倉別」輸入錯誤!", "警告", msg::Icon::Warning, "cbo倉別"},
        {"a date that is no day",
         [&] {
             ui::retype(edit("txt入庫日期"), S("1131301"));
         },
         nullptr, "「日期」日期輸入錯誤!", "錯誤", msg::Icon::Warning, "txt入庫日期"},
        {"a typed number in use",
         [&] {
             ui::retype(edit("txt入庫單號"), S("113110001"));
             typeCell(1, 1, S("P01"));
             typeCell(1, 6, S("1"));
         },
         nullptr, "入庫單號重複!", "儲存錯誤", msg::Icon::Critical, nullptr},
        {"a product deleted meanwhile",
         [&] {
             typeCell(1, 1, S("P01"));
             typeCell(1, 6, S("2"));
             typeCell(2, 1, S("P02"));
             typeCell(2, 6, S("3"));
         },
         [&] { c().exec(S("DELETE FROM 紙品資料 WHERE 紙品代號 = 'P02'")); }, "紙品資料中沒有紙品代號「P02」, 無法異動庫存!", "儲存錯誤", msg::Icon::Critical, nullptr},
        {"an emptied number of a stored document",
         [&] {
             ui::click(tool("edit"));
             rec.clear();
             ui::click(edit("txt入庫單號"));
             ui::retype(edit("txt入庫單號"), S(""));
         },
         nullptr, "「入庫單號」欄位不可為空白!", "錯誤", msg::Icon::Critical, "txt入庫單號"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        open();
        rec.clear();
        k.act();
        if (k.meanwhile) k.meanwhile();
        const QString before = test::DumpDatabase(c());
        rec.clear();
        key(Qt::Key_F8);
        ASSERT_FALSE(rec.empty());
        EXPECT_EQ(rec.lastText(), S(k.text));
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        EXPECT_EQ(rec.last().icon, k.icon);
        if (k.focus) EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), S(k.focus));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(test::DumpDatabase(c()), before);
        delete form.data();
        ui::settle();
    }
}

TEST_F(StockInWindowTest, TheSearchPageListsLinesAndOpensADocument)
{
    storeTwo();
    SaveDocument(c(), AdjustmentDocument(AdjustmentKind::In), sk::adjustment(AdjustmentKind::In, {}, S("C")));   // no lines
    open();
    key(Qt::Key_F2);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt查詢內容(1)"))->text(), S("1131001"));
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt查詢內容(2)"))->text(), S("1131231"));
    ResultGrid* list = rf()->queryGrid();
    ASSERT_EQ(list->dataRows(), 4);
    EXPECT_EQ(rf()->panelText(2), S("4"));
    EXPECT_EQ(list->textMatrix(1, 0), S("113120001")) << "highest number first";
    EXPECT_EQ(list->textMatrix(1, 4), S(""));
    EXPECT_EQ(list->textMatrix(3, 4), S("P01"));
    EXPECT_EQ(list->textMatrix(4, 4), S("P02"));
    EXPECT_EQ(list->heading(11), S("H入庫單號"));
    EXPECT_EQ(list->colWidthTwips(11), 0);
    // The warehouse option with nothing typed adds no condition: a document without a warehouse is
    // listed; a warehouse typed leaves it out.
    c().exec(S("UPDATE 入庫資料 SET 倉別 = NULL WHERE 入庫單號 = '113120001'"));
    for (const auto& [typed, rows] : {std::pair{"", 4}, {"c", 0}}) {
        ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
        ui::click(rf()->queryOptionButton(1));
        ui::retype(rf()->queryText(), S(typed));
        ui::click(ui::find<QPushButton>(form, S("scmd確定")));
        EXPECT_EQ(list->dataRows(), rows) << typed;
    }
    rf()->queryText()->clear();

    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(rf()->queryOptionButton(2));
    ui::type(rf()->queryText(), S("p02"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    ASSERT_EQ(list->dataRows(), 1);
    EXPECT_EQ(list->textMatrix(1, 9), S("4"));
    ui::key(list, Qt::Key_Return);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(number("txt入庫單號"), S("113110001"));
    // Back on the search page the last search comes back.
    key(Qt::Key_F2);
    EXPECT_EQ(rf()->queryText()->text(), S("P02"));
    EXPECT_EQ(list->dataRows(), 1);

    // Nothing typed asks nothing of the column: a document without a warehouse is listed under the
    // warehouse, a line without a name under the name; a document without lines only under the first.
    c().exec(S("UPDATE 入庫明細 SET 紙品名稱 = NULL"));
    c().exec(S("UPDATE 入庫資料 SET 倉別 = NULL WHERE 入庫單號 = '113120001'"));
    for (const auto& [option, rows] : {std::pair{1, 4}, std::pair{3, 3}}) {
        ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
        ui::click(rf()->queryOptionButton(option));
        rf()->queryText()->setText(QString());
        ui::click(ui::find<QPushButton>(form, S("scmd確定")));
        EXPECT_EQ(list->dataRows(), rows) << option;
    }
}

// A start date after the end date lists nothing: 看此資料 off, Enter and the right button open
// nothing. A document viewed from the list brings back the same conditions and row at F2; 取消 after
// a new condition leaves the list, and the next entry shows the last search's conditions; add mode
// makes the next search fresh.
TEST_F(StockInWindowTest, TheSearchPageKeepsItsLastSearchAndRow)
{
    storeTwo();
    open();
    key(Qt::Key_F2);
    ResultGrid* list = rf()->queryGrid();
    ASSERT_EQ(list->dataRows(), 3);
    auto* start = ui::find<QLineEdit>(form, S("txt查詢內容(1)"));
    auto* end = ui::find<QLineEdit>(form, S("txt查詢內容(2)"));
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::retype(start, S("1131231"));
    ui::retype(end, S("1131201"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_EQ(list->dataRows(), 0);
    EXPECT_EQ(rf()->panelText(2), S("0"));
    EXPECT_FALSE(ui::find<QPushButton>(form, S("scmd看此資料"))->isEnabled());
    ui::key(list, Qt::Key_Return);
    ui::click(list->viewport(), Qt::RightButton, QPoint(20, 5));
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);

    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::retype(start, S("1131201"));
    ui::retype(end, S("1131231"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    ASSERT_EQ(list->dataRows(), 3);
    list->setRow(3);
    ui::key(list, Qt::Key_Return);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(number("txt入庫單號"), S("113110001"));
    key(Qt::Key_F2);
    EXPECT_EQ(start->text(), S("1131201"));
    EXPECT_EQ(end->text(), S("1131231"));
    EXPECT_EQ(list->row(), 3) << "the row viewed";

    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(rf()->queryOptionButton(2));
    ui::type(rf()->queryText(), S("p03"));
    ui::click(ui::find<QPushButton>(form, S("scmd取消")));
    EXPECT_EQ(list->dataRows(), 3) << "取消 searches nothing";
    ui::click(tool("print"));
    ui::click(tool("search"));
    EXPECT_EQ(rf()->queryText()->text(), QString()) << "the last search's text";
    EXPECT_EQ(start->text(), S("1131201"));
    EXPECT_EQ(list->dataRows(), 3);

    ui::click(tool("add"));
    ui::click(tool("search"));
    EXPECT_EQ(start->text(), S("1131001")) << "a fresh search after add mode";
    EXPECT_EQ(end->text(), S("1131231"));
    EXPECT_TRUE(rf()->queryOptionButton(0)->isChecked());
}

TEST_F(StockInWindowTest, TheListingPrintsEveryLineThatPassesTheFilters)
{
    SaveDocument(c(), AdjustmentDocument(AdjustmentKind::In),
                 sk::adjustment(AdjustmentKind::In, {{S("P01"), 1000}, {S("P02"), 12.5}, {S("P03"), 0.125}}));
    DocumentModel other = sk::adjustment(AdjustmentKind::In, {{S("P04"), 3}}, S("B"));
    other.header[S("入庫日期")] = S("1131120");
    SaveDocument(c(), AdjustmentDocument(AdjustmentKind::In), other);
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('大華紙業')"));
    open();
    key(Qt::Key_F4);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt列印範圍(0)"))->text(), S("1131201"));
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt列印範圍(1)"))->text(), S("1131231"));
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt列印範圍(3)"))->text(), QString(19, QLatin1Char('z')));
    EXPECT_EQ(combo("cbo倉別列印")->count(), 3);

    ReportCapture cap;
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.name, S("rpt紙品入庫明細表"));
    EXPECT_EQ(doc.texts(S("txt入庫單號")), QStringList({S("113120001")})) << "the number on a document's first line only";
    EXPECT_EQ(doc.texts(S("txt數量")), QStringList({S("1,000"), S("12.5"), S("0.125")}));
    EXPECT_EQ(doc.texts(S("txt入庫日期")), QStringList({S("113/12/01"), S("113/12/01"), S("113/12/01")}));
    EXPECT_EQ(doc.texts(S("txt筆數")), QStringList({S("3")}));
    EXPECT_EQ(doc.pages[0].text(S("txt公司名稱")), S("大華紙業"));
    EXPECT_EQ(doc.pages[0].text(S("lbl標題")), S("紙品入庫明細表"));

    // The code end "P0" covers every code that begins with it; an empty start date takes the earlier document.
    ui::retype(ui::find<QLineEdit>(form, S("txt列印範圍(0)")), S(""));
    ui::retype(ui::find<QLineEdit>(form, S("txt列印範圍(2)")), S("P02"));
    ui::retype(ui::find<QLineEdit>(form, S("txt列印範圍(3)")), S("P0"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(cap.last().doc.texts(S("txt紙品代號")), QStringList({S("P02"), S("P03"), S("P04")}));
    combo("cbo倉別列印")->setEditText(S("B"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(cap.last().doc.texts(S("txt紙品代號")), QStringList({S("P04")}));
    rec.clear();
    ui::find<QLineEdit>(form, S("txt列印範圍(4)"))->setText(S("不存在"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(cap.count(), 3);
}

// A code end typed as its start covers the longer codes that begin with it and no other; a name
// filter finds a part anywhere in the name; a document without a date prints only with the start date
// cleared; every print reads the company name again; a print of nothing keeps the filters.
TEST_F(StockInWindowTest, TheListingsCodeEndNameAndUndatedDocuments)
{
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位) VALUES ('A1', '甲一', '令'), ('A100', '甲百', '令'), ('A2', '甲二', '令')"));
    SaveDocument(c(), AdjustmentDocument(AdjustmentKind::In),
                 sk::adjustment(AdjustmentKind::In, {{S("A1"), 1}, {S("A100"), 1}, {S("A2"), 1}, {S("P01"), 1}}));
    DocumentModel undated = sk::adjustment(AdjustmentKind::In, {{S("P02"), 1}});
    undated.header[S("入庫日期")] = QString();
    SaveDocument(c(), AdjustmentDocument(AdjustmentKind::In), undated);
    c().exec(S("UPDATE 入庫明細 SET 紙品名稱 = (SELECT p.紙品名稱 FROM 紙品資料 p WHERE p.紙品代號 = 入庫明細.紙品代號)"));
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('大華紙業')"));
    open();
    key(Qt::Key_F4);
    ReportCapture cap;
    const auto printed = [&] {
        rec.clear();
        const int before = cap.count();
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        return cap.count() > before ? cap.last().doc.texts(S("txt紙品代號")) : QStringList{};
    };
    const auto box = [&](int i) { return ui::find<QLineEdit>(form, S("txt列印範圍(%1)").arg(i)); };
    ui::retype(box(3), S("A1"));
    EXPECT_EQ(printed(), (QStringList{S("A1"), S("A100")}));
    ui::retype(box(3), {});
    EXPECT_EQ(printed(), (QStringList{S("A1"), S("A100"), S("A2"), S("P01")}));
    box(4)->setText(S("林"));
    EXPECT_EQ(printed(), QStringList{S("P01")});
    box(4)->clear();
    ui::retype(box(0), {});
    EXPECT_EQ(printed(), (QStringList{S("A1"), S("A100"), S("A2"), S("P01"), S("P02")}));
    c().exec(S("UPDATE 公司基本資料 SET 公司名稱 = '小林紙業'"));
    printed();
    EXPECT_EQ(cap.last().doc.pages[0].text(S("txt公司名稱")), S("小林紙業"));
    ui::retype(box(2), S("Q"));
    EXPECT_EQ(printed(), QStringList{});
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(box(2)->text(), S("Q"));
    EXPECT_EQ(box(0)->text(), QString());
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
}

TEST_F(StockInWindowTest, TheTransferButtonShowsTheOneTransferWindow)
{
    open();
    auto* button = ui::find<QPushButton>(form, S("scmd紙品撥入撥出"));
    ui::click(button);
    ui::click(button);
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == S("frm紙品撥入撥出") && w->isVisible()) ++open;
    EXPECT_EQ(open, 1);
}

class StockOutWindowTest : public StockFormTest<frm出庫調整作業> {};

// The stock-out window writes its keys' captions without the blanks the stock-in window puts
// around 新增, 修改 and 第一筆; neither names F4 on its print key's tip.
TEST_F(StockOutWindowTest, TheToolbarKeysReadAsEachWindowWritesThem)
{
    struct Key {
        const char *key, *out, *in, *tip;
    } const keys[] = {{"add", "新增", "新增  ", "新增(F1)"},
                      {"edit", "修改", "修改  ", "修改"},
                      {"search", "查詢", "查詢", "查詢(F2)"},
                      {"print", "列印", "列印", "列印"},
                      {"first", "第一筆", "  第一筆  ", "第一筆(Ctrl-Home)"},
                      {"previous", "上一筆", "上一筆", "上一筆(Page Up)"},
                      {"exit", "離開", "離開", "離開(ESC)"}};
    open();
    frm入庫調整作業 in;
    in.show();
    ui::settle();
    for (const Key& k : keys) {
        EXPECT_EQ(tool(k.key)->text(), S(k.out)) << k.key;
        EXPECT_EQ(tool(k.key)->toolTip(), S(k.tip)) << k.key;
        auto* other = ui::find<QToolButton>(&in, S(k.key));
        EXPECT_EQ(other->text(), S(k.in)) << k.key;
        EXPECT_EQ(other->toolTip(), S(k.tip)) << k.key;
    }
}

TEST_F(StockOutWindowTest, StockLeavesTheWarehouseAndThePrintPageShowsItsChoice)
{
    open();
    EXPECT_EQ(combo("cbo單別")->currentText(), S("出庫"));
    combo("cbo單別")->setCurrentIndex(1);
    combo("cbo倉別")->setEditText(S("B"));
    typeCell(1, 1, S("P03"));
    typeCell(1, 6, S("5"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 單別 FROM 出庫資料")).toString(), S("盤損"));
    EXPECT_EQ(st::balance(c(), S("P03"), S("B")), S("-5"));
    EXPECT_DOUBLE_EQ(st::total(c(), S("P03")), -5);

    key(Qt::Key_F4);
    auto* single = ui::find<QLabel>(form, S("lbl列印單筆"));
    EXPECT_EQ(single->text(), S("113120001"));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(0)")));
    EXPECT_EQ(single->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    EXPECT_EQ(single->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    EXPECT_EQ(QApplication::focusWidget(), ui::find<QLineEdit>(form, S("txt列印範圍(0)")));
    ReportCapture cap;
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    EXPECT_EQ(cap.last().doc.name, S("rpt紙品出庫明細表"));
    EXPECT_EQ(cap.last().doc.texts(S("txt出庫單號")), QStringList({S("113120001")}));
    ui::click(ui::find<QPushButton>(form, S("ssc回前畫面_列印")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);

    // A new document under a number in use: refused under 儲存錯誤, nothing written, still adding.
    key(Qt::Key_F1);
    ui::retype(edit("txt出庫單號"), S("113120001"));
    typeCell(1, 1, S("P03"));
    typeCell(1, 6, S("1"));
    const QString before = test::DumpDatabase(c());
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("出庫單號重複!")});
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
}

// The listing's boxes: an empty end date reaches past every date, six digits of a date get their
// leading zero on leaving the box and a code box keeps what is typed; the range options print the same
// lines; a warehouse text takes every warehouse that contains it; a document without lines never prints.
TEST_F(StockOutWindowTest, TheListingsBoxesAndOptions)
{
    DocumentModel later = sk::adjustment(AdjustmentKind::Out, {{S("P01"), 1}});
    later.header[S("出庫日期")] = S("1150101");
    SaveDocument(c(), AdjustmentDocument(AdjustmentKind::Out), later);
    SaveDocument(c(), AdjustmentDocument(AdjustmentKind::Out), sk::adjustment(AdjustmentKind::Out, {{S("P02"), 2}}, S("B")));
    SaveDocument(c(), AdjustmentDocument(AdjustmentKind::Out), sk::adjustment(AdjustmentKind::Out, {}, S("B")));
    open();
    key(Qt::Key_F4);
    ReportCapture cap;
    const auto printed = [&] {
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        return cap.count() ? cap.last().doc.texts(S("txt紙品代號")) : QStringList{};
    };
    auto* from = ui::find<QLineEdit>(form, S("txt列印範圍(0)"));
    EXPECT_EQ(printed(), QStringList{S("P02")});
    ui::retype(ui::find<QLineEdit>(form, S("txt列印範圍(1)")), {});
    EXPECT_EQ(printed(), (QStringList{S("P01"), S("P02")}));
    ui::focus(from);
    ui::retype(from, S("141231"));
    ui::focus(ui::find<QLineEdit>(form, S("txt列印範圍(2)")));
    EXPECT_EQ(from->text(), S("0141231"));
    ui::retype(ui::find<QLineEdit>(form, S("txt列印範圍(2)")), S("P01"));
    ui::focus(ui::find<QLineEdit>(form, S("txt列印範圍(3)")));
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt列印範圍(2)"))->text(), S("P01"));
    for (int option : {0, 1, 2}) {
        ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(%1)").arg(option)));
        EXPECT_EQ(printed(), (QStringList{S("P01"), S("P02")})) << option;
    }
    combo("cbo倉別列印")->setEditText(S("B"));
    EXPECT_EQ(printed(), QStringList{S("P02")});
}

class StockOutDocumentsTest : public StockOutWindowTest {
protected:
    void storeTwo() { storeTwoAdjustments(c(), AdjustmentKind::Out, 5); }
};

TEST_F(StockOutDocumentsTest, EditBrowseReloadRenumberAndDeleteGiveTheStockBack)
{
    storeTwo();
    open();
    key(Qt::Key_F3);   // nothing to delete in 新增
    EXPECT_TRUE(rec.empty());
    ui::click(tool("edit"));
    ASSERT_EQ(number("txt出庫單號"), S("113110002")) << "edit opens the highest number";
    EXPECT_EQ(combo("cbo倉別")->currentText(), S("B"));
    EXPECT_EQ(BackColor(combo("cbo單別")), kReadOnlyColor);
    ui::click(tool("next"));
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在最後一筆!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    ui::click(tool("previous"));
    ASSERT_EQ(number("txt出庫單號"), S("113110001"));
    EXPECT_EQ(text(2, "紙品代號"), S("P02"));

    // 還原 drops what was typed; the window stays in 修改.
    typeCell(1, 6, S("7"));
    rec.clear();
    ui::click(tool("reload"));
    EXPECT_EQ(rec.messages().front().text, S("確定要還原此筆資料?"));
    EXPECT_EQ(rec.messages().front().title, S("還原詢問"));
    EXPECT_EQ(text(1, "數量"), S("10"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);

    // The number changes only after Yes to the question, asked again after No.
    rec.clear();
    rec.answer(msg::Answer::No);
    ui::click(edit("txt出庫單號"));
    EXPECT_EQ(rec.lastText(), S("確定修改出庫單號?"));
    EXPECT_TRUE(edit("txt出庫單號")->isReadOnly());
    ui::click(edit("txt出庫單號"));
    EXPECT_EQ(rec.count(), 2);
    EXPECT_FALSE(edit("txt出庫單號")->isReadOnly());
    ui::retype(edit("txt出庫單號"), S("113110009"));
    typeCell(1, 6, S("6"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.messages().front().text, S("確定更新此筆資料?"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(number("txt出庫單號"), S("113110009"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 出庫明細 WHERE 出庫單號 = '113110009'")).toInt(), 2);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 出庫資料 WHERE 出庫單號 = '113110001'")).toInt(), 0);
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("-6"));
    EXPECT_EQ(st::balance(c(), S("P02"), S("A")), S("-4"));

    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.messages().front().text, S("確定要刪除此筆資料?"));
    EXPECT_EQ(rec.lastText(), S("資料刪除完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料刪除"));
    EXPECT_EQ(number("txt出庫單號"), S("113110002"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("0"));
    EXPECT_EQ(st::balance(c(), S("P02"), S("A")), S("0"));
    EXPECT_EQ(st::balance(c(), S("P03"), S("B")), S("-5"));
    EXPECT_EQ(test::StockMatchesMovements(c(), sk::documentMovementsSql()), S(""));
}

// A new document's date: empty, or six digits completed to seven, each stored so, a year and month
// alone (no day) refused; the warehouse is compared with the phrases exactly once trimmed; a document without lines
// writes its header alone.
// A stored line in pounds (converted data) is counted in reams once its code is edited, whether
// the edit found a product, was cut for its length or ended in a lookup closed without a choice.
TEST_F(StockOutDocumentsTest, AnEditedCodeOfALineInPoundsCountsItInReams)
{
    DocumentModel d = sk::adjustment(AdjustmentKind::Out, {{S("P01"), 10}, {S("P02"), 4}});
    for (int n : {1, 2}) d.line(n)->values[S("單位")] = S("磅");
    SaveDocument(c(), AdjustmentDocument(AdjustmentKind::Out), d);
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(text(1, "單位"), S("磅"));
    ASSERT_EQ(text(2, "單位"), S("磅"));
    sk::chooseInLookup({});   // the lookup closed without a choice
    typeCell(1, 1, S("ZZ"));
    EXPECT_EQ(text(1, "紙品代號"), S("P01"));
    EXPECT_EQ(text(1, "單位"), S("令"));
    rec.clear();
    typeCell(2, 1, S("ABCDEFGHIJKLMNOPQRST"));   // 20 bytes: cut, the edit goes on
    EXPECT_EQ(rec.lastText(), S("最多只可輸入19個字元!"));
    EXPECT_EQ(text(2, "單位"), S("令"));
    grid()->cancelEdit();
    EXPECT_EQ(text(2, "紙品代號"), S("P02"));
}

TEST_F(StockOutDocumentsTest, DatesAndWarehousesAsTypedAndADocumentWithoutLines)
{
    open();
    const struct {
        const char* date;
        const char* warehouse;
        bool line;
        const char* stored;   // the stored date, or nullptr when the save is refused
        const char* refusal = "「倉別」輸入錯誤!";
    } cases[] = {{"", "A", true, ""},          {"11312", "A", true, nullptr, "「日期」日期輸入錯誤!"}, {"131203", "A", true, "0131203"},
                 {"1131205", " B ", false, "1131205"}, {"1131205", "b", true, nullptr}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.date) + "/" + k.warehouse);
        key(Qt::Key_F1);
        ui::retype(edit("txt出庫日期"), S(k.date));
        combo("cbo倉別")->setEditText(S(k.warehouse));
        if (k.line) {
            typeCell(1, 1, S("P01"));
            typeCell(1, 6, S("2"));
        }
        const QString before = test::DumpDatabase(c());
        const QString balance = st::balance(c(), S("P01"), S("A"));
        rec.clear();
        key(Qt::Key_F8);
        if (!k.stored) {
            EXPECT_EQ(rec.texts(), QStringList{S(k.refusal)});
            EXPECT_EQ(test::DumpDatabase(c()), before);
            continue;
        }
        ASSERT_EQ(rec.lastText(), S("資料儲存完畢!")) << rec.texts().join(S("|")).toStdString();
        const db::Row h = c().query(S("SELECT 出庫日期, 倉別 FROM 出庫資料 WHERE 出庫單號 = ?"), {number("txt出庫單號")}).front();
        EXPECT_EQ(h.text(0), S(k.stored));
        EXPECT_EQ(h.text(1), S(k.warehouse).trimmed());
        if (!k.line) {
            EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 出庫明細 WHERE 出庫單號 = ?"), {number("txt出庫單號")}).toInt(), 0);
            EXPECT_EQ(st::balance(c(), S("P01"), S("A")), balance) << "no stock moves";
        }
    }
}

// Renumbering a shown document to a number in use is refused under 更新錯誤 and changes nothing; a
// balance row removed since the document was shown is not given the reversal, and the posting makes
// it again at minus the quantity.
TEST_F(StockOutDocumentsTest, ARenumberingToANumberInUseAndABalanceRowRemovedMeanwhile)
{
    storeTwo();
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(number("txt出庫單號"), S("113110002"));
    ui::click(edit("txt出庫單號"));
    ui::retype(edit("txt出庫單號"), S("113110001"));
    const QString before = test::DumpDatabase(c());
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("出庫單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);

    ui::click(tool("last"));
    ASSERT_EQ(number("txt出庫單號"), S("113110002"));
    c().exec(S("DELETE FROM 紙品倉別 WHERE 紙品代號 = 'P03' AND 倉別 = 'B'"));
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!")) << rec.texts().join(S("|")).toStdString();
    EXPECT_EQ(st::balance(c(), S("P03"), S("B")), S("-5"));
    EXPECT_DOUBLE_EQ(st::total(c(), S("P03")), -5);
}

// Keys and clicks of the window: Enter in the date moves on, in the remark into the grid's first cell;
// a press on the number asks nothing in 新增; F8 on the search page saves nothing; on the list a right
// click opens the row's document and a double click nothing; a window opened again starts adding.
TEST_F(StockOutDocumentsTest, EnterMovesOnTheNumberAsksOnlyInEditAndTheListOpensByRightClick)
{
    storeTwo();
    open();
    ui::focus(edit("txt出庫日期"));
    ui::key(edit("txt出庫日期"), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(QApplication::focusWidget(), combo("cbo倉別"));
    ui::focus(edit("txt備註"));
    ui::key(edit("txt備註"), Qt::Key_Return);
    ui::settle();
    EXPECT_TRUE(grid()->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid());
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(grid()->activeCol(), 1);
    rec.clear();
    ui::click(edit("txt出庫單號"));
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S("|")).toStdString();

    key(Qt::Key_F2);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Query);
    const QString before = test::DumpDatabase(c());
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(test::DumpDatabase(c()), before);
    ResultGrid* list = rf()->queryGrid();
    ASSERT_EQ(list->dataRows(), 3);
    ui::doubleClickCell(list, list->model()->index(3, 1));
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query) << "a double click opens nothing";
    list->setRow(3);
    ui::click(list->viewport(), Qt::RightButton, list->visualRect(list->model()->index(3, 1)).center());
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(number("txt出庫單號"), S("113110001"));

    delete form.data();
    ui::settle();
    c().exec(S("INSERT INTO 片語資料 (類別, 代號, 內容) VALUES ('03-倉別', '99', 'Z')"));
    open();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_NE(combo("cbo倉別")->findText(S("Z")), -1) << "the list read afresh";
    EXPECT_EQ(combo("cbo單別")->count(), 2);
}

TEST_F(StockOutDocumentsTest, TheWarehouseIsCheckedOnceTheUpdateIsConfirmed)
{
    storeTwo();
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(number("txt出庫單號"), S("113110002"));
    // Meanwhile warehouse B stops being a warehouse.
    c().exec(S("DELETE FROM 片語資料 WHERE 類別 = '03-倉別' AND 內容 = 'B'"));
    const QString before = test::DumpDatabase(c());
    rec.clear();
    rec.answer(msg::Answer::No);
    key(Qt::Key_F8);
    ASSERT_EQ(rec.count(), 1) << "No ends the save before the warehouse is looked at";
    EXPECT_EQ(rec.lastText(), S("確定更新此筆資料?"));
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.count(), 2);
    EXPECT_EQ(rec.messages().front().text, S("確定更新此筆資料?"));
    EXPECT_EQ(rec.lastText(), S("「倉別」輸入錯誤!"));
    EXPECT_EQ(rec.lastTitle(), S("警告"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(QApplication::focusWidget(), combo("cbo倉別"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

TEST_F(StockOutDocumentsTest, TheSearchPageOpensADocumentOrSaysItIsGone)
{
    storeTwo();
    open();
    key(Qt::Key_F2);
    ResultGrid* list = rf()->queryGrid();
    ASSERT_EQ(list->dataRows(), 3);
    EXPECT_EQ(list->heading(11), S("H出庫單號"));
    EXPECT_EQ(list->textMatrix(1, 0), S("113110002"));
    EXPECT_EQ(list->textMatrix(2, 4), S("P01"));
    EXPECT_EQ(list->textMatrix(3, 9), S("4"));
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(rf()->queryOptionButton(1));
    ui::type(rf()->queryText(), S("b"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    ASSERT_EQ(list->dataRows(), 1);
    EXPECT_EQ(rf()->panelText(2), S("1"));

    // Another workstation deletes the listed document before it is opened.
    c().exec(S("DELETE FROM 出庫明細 WHERE 出庫單號 = '113110002'"));
    c().exec(S("DELETE FROM 出庫資料 WHERE 出庫單號 = '113110002'"));
    rec.clear();
    ui::key(list, Qt::Key_Return);
    EXPECT_EQ(rec.lastText(), S("依出庫單號顯示資料發生錯誤!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_FALSE(edit("txt出庫日期")->isEnabled() && !edit("txt出庫日期")->isReadOnly()) << "the inputs are locked";
    // No warehouse or kind of the page before is left beside the emptied boxes.
    EXPECT_EQ(combo("cbo倉別")->currentText(), QString());
    EXPECT_EQ(combo("cbo單別")->currentText(), QString());
    EXPECT_EQ(combo("cbo倉別")->count(), 3) << "the lists stay";

    // Back on the search page the last search comes back; the other document opens.
    key(Qt::Key_F2);
    EXPECT_EQ(rf()->queryText()->text(), S("B"));
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(rf()->queryOptionButton(0));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    ASSERT_EQ(list->dataRows(), 2);
    ui::click(ui::find<QPushButton>(form, S("scmd看此資料")));
    EXPECT_EQ(number("txt出庫單號"), S("113110001"));
    EXPECT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(combo("cbo倉別")->currentText(), S("A"));

    // Reloaded after another workstation deleted it: the same.
    c().exec(S("DELETE FROM 出庫明細 WHERE 出庫單號 = '113110001'"));
    c().exec(S("DELETE FROM 出庫資料 WHERE 出庫單號 = '113110001'"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    EXPECT_EQ(rec.lastText(), S("依出庫單號顯示資料發生錯誤!"));
    EXPECT_EQ(combo("cbo倉別")->currentText(), QString());
    EXPECT_EQ(combo("cbo單別")->currentText(), QString());
}

// In a new document every ended entry of a line stamps its time, a code refused for its length or
// left unresolved in the lookup as well: such a row adds no line, yet the row below may be keyed.
template <class Form>
class StockLineStampTest : public StockFormTest<Form> {};
using StockLineWindows = ::testing::Types<frm入庫調整作業, frm出庫調整作業, frm紙品撥入撥出>;
TYPED_TEST_SUITE(StockLineStampTest, StockLineWindows);

TYPED_TEST(StockLineStampTest, ACancelledCodeEntryIsStampedAndAddsNoLine)
{
    this->open();
    const int maxBytes = this->form->objectName() == S("frm紙品撥入撥出") ? 17 : 19;
    const struct {
        int row;
        QString typed;
        bool lookup;   // neither code nor name: the lookup opens and is closed without a choice
    } cases[] = {
        {1, S("ZZ"), true},
        {2, QString(maxBytes + 1, QLatin1Char('A')), false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.row);
        this->rec.clear();
        if (k.lookup) sk::chooseInLookup({});
        this->typeCell(k.row, 1, k.typed);
        if (!k.lookup) {
            EXPECT_EQ(this->rec.lastText(), QStringLiteral("最多只可輸入%1個字元!").arg(maxBytes));
            this->grid()->cancelEdit();
        } else {
            EXPECT_TRUE(this->rec.empty()) << this->rec.lastText().toStdString();
        }
        EXPECT_EQ(this->grid()->lineCount(), 0);
        EXPECT_TRUE(this->text(k.row, "紙品名稱").isEmpty());
        EXPECT_FALSE(this->text(k.row, "時間").isEmpty());
    }
}

// What is pressed while the print page's listing is made (預覽列印 again, 列印, 回前畫面, 離開, Esc, the
// close box) is dropped: one listing, and the window stays open on its print page.
TYPED_TEST(StockLineStampTest, InputQueuedWhileTheListingIsMadeIsDropped)
{
    if constexpr (std::is_same_v<TypeParam, frm紙品撥入撥出>) {
        SaveDocument(this->c(), TransferDocument(), sk::transfer({{S("P01"), S("A"), S("B"), 2}}));
    } else {
        const AdjustmentKind kind = std::is_same_v<TypeParam, frm入庫調整作業> ? AdjustmentKind::In : AdjustmentKind::Out;
        SaveDocument(this->c(), AdjustmentDocument(kind), sk::adjustment(kind, {{S("P01"), 1}}));
    }
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    auto button = [](QWidget* f, const char* name) { return ui::find<QAbstractButton>(f, S(name)); };
    const Case cases[] = {
        {"預覽列印 again", [&](QWidget* f) { ui::queueClick(button(f, "ssc預覽列印")); }},
        {"列印", [&](QWidget* f) { ui::queueClick(button(f, "ssc列印")); }},
        {"回前畫面", [&](QWidget* f) { ui::queueClick(button(f, "ssc回前畫面_列印")); }},
        {"離開", [&](QWidget* f) { ui::queueClick(button(f, "exit")); }},
        {"Esc", [&](QWidget* f) { ui::queueKey(button(f, "ssc預覽列印"), Qt::Key_Escape); }},
        {"the close box", [](QWidget* f) { ui::queueSystemClose(f); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        this->open();
        this->key(Qt::Key_F4);
        ASSERT_EQ(this->rf()->currentMode(), RecordMode::Print);
        ReportCapture cap;
        this->rec.clear();
        k.queue(this->form);
        ui::click(ui::find<QPushButton>(this->form, S("ssc預覽列印")));
        ui::settle(20);
        ASSERT_TRUE(this->form && this->form->isVisible()) << "the window stays open";
        EXPECT_EQ(cap.count(), 1) << this->rec.lastText().toStdString();
        EXPECT_EQ(this->rf()->currentMode(), RecordMode::Print);
        this->rec.answer(msg::Answer::Yes);
        delete this->form.data();
        ui::settle();
    }
}

// A code of as many bytes as the limit passes on to the lookup; one Chinese character more than fits
// is cut at the last whole character, with the message.
TYPED_TEST(StockLineStampTest, ACodeIsCutToItsBytesAtAWholeCharacter)
{
    this->open();
    const int maxBytes = this->form->objectName() == S("frm紙品撥入撥出") ? 17 : 19;
    this->rec.clear();
    sk::chooseInLookup({});
    this->typeCell(1, 1, QString(maxBytes, QLatin1Char('A')));
    EXPECT_TRUE(this->rec.empty()) << this->rec.lastText().toStdString();
    EXPECT_FALSE(this->grid()->isEditing());
    const int chinese = maxBytes / 2 + 1;
    this->rec.clear();
    this->imeCell(2, 1, QString(chinese, QChar(0x7D19)));
    EXPECT_EQ(this->rec.lastText(), QStringLiteral("最多只可輸入%1個字元!").arg(maxBytes));
    EXPECT_EQ(this->rec.lastTitle(), S("訊息"));
    EXPECT_EQ(this->rec.last().icon, msg::Icon::Warning);
    ASSERT_TRUE(this->grid()->isEditing());
    EXPECT_EQ(this->grid()->editor()->text(), QString(chinese - 1, QChar(0x7D19)));
    this->grid()->cancelEdit();
    EXPECT_EQ(this->grid()->lineCount(), 0);
}

// A key typed into a filled product code goes on after the code: the amended text is looked up.
// F9 on a keyed line searches the product lookup with the line's code; the product chosen replaces
// the line's product columns, its quantity and time staying, and the cell moves on to the name. Left
// with Esc the line stays as it was. Each F9 opens the lookup once.
TYPED_TEST(StockLineStampTest, F9OnAFilledLinePicksAnotherProductAndEscKeepsIt)
{
    this->open();
    const bool transfer = this->form->objectName() == S("frm紙品撥入撥出");
    const int quantity = this->grid()->colOf(transfer ? S("令") : S("數量"));
    // A product the line's code finds in the lookup, priced by the pound.
    this->c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 長, 寬, 基重) VALUES ('P01B', '道林紙特', '磅', 25, 35, 100)"));
    this->typeCell(1, 1, S("P01"));
    this->typeCell(1, quantity, S("3"));
    this->grid()->setTextRC(1, this->grid()->colOf(S("時間")), S("00:00:01"));
    auto line = [&] {
        QStringList out;
        for (int c = 1; c <= this->grid()->cols(); ++c) out << this->grid()->textRC(1, c);
        return out;
    };
    const QStringList before = line();
    test::LookupOpenings seen;
    auto f9 = [&](const QString& code) {
        test::pickInList(seen, code);
        this->goTo(1, 1);
        QTest::keyClick(this->grid(), Qt::Key_F9);
        ui::settle();
    };
    f9(S("P01B"));
    EXPECT_EQ(seen.keys, QStringList({S("P01")}));
    EXPECT_EQ(this->text(1, "紙品代號"), S("P01B"));
    EXPECT_EQ(this->text(1, "紙品名稱"), S("道林紙特"));
    // The adjustments count a pound-priced product in reams; the transfer shows the unit as stored.
    EXPECT_EQ(this->text(1, "單位"), transfer ? S("磅") : S("令"));
    if (!transfer) {
        EXPECT_EQ(QStringList({this->text(1, "長"), this->text(1, "寬"), this->text(1, "基重")}), QStringList({S("25"), S("35"), S("100")}));
    }
    EXPECT_EQ(this->grid()->textRC(1, quantity), S("3"));
    EXPECT_EQ(this->text(1, "時間"), S("00:00:01"));
    EXPECT_EQ(this->grid()->lineCount(), 1);
    EXPECT_EQ(this->grid()->activeCol(), 2);
    const QStringList picked = line();
    EXPECT_NE(picked, before);
    f9({});
    EXPECT_EQ(seen.keys, QStringList({S("P01"), S("P01B")}));
    EXPECT_EQ(line(), picked);
    EXPECT_EQ(this->grid()->lineCount(), 1);
}

// Where the cursor stands once a line's entry ends, column by column: the key that ended it moves
// it on (a cut entry as well), the columns that take no typing let Enter through, and the hidden
// columns are passed over to the next line.
TYPED_TEST(StockLineStampTest, TheKeyEndingAnEntryMovesTheCursorOn)
{
    this->open();
    const bool transfer = this->form->objectName() == S("frm紙品撥入撥出");
    SheetGrid* g = this->grid();
    const int quantity = g->colOf(transfer ? S("張 . .") : S("數量"));
    const int lastShown = transfer ? g->colOf(S("撥入倉別")) : g->colOf(S("單位"));
    this->typeCell(1, 1, S("P01"));
    EXPECT_EQ(std::pair(g->activeRow(), g->activeCol()), std::pair(1, 2)) << "a code found: on to the name";
    sk::chooseInLookup(S("P04"));
    this->typeCell(2, 1, S("P0"));
    EXPECT_EQ(this->text(2, "紙品代號"), S("P04"));
    EXPECT_EQ(std::pair(g->activeRow(), g->activeCol()), std::pair(2, 2)) << "a code chosen in the lookup";
    lw::expectCursorMoves(this->rec, g, [g] { ui::focus(g); },
                          {
                              {1, quantity, "5", Qt::Key_Return, 1, quantity + 1, ""},
                              {1, quantity, "12345678901", Qt::Key_Return, 1, quantity + 1, "最多只可輸入10個字!"},
                              {1, quantity, "7", Qt::Key_Down, 2, quantity, ""},
                              {1, 2, "", Qt::Key_Return, 1, 3, ""},
                              {1, lastShown, "", Qt::Key_Return, 2, 1, ""},
                              {2, lastShown, "", Qt::Key_Tab, 3, 1, ""},
                          });
    EXPECT_EQ(g->lineCount(), 2);
}

TYPED_TEST(StockLineStampTest, TypingIntoAFilledCodeAmendsIt)
{
    this->open();
    this->typeCell(1, 1, S("P01"));
    QString shownKey;
    sk::chooseInLookup({}, &shownKey);
    this->typeCell(1, 1, S("9"));
    EXPECT_EQ(shownKey, S("P019"));
    this->grid()->cancelEdit();
    EXPECT_EQ(this->text(1, "紙品代號"), S("P01"));
    // Typed on and resolved: the amended code's product.
    this->c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位) VALUES ('P01B', '道林紙特', '令')"));
    this->typeCell(1, 1, S("b"));
    EXPECT_EQ(this->text(1, "紙品代號"), S("P01B"));
    EXPECT_EQ(this->text(1, "紙品名稱"), S("道林紙特"));
}

} // namespace

namespace {

TEST_F(StockInWindowTest, AStepFromADocumentRemovedElsewhereStartsFromTheEnd)
{
    expectStepsFromARemovedDocumentStartFromTheEnd(
        AdjustmentDocument(AdjustmentKind::In), [] { return sk::adjustment(AdjustmentKind::In, {{S("P01"), 1}}); }, "txt入庫單號");
}

TEST_F(StockOutWindowTest, AStepFromADocumentRemovedElsewhereStartsFromTheEnd)
{
    expectStepsFromARemovedDocumentStartFromTheEnd(
        AdjustmentDocument(AdjustmentKind::Out), [] { return sk::adjustment(AdjustmentKind::Out, {{S("P01"), 1}}); }, "txt出庫單號");
}

} // namespace

namespace {

// A converted line whose quantity has more decimals than a typed one is refused at the save as
// input to correct, and changes nothing; the quantity retyped, the document saves.
TEST_F(StockInWindowTest, AConvertedQuantityOfFourDecimalsIsRefusedAsInputToCorrect)
{
    storeTwo();
    c().exec(S("UPDATE 入庫明細 SET 數量 = 1.2345 WHERE 紙品代號 = 'P03'"));
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(text(1, "數量"), S("1.2345"));
    expectSaveRefused("第 [ 1 ] 行明細的數量輸入錯誤!", "警告");
    typeCell(1, 6, S("1.2345"));
    EXPECT_EQ(text(1, "數量"), S("1.235"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
}

} // namespace
