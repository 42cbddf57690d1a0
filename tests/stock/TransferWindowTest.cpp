// The warehouse transfer window driven as a clerk drives it: reams and sheets into the line's ream
// count, warehouses from the list over the cell, the checks of the lines, stock moved between the
// line's warehouses, the search page and the listing.
#include "ReportCapture.h"
#include "StockFormTest.h"
#include "common/ResultGrid.h"
#include "stock/frm紙品撥入撥出.h"
#include <QPushButton>

namespace {

class TransferWindowTest : public StockFormTest<frm紙品撥入撥出> {
protected:
    // Picks `warehouse` from the list shown over the cell, as a click on it does.
    void pick(int row, const char* heading, const char* warehouse)
    {
        goTo(row, grid()->colOf(S(heading)));
        const int id = grid()->protocolDropDownId();
        ASSERT_TRUE(id && grid()->dropDownVisible(id)) << heading;
        const int index = grid()->dropDownItems(id).lastIndexOf(S(warehouse));
        ASSERT_GE(index, 0) << warehouse;
        grid()->dropDownPick(id, index);
        ui::settle();
    }
};

TEST_F(TransferWindowTest, LinesMoveTheirReamCountBetweenTheirWarehouses)
{
    open();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(number("txt日期"), S("1131205"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期"));

    typeCell(1, 1, S("P01"));   // counted in reams
    typeCell(1, 3, S("007"));
    typeCell(1, 4, S("250"));
    pick(1, "撥出倉別", "A");
    pick(1, "撥入倉別", "B");
    EXPECT_EQ(text(1, "令"), S("7"));
    EXPECT_EQ(text(1, "張 . ."), S("250.000"));
    EXPECT_EQ(text(1, "令數"), S("7.5"));
    EXPECT_EQ(text(1, "單位"), S("令"));

    typeCell(2, 1, S("P03"));   // counted in sheets: no reams can be typed
    typeCell(2, 3, S("9"));
    typeCell(2, 4, S("1000"));
    pick(2, "撥出倉別", "C");
    pick(2, "撥入倉別", "A");
    EXPECT_EQ(text(2, "令"), S(""));
    EXPECT_EQ(text(2, "令數"), S("1000"));

    typeCell(3, 1, S("P02"));   // by the pound: reams and sheets, the unit stays 磅
    typeCell(3, 4, S("1"));
    pick(3, "撥出倉別", "B");
    pick(3, "撥入倉別", "B");
    EXPECT_EQ(text(3, "單位"), S("磅"));
    EXPECT_EQ(text(3, "令數"), S("0.002"));
    // Delete in 令 empties it and the ream count follows.
    typeCell(3, 3, S("2"));
    EXPECT_EQ(text(3, "令數"), S("2.002"));
    goTo(3, 3);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(text(3, "令數"), S("0.002"));

    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(number("txt單號"), S("113120001"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("-7.5"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("B")), S("7.5"));
    EXPECT_EQ(st::balance(c(), S("P03"), S("C")), S("-1000"));
    EXPECT_EQ(st::balance(c(), S("P03"), S("A")), S("1000"));
    EXPECT_EQ(st::balance(c(), S("P02"), S("B")), S("0"));
    EXPECT_DOUBLE_EQ(st::total(c(), S("P01")), 0);
    EXPECT_EQ(c().scalar(S("SELECT 張 FROM 紙品撥入撥出明細 WHERE 序 = 1")).toDouble(), 250);

    // An edit: the first line goes to C now, and with more reams.
    pick(1, "撥入倉別", "C");
    typeCell(1, 3, S("8"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("-8.5"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("B")), S("0"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("C")), S("8.5"));
    EXPECT_EQ(test::StockMatchesMovements(c(), sk::documentMovementsSql()), S(""));
}

// A typed number is used trimmed and an empty date is stored empty; a negative ream count moves the
// stock the other way; a number in use is refused under 儲存錯誤 for a new transfer and under 更新錯誤
// for a renumbered one, changing nothing.
TEST_F(TransferWindowTest, TypedNumbersEmptyDatesNegativeQuantitiesAndNumbersInUse)
{
    const QString stored = SaveDocument(c(), TransferDocument(), sk::transfer({{S("P01"), S("A"), S("B"), 2}}));
    open();
    ui::retype(edit("txt日期"), {});
    ui::retype(edit("txt單號"), S(" T1 "));
    typeCell(1, 1, S("P01"));
    typeCell(1, 3, S("-3"));
    pick(1, "撥出倉別", "A");
    pick(1, "撥入倉別", "C");
    EXPECT_EQ(text(1, "令數"), S("-3"));
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!")) << rec.texts().join(S("|")).toStdString();
    EXPECT_EQ(number("txt單號"), S("T1"));
    EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 紙品撥入撥出資料 WHERE 單號 = 'T1'")).toString(), QString());
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("1"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("C")), S("-3"));

    key(Qt::Key_F1);
    ui::retype(edit("txt單號"), stored);
    typeCell(1, 1, S("P01"));
    typeCell(1, 3, S("1"));
    pick(1, "撥出倉別", "A");
    pick(1, "撥入倉別", "B");
    QString before = test::DumpDatabase(c());
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("單號重複!")});
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(test::DumpDatabase(c()), before);

    ui::click(tool("edit"));
    ASSERT_EQ(number("txt單號"), S("T1"));
    ui::click(edit("txt單號"));
    ui::retype(edit("txt單號"), stored);
    before = test::DumpDatabase(c());
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// Opening offers only 儲存 among the record keys, the number box empty and editable; once the number
// of a shown transfer is unlocked further presses ask nothing until another transfer is shown.
TEST_F(TransferWindowTest, OnlySaveOpensAndTheNumberIsAskedForOncePerTransfer)
{
    SaveDocument(c(), TransferDocument(), sk::transfer({{S("P01"), S("A"), S("B"), 1}}));
    SaveDocument(c(), TransferDocument(), sk::transfer({{S("P02"), S("A"), S("B"), 1}}));
    open();
    EXPECT_TRUE(number("txt單號").isEmpty());
    EXPECT_FALSE(edit("txt單號")->isReadOnly());
    for (const char* k : {"reload", "del", "first", "previous", "next", "last"}) EXPECT_FALSE(rf()->isToolKeyEnabled(S(k))) << k;
    EXPECT_TRUE(rf()->isToolKeyEnabled(S("save")));
    rec.clear();
    ui::click(edit("txt單號"));
    EXPECT_TRUE(rec.empty()) << "no question in add mode";

    ui::click(tool("edit"));
    rec.clear();
    ui::click(edit("txt單號"));
    ui::click(edit("txt單號"));
    ui::click(edit("txt單號"));
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改單號?")});
    ui::click(tool("previous"));
    rec.clear();
    ui::click(edit("txt單號"));
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改單號?")}) << "asked again for the transfer shown now";
}

// 令 takes nothing before the product is chosen; Delete in the name does nothing, in the code it empties
// code, name and unit and leaves 令, 張 and the warehouses; 令數 follows the line's unit at once.
TEST_F(TransferWindowTest, ReamsWaitForTheProductAndAChangedProductKeepsItsReamCount)
{
    open();
    typeCell(1, 3, S("5"));
    EXPECT_EQ(text(1, "令"), QString());
    typeCell(1, 1, S("P01"));
    typeCell(1, 3, S("2"));
    typeCell(1, 4, S("250"));
    ASSERT_EQ(text(1, "令數"), S("2.5"));
    pick(1, "撥出倉別", "A");
    pick(1, "撥入倉別", "B");
    goTo(1, 2);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(text(1, "紙品名稱"), S("道林紙")) << "Delete does nothing in the name";
    goTo(1, 1);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_TRUE(text(1, "紙品代號").isEmpty());
    EXPECT_TRUE(text(1, "紙品名稱").isEmpty());
    EXPECT_TRUE(text(1, "單位").isEmpty());
    EXPECT_EQ(text(1, "令"), S("2"));
    EXPECT_EQ(text(1, "張 . ."), S("250.000"));
    EXPECT_EQ(text(1, "撥出倉別"), S("A"));
    EXPECT_EQ(text(1, "撥入倉別"), S("B"));
    EXPECT_EQ(text(1, "令數"), S("250")) << "in step with a line without a unit: its sheets";
    typeCell(1, 1, S("P03"));
    EXPECT_EQ(text(1, "單位"), S("張"));
    EXPECT_EQ(text(1, "令數"), S("250"));
    typeCell(1, 4, S("300"));
    EXPECT_EQ(text(1, "令數"), S("300"));
}

TEST_F(TransferWindowTest, TheLinesAreCheckedFromTheTop)
{
    open();
    typeCell(1, 1, S("P01"));
    typeCell(1, 3, S("1"));
    pick(1, "撥出倉別", "A");
    typeCell(2, 1, S("P01"));
    pick(2, "撥出倉別", "A");
    pick(2, "撥入倉別", "B");
    const QString before = test::DumpDatabase(c());
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("第 [ 1 ] 行明細的撥出倉別或撥入倉別不能為空!"));
    EXPECT_EQ(rec.lastTitle(), S("揭示"));
    pick(1, "撥入倉別", "B");
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("第 [ 2 ] 行明細的數量不能為零!"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
}

TEST_F(TransferWindowTest, SearchAndListing)
{
    SaveDocument(c(), TransferDocument(), sk::transfer({{S("P01"), S("A"), S("B"), 2}, {S("P02"), S("A"), S("C"), 1.5}}));
    SaveDocument(c(), TransferDocument(), sk::transfer({{S("P02"), S("B"), S("C"), 1}}));
    open();
    key(Qt::Key_F2);
    ResultGrid* list = rf()->queryGrid();
    ASSERT_EQ(list->dataRows(), 3);
    EXPECT_EQ(list->textMatrix(1, 0), S("113120002"));
    EXPECT_EQ(list->heading(9), S("H單號"));
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(rf()->queryOptionButton(4));
    ui::type(rf()->queryText(), S("c"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_EQ(list->dataRows(), 2) << "lines entering C";
    ui::click(ui::find<QPushButton>(form, S("scmd看此資料")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(number("txt單號"), S("113120002"));

    key(Qt::Key_F4);
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.name, S("rpt紙品撥入撥出明細表"));
    // The number and the target on a transfer's first line only.
    EXPECT_EQ(doc.texts(S("txt單號")), QStringList({S("113120001"), S("113120002")}));
    EXPECT_EQ(doc.texts(S("txt撥入倉別")), QStringList({S("B"), S("C")}));
    EXPECT_EQ(doc.texts(S("txt撥出倉別")), QStringList({S("A"), S("A"), S("B")}));
    EXPECT_EQ(doc.texts(S("txt令")), QStringList({S("2"), S("1.5"), S("1")}));
    EXPECT_EQ(doc.texts(S("txt筆數")), QStringList({S("3")}));

    // Nothing typed asks nothing of the column: a line without the value is listed; a transfer
    // without lines only under the number.
    c().exec(S("INSERT INTO 紙品撥入撥出資料 (單號, 日期) SELECT '113120009', 日期 FROM 紙品撥入撥出資料 WHERE 單號 = '113120001'"));
    c().exec(S("UPDATE 紙品撥入撥出明細 SET 紙品名稱 = NULL, 撥出倉別 = NULL WHERE 單號 = '113120002'"));
    key(Qt::Key_F2);
    for (const auto& [option, rows] : {std::pair{0, 4}, std::pair{1, 3}, std::pair{3, 3}}) {
        ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
        ui::click(rf()->queryOptionButton(option));
        rf()->queryText()->setText(QString());
        ui::click(ui::find<QPushButton>(form, S("scmd確定")));
        EXPECT_EQ(list->dataRows(), rows) << option;
    }
}

// The search page's first result: the range from the first of the month 60 days back to the end
// of this month, highest number first, lines in their order, a transfer without lines as one row;
// the status bar counts rows. Its row position and conditions come back after a row was opened, the
// defaults after add mode; an option resets the boxes even when cancelled; nothing found opens nothing.
TEST_F(TransferWindowTest, TheSearchPagesConditionsAndRows)
{
    SaveDocument(c(), TransferDocument(), sk::transfer({{S("P01"), S("A"), S("B"), 2}, {S("P02"), S("A"), S("C"), 1.5}}));
    SaveDocument(c(), TransferDocument(), sk::transfer({{S("P02"), S("B"), S("C"), 1}}));
    for (const char* date : {"1131001", "1130930"}) {
        DocumentModel d = sk::transfer({{S("P03"), S("C"), S("A"), 3}});
        d.header[S("日期")] = S(date);
        SaveDocument(c(), TransferDocument(), d);
    }
    c().exec(S("INSERT INTO 紙品撥入撥出資料 (單號, 日期) VALUES ('113120009', '1131101')"));
    open();
    key(Qt::Key_F2);
    ResultGrid* list = rf()->queryGrid();
    QLineEdit* from = edit("txt查詢內容(1)");
    QLineEdit* to = edit("txt查詢內容(2)");
    EXPECT_EQ(from->text(), S("1131001"));
    EXPECT_EQ(to->text(), S("1131231"));
    EXPECT_EQ(listedKeys(), (QStringList{S("113120009"), S("113120003"), S("113120002"), S("113120001"), S("113120001")}));
    EXPECT_EQ(list->textMatrix(1, 2), S(""));
    EXPECT_EQ(list->textMatrix(4, 2), S("P01"));
    EXPECT_EQ(list->textMatrix(5, 2), S("P02"));
    EXPECT_EQ(rf()->panelText(2), S("5"));

    // Opened from row 4 and back: the same conditions, row 4 again; the last row once the list is shorter.
    QPushButton* view = ui::find<QPushButton>(form, S("scmd看此資料"));
    list->setRow(4);
    ui::click(view);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(number("txt單號"), S("113120001"));
    ui::click(tool("search"));
    EXPECT_EQ(list->row(), 4);
    list->setRow(5);
    ui::click(view);
    c().exec(S("DELETE FROM 紙品撥入撥出資料 WHERE 單號 = '113120009'"));
    ui::click(tool("search"));
    EXPECT_EQ(list->dataRows(), 4);
    EXPECT_EQ(list->row(), 4);

    // Other conditions searched, then add mode: the defaults again.
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(rf()->queryOptionButton(2));
    ui::type(rf()->queryText(), S("p0"));
    ui::retype(from, S("1131201"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_EQ(list->dataRows(), 3);
    key(Qt::Key_F1);
    key(Qt::Key_F2);
    EXPECT_EQ(rf()->queryOption(), 0);
    EXPECT_EQ(rf()->queryText()->text(), S(""));
    EXPECT_EQ(from->text(), S("1131001"));
    EXPECT_EQ(list->dataRows(), 4);

    // Another option empties the condition and resets the dates, kept when cancelled.
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::type(rf()->queryText(), S("1131"));
    ui::retype(from, S("1131202"));
    ui::retype(to, S("1131203"));
    ui::click(rf()->queryOptionButton(3));
    EXPECT_EQ(rf()->queryText()->text(), S(""));
    EXPECT_EQ(from->text(), S("1131001"));
    EXPECT_EQ(to->text(), S("1131231"));
    ui::click(ui::find<QPushButton>(form, S("scmd取消")));
    EXPECT_EQ(from->text(), S("1131001"));
    EXPECT_EQ(list->dataRows(), 4) << "no search ran";

    // Letters turn upper case under every option; dates take digits and "-", six digits padded.
    for (int option = 0; option < 5; ++option) {
        ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
        ui::click(rf()->queryOptionButton(option));
        ui::type(rf()->queryText(), S("ab"));
        EXPECT_EQ(rf()->queryText()->text(), S("AB")) << option;
        ui::click(ui::find<QPushButton>(form, S("scmd取消")));
    }
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::retype(from, S("9a9-1.201"));
    EXPECT_EQ(from->text(), S("99-1201"));
    ui::retype(from, S("991201"));
    ui::focus(to);
    EXPECT_EQ(from->text(), S("0991201"));

    // Nothing found: 0, only the header, nothing to open.
    ui::retype(rf()->queryText(), S("ZZZ"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_EQ(list->dataRows(), 0);
    EXPECT_EQ(rf()->panelText(2), S("0"));
    EXPECT_FALSE(view->isEnabled());
    ui::key(list, Qt::Key_Return);
    ui::click(list->viewport(), Qt::RightButton, QPoint(20, 30));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
}

} // namespace

namespace {

TEST_F(TransferWindowTest, TheWarehouseListOffersTheCellsTextFirstAndAPickWritesNoTime)
{
    open();
    goTo(1, grid()->colOf(S("撥出倉別")));
    int id = grid()->protocolDropDownId();
    ASSERT_TRUE(id && grid()->dropDownVisible(id));
    EXPECT_EQ(grid()->dropDownItems(id), QStringList({S(""), S("A"), S("B"), S("C")}));
    pick(1, "撥出倉別", "B");
    EXPECT_EQ(text(1, "撥出倉別"), S("B"));
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_TRUE(text(1, "時間").isEmpty()) << "a pick is no typed edit";
    goTo(1, grid()->colOf(S("紙品代號")));
    goTo(1, grid()->colOf(S("撥出倉別")));
    id = grid()->protocolDropDownId();
    EXPECT_EQ(grid()->dropDownItems(id), QStringList({S("B"), S("A"), S("B"), S("C")}));
    // Nothing can be typed over the list.
    QTest::keyClicks(QApplication::focusWidget(), S("Z"));
    ui::settle();
    EXPECT_EQ(text(1, "撥出倉別"), S("B"));
}

// 輔助(F9) is enabled in the product column; the warehouse columns leave it as it was, and the
// other columns disable it.
TEST_F(TransferWindowTest, TheWarehouseColumnsKeepTheLookupButtonAsItWas)
{
    open();
    typeCell(1, 1, S("P01"));
    auto* lookup = ui::find<QPushButton>(form, S("cmd輔助"));
    const struct {
        const char* heading;
        bool enabled;
    } moves[] = {{"紙品代號", true}, {"撥出倉別", true}, {"撥入倉別", true}, {"令", false}, {"撥出倉別", false}, {"紙品代號", true}};
    for (const auto& m : moves) {
        goTo(1, grid()->colOf(S(m.heading)));
        EXPECT_EQ(lookup->isEnabled(), m.enabled) << m.heading;
    }
}

TEST_F(TransferWindowTest, EditBrowseRenumberAndDeleteGiveTheStockBack)
{
    open();
    ui::click(tool("edit"));
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_FALSE(rf()->isToolKeyEnabled(S("del")));
    rec.clear();
    key(Qt::Key_F3);
    key(Qt::Key_F8);
    EXPECT_TRUE(rec.empty()) << "nothing to delete or save";

    SetTodayFunction([] { return QDate(2024, 11, 20); });
    SaveDocument(c(), TransferDocument(), sk::transfer({{S("P01"), S("A"), S("B"), 2}, {S("P03"), S("A"), S("C"), 100}}));
    SetTodayFunction([] { return QDate(2024, 12, 5); });
    SaveDocument(c(), TransferDocument(), sk::transfer({{S("P02"), S("B"), S("C"), 1}}));
    ui::click(tool("edit"));
    ASSERT_EQ(number("txt單號"), S("113120001"));
    ui::click(tool("previous"));
    ASSERT_EQ(number("txt單號"), S("113110001"));
    EXPECT_EQ(text(2, "撥入倉別"), S("C"));
    EXPECT_EQ(grid()->lineCount(), 2);
    rec.clear();
    ui::click(tool("previous"));
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在第一筆!"));
    EXPECT_EQ(number("txt單號"), S("113110001"));

    rec.clear();
    ui::click(edit("txt單號"));
    EXPECT_EQ(rec.lastText(), S("確定修改單號?"));
    EXPECT_EQ(rec.lastTitle(), S("詢問"));
    ui::retype(edit("txt單號"), S("113110005"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(number("txt單號"), S("113110005"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品撥入撥出明細 WHERE 單號 = '113110005'")).toInt(), 2);
    EXPECT_EQ(st::balance(c(), S("P01"), S("B")), S("2"));

    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("資料刪除完畢!"));
    EXPECT_EQ(number("txt單號"), S("113120001")) << "the highest number left";
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("0"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("B")), S("0"));
    EXPECT_EQ(st::balance(c(), S("P03"), S("C")), S("0"));
    EXPECT_EQ(st::balance(c(), S("P02"), S("C")), S("1"));
    EXPECT_EQ(test::StockMatchesMovements(c(), sk::documentMovementsSql()), S(""));
}

// A line taken off a shown transfer comes back with 還原, and saving the transfer as reloaded moves
// no stock.
TEST_F(TransferWindowTest, AReloadBringsBackALineTakenOffAndItsSaveMovesNothing)
{
    SaveDocument(c(), TransferDocument(), sk::transfer({{S("P01"), S("A"), S("B"), 2}, {S("P03"), S("A"), S("C"), 100}}));
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(grid()->lineCount(), 2);
    goTo(1, 1);
    ui::click(ui::find<QPushButton>(form, S("cmd刪除")));
    ASSERT_EQ(grid()->lineCount(), 1);
    rec.clear();
    ui::click(tool("reload"));
    EXPECT_EQ(rec.texts(), QStringList{S("確定要還原此筆資料?")});
    EXPECT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(text(1, "撥入倉別"), S("B"));
    EXPECT_EQ(text(2, "撥入倉別"), S("C"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("資料更新完畢!")}));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品撥入撥出明細")).toInt(), 2);
    EXPECT_EQ(st::balance(c(), S("P01"), S("B")), S("2"));
    EXPECT_EQ(st::balance(c(), S("P03"), S("C")), S("100"));
    EXPECT_EQ(test::StockMatchesMovements(c(), sk::documentMovementsSql()), S(""));
}

TEST_F(TransferWindowTest, AStepFromATransferRemovedElsewhereStartsFromTheEnd)
{
    expectStepsFromARemovedDocumentStartFromTheEnd(
        TransferDocument(), [] { return sk::transfer({{S("P01"), S("A"), S("B"), 1}}); }, "txt單號");
}

} // namespace

namespace {

// A converted line whose ream count has more decimals than the window reckons is refused at the
// save under the title of the other line checks, and changes nothing.
TEST_F(TransferWindowTest, AConvertedReamCountOfFourDecimalsIsRefusedAsTheOtherLineChecksAre)
{
    SaveDocument(c(), TransferDocument(), sk::transfer({{S("P01"), S("A"), S("B"), 1}}));
    c().exec(S("UPDATE 紙品撥入撥出明細 SET 令數 = 1.2345"));
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(text(1, "令數"), S("1.2345"));
    expectSaveRefused("第 [ 1 ] 行明細的數量輸入錯誤!", "揭示");
}

} // namespace
