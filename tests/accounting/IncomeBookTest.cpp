// The income/expense book: months with their lines and totals, the window's grid and its query.
#include "AccountingFixture.h"
#include "FormTest.h"
#include "Invariants.h"
#include "accounting/IncomeBook.h"
#include "accounting/frm收支管理作業.h"
#include "common/core/RuleViolation.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace at;

class IncomeBookTest : public WindowTest {
protected:
    frm收支管理作業* book() { return dynamic_cast<frm收支管理作業*>(form.data()); }
    SheetGrid* grid() { return child<SheetGrid>(S("fml明細")); }
    IncomeBookMonth month(const QString& key, std::vector<IncomeBookLine> lines)
    {
        IncomeBookMonth m;
        m.month = key;
        m.lines = std::move(lines);
        return m;
    }
};

TEST_F(IncomeBookTest, AMonthKeepsItsOwnTotalsAndMovesWithItsLines)
{
    WriteIncomeBookMonth(c(), month(S("11311"), {{S("1131105"), S("甲"), 100, {}, 0, {}}, {S("1131101"), {}, 0, S("乙"), 80, S("電費")},
                                                 {S("1131120"), S("丙"), 250, {}, 0, {}}}));
    std::optional<IncomeBookMonth> m = ReadIncomeBookMonth(c(), S("11311"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->incomeTotal, 350);
    EXPECT_EQ(m->expenseTotal, 80);
    EXPECT_EQ(m->balance, 270);
    ASSERT_EQ(m->lines.size(), 3u);
    EXPECT_EQ(m->lines[0].expenseParty, S("乙"));   // by date
    // A second month starts from nothing.
    WriteIncomeBookMonth(c(), month(S("11312"), {{S("1131201"), {}, 0, S("丁"), 30, {}}}));
    EXPECT_EQ(ReadIncomeBookMonth(c(), S("11312"))->balance, -30);
    // Moved onto an existing month: refused, nothing changes; onto a free one: header and lines go.
    const QString before = dump();
    EXPECT_THROW(WriteIncomeBookMonth(c(), *m, S("11312")), db::Error);
    EXPECT_EQ(dump(), before);
    m->month = S("11310");
    WriteIncomeBookMonth(c(), *m, S("11311"));
    EXPECT_FALSE(ReadIncomeBookMonth(c(), S("11311")));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 收支管理明細 WHERE 年月 = '11310'")).toInt(), 3);
    EXPECT_EQ(c().scalar(S("SELECT MAX(序) FROM 收支管理明細 WHERE 年月 = '11310'")).toInt(), 3);
    // A month deleted meanwhile is not re-created by an edit.
    RemoveIncomeBookMonth(c(), S("11310"));
    EXPECT_THROW(WriteIncomeBookMonth(c(), *m, S("11310")), RuleViolation);
    EXPECT_EQ(count("收支管理明細"), 1);
}

// A line converted without its date comes first, as the embedded engine sorts a missing date, on
// the server too.
TEST_F(IncomeBookTest, ALineWithoutADateComesFirstOnBothEngines)
{
    WriteIncomeBookMonth(c(), month(S("11311"), {{S("1131105"), S("甲"), 100, {}, 0, {}}, {S("1131101"), S("乙"), 20, {}, 0, {}},
                                                 {S("1131120"), S("丙"), 250, {}, 0, {}}}));
    c().exec(S("UPDATE 收支管理明細 SET 日期 = NULL WHERE 年月 = '11311' AND 收入對象 = '丙'"));
    const std::optional<IncomeBookMonth> m = ReadIncomeBookMonth(c(), S("11311"));
    ASSERT_TRUE(m);
    QStringList parties;
    for (const IncomeBookLine& l : m->lines) parties << l.incomeParty;
    EXPECT_EQ(parties, (QStringList{S("丙"), S("乙"), S("甲")}));
}

TEST_F(IncomeBookTest, LinesTypedIntoTheGridGiveTheTotals)
{
    WriteIncomeBookMonth(c(), month(S("11401"), {}));
    open("frm收支管理作業");
    EXPECT_EQ(edit("txt年月")->text(), S("11401"));
    key(Qt::Key_F1);
    EXPECT_EQ(edit("txt年月")->text(), S("11312"));
    // A click on the empty date of the first free row fills in today.
    grid()->setFocus();
    emit grid()->sheetClick(1, 1);
    EXPECT_EQ(grid()->textRC(1, 1), S("1131205"));
    EXPECT_EQ(grid()->lineCount(), 1);
    typeCell(grid(), 1, 3, S("00150"));
    EXPECT_EQ(grid()->textRC(1, 3), S("150"));
    typeCell(grid(), 2, 1, S("991302"));
    EXPECT_EQ(rec.lastText(), S("確認日期輸入錯誤!"));
    EXPECT_EQ(rec.lastTitle(), S("日期輸入錯誤"));
    typeCell(grid(), 2, 1, S("991130"));
    EXPECT_EQ(grid()->textRC(2, 1), S("0991130"));
    typeCell(grid(), 2, 5, S("80"));
    EXPECT_EQ(edit("txt收入合計")->text(), S("150"));
    EXPECT_EQ(edit("txt支出合計")->text(), S("80"));
    EXPECT_EQ(edit("txt餘額")->text(), S("70"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(edit("txt年月")->text(), S("11401"));   // the highest month of the book
    const std::optional<IncomeBookMonth> m = ReadIncomeBookMonth(c(), S("11312"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->balance, 70);
    EXPECT_EQ(m->lines.size(), 2u);

    // The same month again: refused.
    key(Qt::Key_F1);
    const QString before = dump();
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("年月重複!"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(dump(), before);

    // F4 does nothing; Esc asks before closing.
    rec.clear();
    key(Qt::Key_F4);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    rec.answer(msg::Answer::No);
    key(Qt::Key_Escape);
    EXPECT_EQ(rec.lastText(), S("確定離開收支管理作業嗎？"));
    EXPECT_TRUE(form);
}

// Totals longer than the ten characters a total box takes are shown whole, as they are stored: an
// expense of 1,234,667.89 against an income of 100 is a balance of -1234567.89, not -1234567.8.
TEST_F(IncomeBookTest, TotalsLongerThanTheirBoxesLimitAreShownWhole)
{
    WriteIncomeBookMonth(c(), month(S("11311"), {{S("1131105"), S("甲"), 100, {}, 0, {}},
                                                 {S("1131106"), {}, 0, S("乙"), 1234667.89, {}},
                                                 {S("1131107"), S("丙"), 98765432.1, {}, 0, {}}}));
    open("frm收支管理作業");
    ASSERT_EQ(edit("txt年月")->text(), S("11311"));
    EXPECT_EQ(edit("txt收入合計")->text(), S("98765532.1"));
    EXPECT_EQ(edit("txt支出合計")->text(), S("1234667.89"));
    EXPECT_EQ(edit("txt餘額")->text(), S("97530864.21"));
    // Typed again, the totals follow the lines whole too.
    typeCell(grid(), 3, 3, S("0"));
    EXPECT_EQ(edit("txt收入合計")->text(), S("100"));
    EXPECT_EQ(edit("txt餘額")->text(), S("-1234567.89"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!")) << rec.texts().join('|').toStdString();
    EXPECT_DOUBLE_EQ(ReadIncomeBookMonth(c(), S("11311"))->balance, -1234567.89);
    EXPECT_EQ(edit("txt餘額")->text(), S("-1234567.89"));
}

// The close box and Esc ask before the window goes, under the program's title; Esc answered Yes
// asks once; the toolbar's exit asks nothing.
TEST_F(IncomeBookTest, EscAndTheCloseBoxAskUnderTheProgramsTitleAndExitClosesAtOnce)
{
    open("frm收支管理作業");
    test::ExpectEachWayOutAsks(rec, form, {{"close box", [&] { form->close(); }}, {"Esc", [&] { key(Qt::Key_Escape); }}},
                               S("確定離開收支管理作業嗎？"));
    rec.clear();
    key(Qt::Key_Escape);
    ui::settle();
    EXPECT_TRUE(!form || !form->isVisible());
    EXPECT_EQ(rec.texts(), QStringList{S("確定離開收支管理作業嗎？")});

    open("frm收支管理作業");
    rec.clear();
    tool("exit")->click();
    ui::settle();
    EXPECT_TRUE(!form || !form->isVisible());
    EXPECT_TRUE(rec.all().empty()) << rec.texts().join(S("|")).toStdString();
}

// The month box takes digits however they come: a pasted text passes its filter as typed keys do
// (a cell copied from a sheet brings its line end along); one it refuses leaves the box as it was.
TEST_F(IncomeBookTest, AMonthPastedIntoTheMonthBoxPassesItsFilter)
{
    open("frm收支管理作業");
    key(Qt::Key_F1);
    QLineEdit* box = edit("txt年月");
    const QString proposed = box->text();
    for (const auto& [pasted, shown] : {std::pair{S("紙紙紙紙紙"), proposed}, std::pair{S("11402\r\n"), S("11402")}}) {
        ui::focus(box);
        box->selectAll();
        QApplication::clipboard()->setText(pasted);
        ui::key(box, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(box->text(), shown);
    }
    box->clear();
    QApplication::clipboard()->setText(S("紙紙紙紙紙"));
    ui::key(box, Qt::Key_Insert, Qt::ShiftModifier);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("「年月」欄位不可為空白!")});
    EXPECT_EQ(count("收支管理資料"), 0);
}

// A month that is none (its month part outside 01-12, or not five digits) is refused as impossible
// dates are, before anything is asked or written: the message, then the box selected for the next
// entry. A month without lines is a month of the book, saved with totals of 0.
TEST_F(IncomeBookTest, AnImpossibleMonthIsRefusedAndAMonthWithoutLinesSaved)
{
    open("frm收支管理作業");
    QLineEdit* box = edit("txt年月");
    for (const QString& typed : {S("1"), S("99999"), S("11313"), S("11300"), S("-1234"), S("113")}) {
        SCOPED_TRACE(typed.toStdString());
        key(Qt::Key_F1);
        ui::retype(box, typed);
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList{S("「年月」日期輸入錯誤!")});
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(count("收支管理資料"), 0);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), box->text());
    }
    EXPECT_THROW(WriteIncomeBookMonth(c(), month(S("11313"), {})), RuleViolation);
    key(Qt::Key_F1);
    ui::retype(box, S("11312"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const std::optional<IncomeBookMonth> saved = ReadIncomeBookMonth(c(), S("11312"));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->lines.empty());
    EXPECT_EQ(saved->incomeTotal, 0);
    EXPECT_EQ(saved->balance, 0);
    EXPECT_TRUE(test::CheckInvariants(c(), test::AllInvariants()).isEmpty()) << "a month without lines is no half-written document";
}

// A shown month moves through the book by Page Up and Page Down, saying where the ends are; its
// month, unlocked by a click, moves onto a free month with its lines and is refused onto one taken.
TEST_F(IncomeBookTest, AShownMonthMovesOntoAFreeMonthOnlyAndTheEndsAreSaid)
{
    WriteIncomeBookMonth(c(), month(S("11310"), {{S("1131005"), S("甲"), 100, {}, 0, {}}, {S("1131001"), {}, 0, S("乙"), 80, {}}}));
    WriteIncomeBookMonth(c(), month(S("11312"), {{S("1131205"), S("丙"), 10, {}, 0, {}}}));
    open("frm收支管理作業");
    QLineEdit* box = edit("txt年月");
    ASSERT_EQ(box->text(), S("11312"));
    rec.clear();
    key(Qt::Key_PageDown);
    EXPECT_EQ(rec.texts(), QStringList{S("目前的資料錄位置在最後一筆!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_TRUE(box->isReadOnly());
    key(Qt::Key_PageUp);
    ASSERT_EQ(box->text(), S("11310"));
    EXPECT_EQ(grid()->lineCount(), 2);
    rec.clear();
    key(Qt::Key_PageUp);
    EXPECT_EQ(rec.texts(), QStringList{S("目前的資料錄位置在第一筆!")});
    EXPECT_EQ(box->text(), S("11310"));

    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(box);
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改年月?")});
    EXPECT_EQ(rec.lastTitle(), S("詢問"));
    ASSERT_FALSE(box->isReadOnly());
    EXPECT_TRUE(box->hasFocus());
    ui::retype(box, S("11312"));
    const QString before = dump();
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("年月重複!")}));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);

    ui::retype(box, S("11311"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    EXPECT_EQ(box->text(), S("11311"));
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(grid()->lineCount(), 2);
    EXPECT_FALSE(ReadIncomeBookMonth(c(), S("11310")));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 收支管理明細 WHERE 年月 = '11311'")).toInt(), 2);
    EXPECT_EQ(count("收支管理明細"), 3);
}

TEST_F(IncomeBookTest, DeletingTheOnlyMonthLeavesTheEmptyBook)
{
    WriteIncomeBookMonth(c(), month(S("11311"), {{S("1131105"), S("甲"), 100, {}, 0, {}}}));
    open("frm收支管理作業");
    ASSERT_EQ(edit("txt年月")->text(), S("11311"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(count("收支管理資料"), 0);
    EXPECT_EQ(count("收支管理明細"), 0);
    EXPECT_TRUE(edit("txt年月")->isReadOnly());
    EXPECT_EQ(grid()->lineCount(), 0);
    // The totals go with the month: the empty book shows none.
    for (const char* total : {"txt收入合計", "txt支出合計", "txt餘額"}) EXPECT_EQ(edit(total)->text(), QString()) << total;
}

// Each column keeps what fits it: a date is checked before anything is cut, an amount or a name too
// long is cut with its own message; the book has no lookup, so 輔助 stays off in every column.
TEST_F(IncomeBookTest, EachGridColumnCutsOrRefusesAnEntryItsOwnWay)
{
    open("frm收支管理作業");
    key(Qt::Key_F1);
    typeCell(grid(), 1, 1, S("1131201"));
    struct Case {
        int col;
        const char* typed;
        const char* kept;
        const char* message;
    };
    const Case cases[] = {
        {1, "11312011", "1131201", "確認日期輸入錯誤!"},   // eight digits: no date, the cell keeps its own
        {1, "1131202", "1131202", nullptr},
        {1, "11312", "1131202", "確認日期輸入錯誤!"},   // a month is no day of a line: kept out as well
        {3, "12345678901", "1234567890", "最多只可輸入10個字!"},
        {3, "0000000150", "150", nullptr},
        {5, "-123456789012", "-123456789", "最多只可輸入10個字!"},
        {2, "abcdefghijklmnopqrstu", "abcdefghijklmnopqrst", "最多只可輸入20個字!"},
        {4, "abcdefghijklmnopqrst", "abcdefghijklmnopqrst", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        rec.clear();
        typeCell(grid(), 1, k.col, S(k.typed));
        EXPECT_EQ(grid()->textRC(1, k.col), S(k.kept));
        EXPECT_EQ(rec.texts(), k.message ? QStringList{S(k.message)} : QStringList());
    }
    for (int col = 1; col <= 6; ++col) {
        grid()->setActiveCell(1, col);
        EXPECT_FALSE(child<QPushButton>(S("cmd輔助"))->isEnabled()) << col;
    }
}

// A click on the date of a row below the first free one fills nothing; the dates and amounts take
// no letters; a party of eleven Chinese characters keeps ten; the only line deleted leaves none and
// the delete button off.
TEST_F(IncomeBookTest, TheSheetsDatesAmountsPartiesAndTheLastLineDeleted)
{
    open("frm收支管理作業");
    key(Qt::Key_F1);
    emit grid()->sheetClick(3, 1);
    EXPECT_TRUE(grid()->textRC(3, 1).isEmpty());
    EXPECT_EQ(grid()->lineCount(), 0);
    emit grid()->sheetClick(1, 1);
    ASSERT_EQ(grid()->lineCount(), 1);
    for (int col : {1, 3, 5}) {
        SCOPED_TRACE(col);
        const QString before = grid()->textRC(1, col);
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(1, col);
        QTest::keyClicks(grid(), S("ab"));
        ui::settle();
        EXPECT_TRUE(!grid()->isEditing() || grid()->editor()->text().isEmpty());
        grid()->cancelEdit();
        EXPECT_EQ(grid()->textRC(1, col), before);
    }
    grid()->setActiveCell(1, 2);
    ui::settle();
    rec.clear();
    grid()->beginEdit();
    grid()->editor()->setText(QString(11, QChar(0x7532)));
    grid()->endEdit();
    ui::settle();
    EXPECT_EQ(grid()->textRC(1, 2), QString(10, QChar(0x7532)));
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入20個字!")});

    grid()->setActiveCell(1, 1);
    ui::click(child<QPushButton>(S("cmd刪除")));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_FALSE(child<QPushButton>(S("cmd刪除"))->isEnabled());
}

// Typing into a filled party or remark cell goes on after its text, into an amount replaces it; a double
// click opens the cell on its own text, which Enter leaves as it was.
TEST_F(IncomeBookTest, APartyOrRemarkIsExtendedAndReopenedWholeAnAmountRetyped)
{
    open("frm收支管理作業");
    key(Qt::Key_F1);
    typeCell(grid(), 1, 1, S("1131201"));
    const std::pair<int, const char*> cases[] = {{2, "ab"}, {4, "ab"}, {6, "ab"}, {3, "5"}, {5, "5"}};
    for (const auto& [col, typedAgain] : cases) {
        SCOPED_TRACE(col);
        typeCell(grid(), 1, col, col == 3 || col == 5 ? S("150") : S("a"));
        typeCell(grid(), 1, col, col == 3 || col == 5 ? S("5") : S("b"));
        EXPECT_EQ(grid()->textRC(1, col), S(typedAgain));
        ui::doubleClickCell(grid(), grid()->model()->index(0, col - 1));
        ASSERT_NE(grid()->editor(), nullptr);
        EXPECT_EQ(grid()->editor()->text(), S(typedAgain));
        key(Qt::Key_Return);
        EXPECT_EQ(grid()->textRC(1, col), S(typedAgain));
    }
}

TEST_F(IncomeBookTest, ThePrintPageComesWithItsFirstReportAndRangeChosen)
{
    open("frm收支管理作業");
    ui::click(tool("print"));
    ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
    for (const char* group : {"sopt選擇報表", "sopt條件設定"}) {
        SCOPED_TRACE(group);
        auto* first = child<QRadioButton>(S("%1(0)").arg(S(group)));
        EXPECT_TRUE(first->isChecked());
        EXPECT_EQ(first->palette().color(QPalette::WindowText), QColor(Qt::blue));
    }
    EXPECT_EQ(child<QLabel>(S("lbl列印單筆"))->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Its range options change colours and focus only: no option locks a box.
    for (int option : {1, 0, 2}) {
        SCOPED_TRACE(option);
        ui::click(child<QRadioButton>(S("sopt條件設定(%1)").arg(option)));
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(edit(S("txt列印範圍(%1)").arg(i).toUtf8().constData())->isReadOnly()) << i;
    }
    EXPECT_EQ(QApplication::focusWidget(), edit("txt列印範圍(0)"));
}

// The report and range chosen on the print page are there again when the page is entered again,
// with their colours; the boxes take their defaults anew. A new window starts from the first ones.
TEST_F(IncomeBookTest, ThePrintPageKeepsTheChosenReportAndRangeWhileTheWindowIsOpen)
{
    open("frm收支管理作業");
    ui::click(tool("print"));
    for (const char* chosen : {"sopt選擇報表(1)", "sopt條件設定(2)"}) {
        auto* b = child<QRadioButton>(S(chosen));
        ui::click(b, Qt::LeftButton, QPoint(8, b->height() / 2));   // on its circle
        ASSERT_TRUE(b->isChecked()) << chosen;
    }
    edit("txt列印範圍(2)")->setText(S("A1"));
    ui::click(child<QPushButton>(S("ssc回前畫面_列印")));
    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    ui::click(tool("print"));
    ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
    for (const char* chosen : {"sopt選擇報表(1)", "sopt條件設定(2)"}) {
        SCOPED_TRACE(chosen);
        EXPECT_TRUE(child<QRadioButton>(S(chosen))->isChecked());
        EXPECT_EQ(child<QRadioButton>(S(chosen))->palette().color(QPalette::WindowText), QColor(Qt::blue));
    }
    EXPECT_EQ(child<QRadioButton>(S("sopt選擇報表(0)"))->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(child<QLabel>(S("lbl列印單筆"))->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(edit("txt列印範圍(2)")->text(), QString());

    delete form.data();
    open("frm收支管理作業");
    ui::click(tool("print"));
    for (const char* first : {"sopt選擇報表(0)", "sopt條件設定(0)"}) EXPECT_TRUE(child<QRadioButton>(S(first))->isChecked()) << first;
}

TEST_F(IncomeBookTest, TheQueryListsLinesByPartyWithinTheDates)
{
    WriteIncomeBookMonth(c(), month(S("11312"), {{S("1131201"), S("大同"), 100, {}, 0, {}}, {S("1131203"), {}, 0, S("台電"), 40, S("電費")}}));
    WriteIncomeBookMonth(c(), month(S("11311"), {{S("1131110"), S("大同"), 5, {}, 0, {}}}));
    WriteIncomeBookMonth(c(), month(S("11310"), {}));
    // A converted line may name no party and hold no text: nothing typed lists it all the same.
    c().exec(S("UPDATE 收支管理明細 SET 收入對象 = NULL, 支出對象 = NULL, 說明 = NULL WHERE 日期 = '1131203'"));
    open("frm收支管理作業");
    key(Qt::Key_F2);
    ResultGrid* list = child<ResultGrid>(S("MSHFlexGrid1"));
    EXPECT_EQ(list->dataRows(), 3);   // a month without lines never shows
    EXPECT_EQ(list->textMatrix(1, 1), S("1131203"));
    ui::click(child<QPushButton>(S("scmd查詢條件")));
    ui::click(child<QRadioButton>(S("sopt查詢條件(1)")));
    edit("txt查詢內容(0)")->setText(QString());
    ui::click(child<QPushButton>(S("scmd確定")));
    EXPECT_EQ(list->dataRows(), 3);
    EXPECT_EQ(list->textMatrix(1, 1), S("1131203"));
    ui::click(child<QPushButton>(S("scmd查詢條件")));
    ui::click(child<QRadioButton>(S("sopt查詢條件(0)")));
    ui::click(child<QPushButton>(S("scmd查詢條件")));
    edit("txt查詢內容(0)")->setText(S("大同"));
    ui::click(child<QPushButton>(S("scmd確定")));
    ASSERT_EQ(list->dataRows(), 2);
    EXPECT_EQ(list->textMatrix(2, 0), S("11311"));
    list->setRow(2);
    ui::click(child<QPushButton>(S("scmd看此資料")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt年月")->text(), S("11311"));
    key(Qt::Key_F2);
    EXPECT_EQ(edit("txt查詢內容(0)")->text(), S("大同"));
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), S("1131001"));
    EXPECT_EQ(list->row(), 2);
}

// Both ends of the dates are included, the days beside them left out, across a year too; a date typed
// as six digits is read with its leading zero; the party or text is found anywhere in it.
TEST_F(IncomeBookTest, TheQueryDatesIncludeBothEndsAndTheTextIsFoundAnywhere)
{
    WriteIncomeBookMonth(c(), month(S("09912"), {{S("0991231"), S("大同公司"), 1, {}, 0, S("年底")}}));
    WriteIncomeBookMonth(c(), month(S("10001"), {{S("1000101"), {}, 0, S("台電大同"), 2, S("電費")}, {S("1000131"), S("甲"), 3, {}, 0, S("大同電費")}}));
    WriteIncomeBookMonth(c(), month(S("10002"), {{S("1000201"), S("大同"), 4, {}, 0, {}}}));
    open("frm收支管理作業");
    key(Qt::Key_F2);
    ResultGrid* list = child<ResultGrid>(S("MSHFlexGrid1"));
    const struct {
        int option;
        const char *text, *from, *to;
        QStringList dates;
    } cases[] = {
        {0, "", "1000101", "1000131", {S("1000131"), S("1000101")}},
        {0, "大同", "1000101", "1000131", {S("1000101")}},
        {0, "", "991231", "1000201", {S("1000201"), S("1000131"), S("1000101"), S("0991231")}},
        {0, "大同", "0991231", "1000201", {S("1000201"), S("1000101"), S("0991231")}},
        {1, "電費", "1000101", "1000131", {S("1000131"), S("1000101")}},
        {1, "", "1000102", "1000130", {}},
        {1, "底", "", "", {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.option) + " " + k.text + " " + k.from + "～" + k.to);
        ui::click(child<QPushButton>(S("scmd查詢條件")));
        ui::click(child<QRadioButton>(QStringLiteral("sopt查詢條件(%1)").arg(k.option)));
        edit("txt查詢內容(0)")->setText(S(k.text));
        ui::retype(edit("txt查詢內容(1)"), S(k.from));
        ui::key(edit("txt查詢內容(1)"), Qt::Key_Tab);
        ui::retype(edit("txt查詢內容(2)"), S(k.to));
        ui::key(edit("txt查詢內容(2)"), Qt::Key_Tab);
        ui::click(child<QPushButton>(S("scmd確定")));
        QStringList dates;
        for (int r = 1; r <= list->dataRows(); ++r) dates << list->textMatrix(r, 1);
        EXPECT_EQ(dates, k.dates);
    }
}

// A converted line without a date comes first, as the embedded engine sorts a missing date, on
// either engine; lines of one date in their order.
TEST_F(IncomeBookTest, ALineWithoutADateReadsFirst)
{
    WriteIncomeBookMonth(c(), month(S("11311"), {{S("1131105"), S("甲"), 100, {}, 0, {}}, {S("1131105"), S("乙"), 80, {}, 0, {}},
                                                 {S("1131101"), S("丙"), 250, {}, 0, {}}}));
    c().exec(S("UPDATE 收支管理明細 SET 日期 = NULL WHERE 序 = 2"));
    const std::optional<IncomeBookMonth> m = ReadIncomeBookMonth(c(), S("11311"));
    ASSERT_TRUE(m);
    QStringList parties;
    for (const IncomeBookLine& l : m->lines) parties << l.incomeParty;
    EXPECT_EQ(parties, (QStringList{S("乙"), S("丙"), S("甲")}));
}

} // namespace
