#include "common/SheetGrid.h"
#include "common/WideScreen.h"

#include "MessageRecorder.h"
#include "Ui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QDialog>
#include <QImage>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <optional>

namespace {

const QString kRefusal = QStringLiteral("前一列資料尚未輸入!");

// Rows of 片語資料 as a record array [field][record]: 代號, 類別, 內容, 備註.
RecordArray phrases()
{
    return {{"01-001", "03-001", "03-002", "01-002"},
            {"01-計價單位", "03-倉別", "03-倉別", "01-計價單位"},
            {"令", " A倉 ", "B倉", "張"},
            {QVariant(), QVariant(), QVariant(), QVariant()}};
}

// Sends keys where a user's keys go: to the widget that has the focus (the cell editor once open).
void typeText(const QString& text)
{
    for (QChar c : text) {
        QWidget* w = QApplication::focusWidget();
        if (c.unicode() < 0x80) {
            QTest::keyClicks(w, QString(c));
        } else {   // a character without a key of its own, as direct input delivers it
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(QApplication::focusWidget(), &release);
        }
    }
    QApplication::processEvents();
}

// Text committed by an input method (Chinese input).
void commitText(const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(QApplication::focusWidget(), &e);
    QApplication::processEvents();
}

void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, mods);
    QApplication::processEvents();
}

class SheetGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* lay = new QVBoxLayout(&window);
        grid = new SheetGrid({"品名", "倉別", "數量", "單位", "備註"}, 30, &window);
        grid->setObjectName("fml明細");
        cmd刪除 = new QPushButton("刪除", &window);
        cmd輔助 = new QPushButton("輔助", &window);
        lay->addWidget(grid);
        lay->addWidget(cmd刪除);
        lay->addWidget(cmd輔助);
        FmlSetupSheetRows(400, *grid);
        FmlClearSheet(*grid);
        grid->setColKeyFilter(3, 3);
        grid->setLineProtocol(true);
        grid->setDeleteButton(cmd刪除);
        grid->setLookupButton(cmd輔助, {"品名"});
        grid->setColDropDown("倉別", "03-倉別", phrases());
        window.resize(900, 600);
        window.show();
        ui::focus(grid);
    }

    // Types a line's first cell (品名) on the active row and accepts it with Enter.
    void enterLine(int row, const QString& name)
    {
        grid->setActiveCell(row, 1);
        typeText(name);
        press(Qt::Key_Return);
    }

    MessageRecorder rec;
    QWidget window;
    SheetGrid* grid = nullptr;
    QPushButton *cmd刪除 = nullptr, *cmd輔助 = nullptr;
};

// ---- arrays ----------------------------------------------------------------------------------

TEST_F(SheetGridTest, EmptyGridReadsAsOneEmptyElement)
{
    SheetArray arr{{"stale"}};
    FmlReadSheetToArray(*grid, arr);
    ASSERT_EQ(arr.size(), 1u);
    ASSERT_EQ(arr[0].size(), 1u);
    EXPECT_EQ(arr[0][0], "");
    EXPECT_TRUE(grid->lines().empty());   // line count 0 takes no line
}

TEST_F(SheetGridTest, WriteTrimsAndReadsBackRowByColumn)
{
    // Two records of three fields, given as [field][record].
    const RecordArray rec{{" 紙A ", "紙B"}, {"A倉", QVariant()}, {12.5, 3}};
    FmlWriteArrayToSheet(*grid, rec);
    EXPECT_EQ(grid->textRC(1, 1), "紙A");
    EXPECT_EQ(grid->textRC(2, 2), "");
    EXPECT_EQ(grid->textRC(1, 3), "12.5");
    EXPECT_DOUBLE_EQ(grid->numberRC(2, 3), 3);
    EXPECT_EQ(grid->lastDataRow(), 2);

    SheetArray arr;
    FmlReadSheetToArray(*grid, arr);
    ASSERT_EQ(arr.size(), 2u);
    ASSERT_EQ(arr[0].size(), 5u);   // every column of the grid
    EXPECT_EQ(arr[0][0], "紙A");
    EXPECT_EQ(arr[1][0], "紙B");
    EXPECT_EQ(arr[0][1], "A倉");
    EXPECT_EQ(arr[1][2], "3");
    EXPECT_EQ(arr[1][4], "");
}

TEST_F(SheetGridTest, AppendKeepsSpacesOnTheLastRow)
{
    grid->setRows(3);
    FmlAppendArrayToSheet(*grid, RecordArray{{" 支票 "}, {QVariant()}});
    EXPECT_EQ(grid->textRC(3, 1), " 支票 ");
    EXPECT_EQ(grid->textRC(3, 2), "");
}

TEST_F(SheetGridTest, CellsKeepLeadingZerosAndShowTheirPattern)
{
    grid->setTextRC(1, 5, "0991123");
    EXPECT_EQ(grid->textRC(1, 5), "0991123");
    grid->setColFormat(3, "#,##0.000");
    grid->setNumberRC(1, 3, 1234.5);
    EXPECT_EQ(grid->textRC(1, 3), "1234.5");
    EXPECT_EQ(grid->displayTextRC(1, 3), "1,234.500");
    grid->setTextRC(2, 3, "abc");
    EXPECT_EQ(grid->displayTextRC(2, 3), "abc");
    EXPECT_DOUBLE_EQ(grid->numberRC(2, 3), 0);
}

// A stored figure shown through its column's pattern rounds as the program does: its decimal form,
// halves away from zero (the binary value of 2.675 is below the half).
TEST_F(SheetGridTest, HalfWayFiguresShowAsTheProgramRoundsThem)
{
    grid->setColFormat(3, "0.00");
    grid->setColFormat(4, "#,##0.00");
    const struct {
        const char* stored;
        const char* shown;
        const char* grouped;
    } cases[] = {
        {"0.005", "0.01", "0.01"},       {"0.015", "0.02", "0.02"},     {"0.125", "0.13", "0.13"},
        {"0.285", "0.29", "0.29"},       {"1.005", "1.01", "1.01"},     {"2.675", "2.68", "2.68"},
        {"1.115", "1.12", "1.12"},       {"10.235", "10.24", "10.24"},  {"-0.005", "-0.01", "-0.01"},
        {"-2.675", "-2.68", "-2.68"},    {"1234567.885", "1234567.89", "1,234,567.89"},
    };
    for (const auto& k : cases) {
        grid->setTextRC(1, 3, k.stored);
        grid->setTextRC(1, 4, k.stored);
        EXPECT_EQ(grid->displayTextRC(1, 3), k.shown) << k.stored;
        EXPECT_EQ(grid->displayTextRC(1, 4), k.grouped) << k.stored;
        EXPECT_EQ(grid->textRC(1, 3), k.stored) << "the cell keeps what it holds";
    }
    grid->setColFormat(5, "0.0##");
    grid->setTextRC(1, 5, "1.0005");
    EXPECT_EQ(grid->displayTextRC(1, 5), "1.001");
}

TEST_F(SheetGridTest, CodesStayLeftAndAmountsRightAlsoWhileEdited)
{
    grid->setHeadings({"產品代號", "會計科目", "數量", "金額", "備註"});
    grid->setColFormat(4, "#,##0");
    grid->setLineProtocol(false);
    auto shown = [&](int r, int c) {
        return grid->model()->index(r - 1, c - 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    const struct {
        int col;
        const char* text;
        Qt::Alignment align;
    } cases[] = {
        {1, "0012345", Qt::AlignLeft},   // a code of digits
        {2, "1101", Qt::AlignLeft},      // an account code
        {3, "12.5", Qt::AlignRight},     // a number in a column without a format
        {4, "", Qt::AlignRight},         // a formatted amount column, even empty
        {5, "123", Qt::AlignRight},      // other cells by their text
        {5, "紙", Qt::AlignLeft},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        grid->setTextRC(1, k.col, k.text);
        EXPECT_EQ(shown(1, k.col), k.align);
        // The editor keeps the cell's side while the user types.
        grid->setActiveCell(1, k.col);
        press(Qt::Key_F2);
        if (!grid->isEditing()) typeText("9");
        ASSERT_TRUE(grid->isEditing());
        EXPECT_EQ(grid->editor()->alignment() & Qt::AlignHorizontal_Mask, k.align);
        press(Qt::Key_Escape);
        ui::focus(grid);
    }
}

TEST_F(SheetGridTest, ClearEmptiesAndGoesHome)
{
    FmlWriteArrayToSheet(*grid, RecordArray{{"a", "b", "c"}});
    grid->setActiveCell(3, 4);
    FmlClearSheet(*grid);
    EXPECT_EQ(grid->lastDataRow(), 0);
    EXPECT_EQ(grid->activeRow(), 1);
    EXPECT_EQ(grid->activeCol(), 1);
}

// ---- typing and the line protocol --------------------------------------------------------------

TEST_F(SheetGridTest, TypingStartsALineAndEnterMovesOn)
{
    EXPECT_FALSE(cmd刪除->isEnabled());   // line count 0: no line on row 1
    grid->setActiveCell(1, 1);
    typeText("紙A");
    ASSERT_TRUE(grid->isEditing());
    press(Qt::Key_Return);
    EXPECT_EQ(grid->textRC(1, 1), "紙A");
    EXPECT_EQ(grid->lineCount(), 1);
    EXPECT_EQ(grid->activeRow(), 1);
    EXPECT_EQ(grid->activeCol(), 2);   // Enter moves on like Tab
    EXPECT_TRUE(cmd刪除->isEnabled());
    EXPECT_TRUE(rec.empty());
}

TEST_F(SheetGridTest, TypingBelowAnEmptyRowIsRefused)
{
    enterLine(1, "紙A");
    grid->setActiveCell(3, 1);
    typeText("x");
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->textRC(3, 1), "");
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), kRefusal);
    EXPECT_EQ(rec.lastTitle(), "警告");
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(grid->lineCount(), 1);

    // F2 and a double click are refused the same way.
    rec.clear();
    press(Qt::Key_F2);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(rec.lastText(), kRefusal);

    // Row 1 always accepts, whatever the grid holds.
    rec.clear();
    grid->setActiveCell(1, 5);
    typeText("ok");
    press(Qt::Key_Return);
    EXPECT_EQ(grid->textRC(1, 5), "ok");
    EXPECT_TRUE(rec.empty());
}

TEST_F(SheetGridTest, RowOfSpacesCountsAsEmpty)
{
    grid->setTextRC(1, 1, "   ");
    grid->setActiveCell(2, 1);
    EXPECT_FALSE(FmlPrevRowHasData(*grid));
    typeText("x");
    EXPECT_EQ(rec.lastText(), kRefusal);
    EXPECT_EQ(grid->textRC(2, 1), "");
    grid->setActiveCell(1, 1);
    EXPECT_TRUE(FmlPrevRowHasData(*grid));
}

TEST_F(SheetGridTest, LookupButtonFollowsTheRowAbove)
{
    grid->setActiveCell(1, 1);
    EXPECT_TRUE(cmd輔助->isEnabled());
    grid->setActiveCell(2, 1);
    EXPECT_FALSE(cmd輔助->isEnabled());
    grid->setTextRC(1, 4, "令");
    grid->setActiveCell(2, 2);
    grid->setActiveCell(2, 1);
    EXPECT_TRUE(cmd輔助->isEnabled());
    grid->setActiveCell(2, 3);   // not a lookup column
    EXPECT_FALSE(cmd輔助->isEnabled());
}

TEST_F(SheetGridTest, DeletingLineTwoOfThreeMovesLineThreeUp)
{
    grid->setActiveCell(1, 2);   // no line yet: row 1 is nothing to delete
    EXPECT_EQ(grid->lineCount(), 0);
    EXPECT_FALSE(cmd刪除->isEnabled());
    enterLine(1, "一");
    enterLine(2, "二");
    enterLine(3, "三");
    ASSERT_EQ(grid->lineCount(), 3);
    grid->setActiveCell(2, 3);
    ASSERT_TRUE(cmd刪除->isEnabled());
    ui::click(cmd刪除);
    EXPECT_EQ(grid->lineCount(), 2);
    EXPECT_EQ(grid->textRC(1, 1), "一");
    EXPECT_EQ(grid->textRC(2, 1), "三");
    EXPECT_EQ(grid->textRC(3, 1), "");
    EXPECT_EQ(grid->rows(), 30);
    const SheetArray lines = grid->lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1][0], "三");
    EXPECT_TRUE(grid->hasFocus());

    grid->setActiveCell(3, 1);   // below the lines: nothing to delete
    EXPECT_FALSE(cmd刪除->isEnabled());
}

struct CounterCase {
    int count;
    int activeRow;
    int expected;
};

class AdvanceRowCounter : public SheetGridTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(AdvanceRowCounter, AddsAtMostOne)
{
    const CounterCase& c = GetParam();
    grid->setActiveCell(c.activeRow, 1);
    int count = c.count;
    FmlAdvanceRowCounter(count, *grid);
    EXPECT_EQ(count, c.expected);
    FmlEnableOnDataRow(count, *grid, cmd刪除);
    EXPECT_EQ(cmd刪除->isEnabled(), c.activeRow <= count);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdvanceRowCounter,
                         ::testing::Values(CounterCase{3, 4, 4}, CounterCase{3, 2, 3}, CounterCase{3, 6, 4},
                                           CounterCase{0, 1, 1}, CounterCase{3, 3, 3}));

TEST_F(SheetGridTest, LoadLinesShowsARecordsLines)
{
    grid->loadLines(RecordArray{{"一", "二"}, {"A倉", "B倉"}});
    EXPECT_EQ(grid->lineCount(), 2);
    EXPECT_EQ(grid->activeRow(), 1);
    EXPECT_TRUE(cmd刪除->isEnabled());
    grid->loadLines({});
    EXPECT_EQ(grid->lineCount(), 0);
    EXPECT_EQ(grid->lastDataRow(), 0);
    EXPECT_FALSE(cmd刪除->isEnabled());
}

// Lines loaded while a cell is being typed in: the half-typed text is dropped, not committed into
// the line that now stands in that row.
TEST_F(SheetGridTest, LoadingLinesDropsACellBeingTyped)
{
    grid->setActiveCell(1, 1);
    typeText("紙");
    ASSERT_TRUE(grid->isEditing());
    grid->loadLines(RecordArray{{"一", "二"}, {"A倉", "B倉"}});
    EXPECT_FALSE(grid->isEditing());
    press(Qt::Key_Return);
    EXPECT_EQ(grid->textRC(1, 1), "一");
    EXPECT_EQ(grid->textRC(2, 1), "二");
    EXPECT_EQ(grid->lineCount(), 2);
}

// ---- key handling -------------------------------------------------------------------------------

TEST_F(SheetGridTest, ColumnKeyFilterAndByteLimit)
{
    grid->setActiveCell(1, 3);   // 數量: mode 3
    typeText("1a2.5x");
    press(Qt::Key_Return);
    EXPECT_EQ(grid->textRC(1, 3), "12.5");

    grid->setColMaxBytes(1, 10, "個字");
    grid->setActiveCell(1, 1);
    typeText("紙業股份有限公司");
    press(Qt::Key_Return);
    EXPECT_EQ(grid->textRC(1, 1), "紙業股份有");
    EXPECT_EQ(rec.lastText(), "最多只可輸入10個字!");
    EXPECT_EQ(rec.lastTitle(), "訊息");
}

// Text pasted into a cell being edited is judged character by character as typed keys are: the
// window's key check, then the column's filter; control characters never reach a cell, and a text
// of which a character is refused is refused whole (the cell keeps what it held), but for a number
// with thousands separators, read as the number it shows.
TEST_F(SheetGridTest, PastedTextIsJudgedAsTypedKeys)
{
    int judged = 0;
    QObject::connect(grid, &SheetGrid::sheetKeyPress, [&](int& ch) {
        ++judged;
        if (ch >= 'a' && ch <= 'z') ch = UpperKeyAscii(ch);
        if (ch == '#') ch = 0;
    });
    const QString nul(QChar(u'\0'));
    const struct Case {
        int row, col;
        QString pasted, stored;
    } cases[] = {
        {1, 3, "12.5", "12.5"},                       // 數量: digits, minus and point
        {1, 3, "1a2.5x", "12.5"},                     // refused: the cell keeps what it held
        {2, 3, "1,234.5", "1234.5"},
        {2, 3, "1e308", "1234.5"},
        {1, 1, "ab" + nul + "cd", "ABCD"},           // 品名: the window upper-cases
        {1, 1, "ab#c", "ABCD"},                       // and refuses '#'
        {1, 5, "a\tb\r\nc\x1b", "ABC"},               // 備註
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pasted.toStdString());
        grid->setActiveCell(k.row, k.col);
        press(Qt::Key_F2);
        ASSERT_TRUE(grid->isEditing());
        QApplication::clipboard()->setText(k.pasted);
        press(Qt::Key_Insert, Qt::ShiftModifier);
        press(Qt::Key_Return);
        EXPECT_EQ(grid->textRC(k.row, k.col), k.stored);
    }
    // A typed key is judged once, Enter included.
    judged = 0;
    grid->setActiveCell(1, 5);
    typeText("xy");
    press(Qt::Key_Return);
    EXPECT_EQ(grid->textRC(1, 5), "XY");
    EXPECT_EQ(judged, 3);
    // The program's text stays as it is.
    grid->setTextRC(1, 5, "a\tb");
    EXPECT_EQ(grid->textRC(1, 5), "a\tb");
}

TEST_F(SheetGridTest, DeleteClearsOnlyWhereTheColumnSaysSoAndLockedCellsRefuseInput)
{
    grid->setTextRC(1, 1, "紙A");
    grid->setTextRC(1, 5, "備");
    grid->setTextRC(1, 3, "5");
    grid->setColDeleteClears(5, true);
    grid->setColDeleteClears(3, true);
    grid->setColLocked(3, true);
    int changes = 0;
    QObject::connect(grid, &SheetGrid::sheetChanged, [&] { ++changes; });
    for (int col : {1, 3, 5}) {
        grid->setActiveCell(1, col);
        press(Qt::Key_Delete);
    }
    EXPECT_EQ(grid->textRC(1, 1), "紙A");
    EXPECT_EQ(grid->textRC(1, 3), "5") << "locked";
    EXPECT_EQ(grid->textRC(1, 5), "");
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(grid->isEditing());
    grid->setColLocked(3, false);

    grid->setColLocked(4, true);
    grid->setActiveCell(1, 4);
    typeText("x");
    press(Qt::Key_F2);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->textRC(1, 4), "");
    grid->setTextRC(1, 4, "令");   // the program still writes it
    EXPECT_EQ(grid->textRC(1, 4), "令");
}

TEST_F(SheetGridTest, WindowSeesKeysFirst)
{
    QList<int> downs;
    QObject::connect(grid, &SheetGrid::sheetKeyDown, [&](int& key, Qt::KeyboardModifiers) {
        downs << key;
        if (key == Qt::Key_F9) key = 0;
    });
    QObject::connect(grid, &SheetGrid::sheetKeyPress, [&](int& ch) {
        if (ch >= 'a' && ch <= 'z') ch = UpperKeyAscii(ch);
        if (ch == '#') ch = 0;
    });
    grid->setActiveCell(1, 1);
    press(Qt::Key_F9);
    typeText("ab#c");
    press(Qt::Key_Tab);
    EXPECT_TRUE(downs.contains(Qt::Key_F9));
    EXPECT_TRUE(downs.contains(Qt::Key_Tab));
    EXPECT_EQ(grid->textRC(1, 1), "ABC");
    EXPECT_EQ(grid->activeCol(), 2);
}

// Enter is typed like a character: the window's key press sees it (13), in the grid and in the cell
// editor, and may refuse it; refused, the cursor stays and an edit stays open.
TEST_F(SheetGridTest, EnterReachesTheWindowsKeyPressWhichMayRefuseIt)
{
    bool refuse = true;
    QList<int> seen;
    QObject::connect(grid, &SheetGrid::sheetKeyPress, [&](int& ch) {
        seen << ch;
        if (ch == 13 && refuse) ch = 0;
    });
    grid->setActiveCell(1, 1);
    press(Qt::Key_Return);
    EXPECT_EQ(grid->activeCol(), 1);
    typeText("A");
    press(Qt::Key_Return);
    EXPECT_TRUE(grid->isEditing());
    refuse = false;
    press(Qt::Key_Return);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->textRC(1, 1), "A");
    EXPECT_EQ(grid->activeCol(), 2);
    EXPECT_EQ(seen, (QList<int>{13, 'A', 13, 13}));
}

TEST_F(SheetGridTest, KeysTheEditorLeavesGoOnToTheWindowOnce)
{
    // The window's own keys (a function key the grid and its editor have no use for) reach it once,
    // whether they were pressed in the cell editor or sent to the grid, and the edit goes on.
    struct Counter : QObject {
        int f5 = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F5) ++f5;
            return false;
        }
    } counter;
    window.installEventFilter(&counter);
    grid->setActiveCell(1, 1);
    typeText("紙");
    ASSERT_TRUE(grid->isEditing());
    press(Qt::Key_F5);
    EXPECT_EQ(counter.f5, 1);
    ui::key(grid, Qt::Key_F5);
    EXPECT_EQ(counter.f5, 2);
    ASSERT_TRUE(grid->isEditing());
    typeText("A");
    press(Qt::Key_Return);
    EXPECT_EQ(grid->textRC(1, 1), "紙A");
}

TEST_F(SheetGridTest, EndEditMayReplaceOrRefuseTheEntry)
{
    QObject::connect(grid, &SheetGrid::sheetEndEdit, [](int, int col, QString& text, bool& cancel) {
        if (col == 3 && text.toDouble() < 0) cancel = true;
        if (col == 1) text = text.trimmed() + "!";
    });
    int changes = 0;
    QObject::connect(grid, &SheetGrid::sheetChanged, [&] { ++changes; });

    grid->setActiveCell(1, 3);
    typeText("-5");
    press(Qt::Key_Return);
    EXPECT_TRUE(grid->isEditing());   // refused: still editing
    EXPECT_EQ(grid->textRC(1, 3), "");
    EXPECT_EQ(grid->lineCount(), 0);
    EXPECT_EQ(changes, 0);
    press(Qt::Key_Escape);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->textRC(1, 3), "");

    grid->setActiveCell(1, 1);
    typeText("紙");
    EXPECT_TRUE(grid->endEdit());
    EXPECT_EQ(grid->textRC(1, 1), "紙!");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid->lineCount(), 1);
}

// A window that places the cursor as an entry ends (a code taken, its name filled, on to the
// amount) finds it there, however the edit was opened and whichever key ended it; the key that
// ended the edit moves it no further. Where the window leaves it, the key moves it as usual.
TEST_F(SheetGridTest, TheCellAWindowPlacesAtTheEndOfAnEntryIsWhereTheCursorStays)
{
    enum class Open { Typing, F2, DoubleClick };
    enum class Place { None, Now, Queued };
    Place place = Place::None;
    QObject::connect(grid, &SheetGrid::sheetEndEdit, [&](int row, int col, QString&, bool&) {
        if (col != 1) return;
        if (place == Place::Now) grid->setActiveCell(row, 3);
        if (place == Place::Queued)
            QMetaObject::invokeMethod(grid, [&, row] { grid->setActiveCell(row, 3); }, Qt::QueuedConnection);
    });
    const struct {
        Open open;
        Place place;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int row, col;   // where the cursor lands
    } cases[] = {
        {Open::Typing, Place::Now, Qt::Key_Return, Qt::NoModifier, 2, 3},
        {Open::F2, Place::Now, Qt::Key_Return, Qt::NoModifier, 2, 3},
        {Open::DoubleClick, Place::Now, Qt::Key_Return, Qt::NoModifier, 2, 3},
        {Open::DoubleClick, Place::Now, Qt::Key_Enter, Qt::KeypadModifier, 2, 3},
        {Open::Typing, Place::Now, Qt::Key_Tab, Qt::NoModifier, 2, 3},
        {Open::Typing, Place::Now, Qt::Key_Down, Qt::NoModifier, 2, 3},
        {Open::F2, Place::Now, Qt::Key_Up, Qt::NoModifier, 2, 3},
        {Open::Typing, Place::Queued, Qt::Key_Return, Qt::NoModifier, 2, 3},
        {Open::DoubleClick, Place::Queued, Qt::Key_Return, Qt::NoModifier, 2, 3},
        {Open::Typing, Place::None, Qt::Key_Return, Qt::NoModifier, 2, 2},
        {Open::DoubleClick, Place::None, Qt::Key_Return, Qt::NoModifier, 2, 2},
        {Open::Typing, Place::None, Qt::Key_Down, Qt::NoModifier, 3, 1},
        {Open::F2, Place::None, Qt::Key_Up, Qt::NoModifier, 1, 1},
    };
    enterLine(1, "紙");
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.open) << " " << int(k.place) << " " << k.key);
        place = Place::None;
        grid->setActiveCell(2, 1);
        grid->setTextRC(2, 1, "A");
        ui::focus(grid);
        if (k.open == Open::Typing) typeText("B");
        else if (k.open == Open::F2) press(Qt::Key_F2);
        else ui::doubleClickCell(grid, grid->model()->index(1, 0));
        ASSERT_TRUE(grid->isEditing());
        place = k.place;
        press(k.key, k.mods);
        ui::settle();
        EXPECT_FALSE(grid->isEditing());
        EXPECT_EQ(std::pair(grid->activeRow(), grid->activeCol()), std::pair(k.row, k.col));
    }
}

// A refused entry keeps the cursor on its cell, the edit open.
TEST_F(SheetGridTest, ARefusedEntryKeepsTheCursorOnItsCell)
{
    QObject::connect(grid, &SheetGrid::sheetEndEdit, [](int, int, QString&, bool& cancel) { cancel = true; });
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down}) {
        SCOPED_TRACE(key);
        grid->setActiveCell(1, 1);
        typeText("A");
        press(key);
        EXPECT_TRUE(grid->isEditing());
        EXPECT_EQ(std::pair(grid->activeRow(), grid->activeCol()), std::pair(1, 1));
        press(Qt::Key_Escape);
    }
}

// Esc while a cell is edited cancels that edit only; the window it sits in stays open.
TEST(SheetGridInADialog, EscCancelsTheCellEditOnlyAndThenClosesTheDialog)
{
    QDialog dialog;
    auto* lay = new QVBoxLayout(&dialog);
    auto* grid = new SheetGrid({"品名", "數量"}, 10, &dialog);
    lay->addWidget(grid);
    grid->setTextRC(1, 1, "紙A");
    dialog.show();
    ui::focus(grid);
    grid->setActiveCell(1, 1);
    typeText("xyz");
    ASSERT_TRUE(grid->isEditing());
    EXPECT_TRUE(IsEditingSheetCell(QApplication::focusWidget()));
    press(Qt::Key_Escape);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_FALSE(IsEditingSheetCell(grid));
    EXPECT_EQ(grid->textRC(1, 1), "紙A");
    EXPECT_TRUE(dialog.isVisible());
    press(Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(SheetGridTest, InputMethodTextStartsAnEdit)
{
    grid->setActiveCell(1, 1);
    commitText("銅版紙");
    ASSERT_TRUE(grid->isEditing());
    commitText("A");
    press(Qt::Key_Return);
    EXPECT_EQ(grid->textRC(1, 1), "銅版紙A");
    EXPECT_EQ(grid->lineCount(), 1);

    grid->setActiveCell(1, 3);   // a numeric column filters committed text as well
    commitText("1２a3");
    press(Qt::Key_Return);
    EXPECT_EQ(grid->textRC(1, 3), "13");

    // Text of which the column takes nothing opens no edit: the cell keeps what it holds.
    grid->setActiveCell(1, 3);
    commitText("２中");
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->textRC(1, 3), "13");
    press(Qt::Key_Return);
    EXPECT_EQ(grid->textRC(1, 3), "13");

    // So does a composition that ends in such a text, or in nothing.
    for (const char* ended : {"中", ""}) {
        grid->setActiveCell(1, 3);
        QInputMethodEvent composing(QStringLiteral("zhong"), {});
        QApplication::sendEvent(QApplication::focusWidget(), &composing);
        QApplication::processEvents();
        commitText(ended);
        EXPECT_FALSE(grid->isEditing()) << ended;
        press(Qt::Key_Return);
        EXPECT_EQ(grid->textRC(1, 3), "13") << ended;
    }
    grid->setActiveCell(1, 1);   // a composition the column takes stays in the edit
    QInputMethodEvent composing(QStringLiteral("zhi"), {});
    QApplication::sendEvent(QApplication::focusWidget(), &composing);
    QApplication::processEvents();
    commitText("紙");
    ASSERT_TRUE(grid->isEditing());
    press(Qt::Key_Return);
    EXPECT_TRUE(grid->textRC(1, 1).endsWith("紙"));

    grid->setActiveCell(3, 1);   // and below an empty row it is refused
    commitText("紙");
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(rec.lastText(), kRefusal);
}

// A commit of several characters below an empty row is one entry refused once, whether the grid's
// line protocol refuses it or the window's own key press (a grid without the protocol); elsewhere
// the window judges each character of it, as typed keys.
TEST_F(SheetGridTest, ACommitBelowAnEmptyRowIsRefusedOnce)
{
    grid->setActiveCell(3, 1);
    commitText("銅版紙");
    EXPECT_EQ(rec.texts(), QStringList{kRefusal});

    grid->setLineProtocol(false);
    QObject::connect(grid, &SheetGrid::sheetKeyPress, grid, [this](int& key) {
        if (FmlPrevRowHasData(*grid)) {
            if (key == u'x') key = 0;   // a character the window refuses without a word
            return;
        }
        key = 0;
        msg::warning(kRefusal, msg::kWarning, grid);
    });
    rec.clear();
    grid->setActiveCell(3, 1);
    commitText("銅版紙");
    EXPECT_EQ(rec.texts(), QStringList{kRefusal});
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->textRC(3, 1), QString());

    rec.clear();
    grid->setActiveCell(1, 1);
    commitText("銅x紙");
    EXPECT_TRUE(rec.empty());
    press(Qt::Key_Return);
    EXPECT_EQ(grid->textRC(1, 1), "銅紙");
}

TEST_F(SheetGridTest, ClickingAnotherCellEndsTheEdit)
{
    grid->setActiveCell(1, 1);
    typeText("紙");
    const QRect r = grid->visualRect(grid->model()->index(0, 4));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QApplication::processEvents();
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->textRC(1, 1), "紙");
    EXPECT_EQ(grid->activeCol(), 5);
    EXPECT_EQ(grid->lineCount(), 1);
}

// A click reaches the window for a cell only: not for the heading, nor for the room below the last
// row, and neither moves the active cell.
TEST_F(SheetGridTest, OnlyAClickOnACellIsReported)
{
    grid->setRows(3);
    ui::settle();
    grid->setActiveCell(2, 3);
    std::vector<std::pair<int, int>> clicks;
    QObject::connect(grid, &SheetGrid::sheetClick, grid, [&](int r, int c) { clicks.emplace_back(r, c); });
    ASSERT_GT(grid->viewport()->height(), grid->visualRect(grid->model()->index(2, 0)).bottom() + 10);
    ui::click(grid->viewport(), Qt::LeftButton, QPoint(20, grid->viewport()->height() - 5));
    ui::click(grid->horizontalHeader()->viewport(), Qt::LeftButton, QPoint(grid->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(grid->activeRow(), 2);
    EXPECT_EQ(grid->activeCol(), 3);
    ui::click(grid->viewport(), Qt::LeftButton, grid->visualRect(grid->model()->index(0, 4)).center());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks.front(), std::make_pair(1, 5));
    EXPECT_EQ(grid->activeRow(), 1);
    EXPECT_EQ(grid->activeCol(), 5);
}

TEST_F(SheetGridTest, InsertAndDeleteRows)
{
    FmlWriteArrayToSheet(*grid, RecordArray{{"一", "二", "三"}});
    grid->insertRows(2, 1);
    EXPECT_EQ(grid->rows(), 31);
    EXPECT_EQ(grid->textRC(2, 1), "");
    EXPECT_EQ(grid->textRC(3, 1), "二");
    grid->deleteRows(1, 2);
    EXPECT_EQ(grid->rows(), 31);
    EXPECT_EQ(grid->textRC(1, 1), "二");
    EXPECT_EQ(grid->textRC(2, 1), "三");
    int found = 0;
    EXPECT_TRUE(grid->findText("三", 1, 1, grid->rows(), found));
    EXPECT_EQ(found, 2);
    EXPECT_FALSE(grid->findText("四", 1, 1, grid->rows(), found));
}

// ---- drop-down lists ------------------------------------------------------------------------------

TEST_F(SheetGridTest, DropDownProtocolOffersTheColumnsList)
{
    grid->setActiveCell(1, 2);   // 倉別
    const int id = grid->dropDownFind("fml明細");
    ASSERT_NE(id, 0);
    EXPECT_TRUE(grid->dropDownVisible(id));
    EXPECT_EQ(grid->dropDownItems(id), QStringList({"", "A倉", "B倉"}));
    EXPECT_EQ(grid->dropDownSelected(id), -1);   // empty cell: nothing selected
    EXPECT_EQ(grid->dropDownRect(id), (SheetRect{1, 0, 2, 5}));   // 3 items: 4 rows below the cell

    grid->dropDownPick(id, 2);
    EXPECT_EQ(grid->textRC(1, 2), "B倉");
    EXPECT_EQ(grid->lineCount(), 1);
    EXPECT_TRUE(cmd刪除->isEnabled());

    grid->setActiveCell(1, 3);   // leaving the column hides the list; it is kept for next time
    EXPECT_FALSE(grid->dropDownVisible(id));
    grid->setActiveCell(1, 2);
    EXPECT_EQ(grid->dropDownFind("fml明細"), id);
    EXPECT_EQ(grid->dropDownItems(id), QStringList({"B倉", "A倉"}));   // the cell's value first, once
    EXPECT_EQ(grid->dropDownSelected(id), 0);

    grid->setActiveCell(3, 2);   // below an empty row: no list
    EXPECT_FALSE(grid->dropDownVisible(id));
}

// The delete-line button tells of the change once, with the line count already lowered, and a load
// or a clear drops the lines before it empties their rows: a window that re-totals its lines at the
// change writes nothing into a row left empty.
TEST_F(SheetGridTest, ARowADeleteALoadOrAClearEmptiesStaysEmpty)
{
    enterLine(1, "紙");
    enterLine(2, "紙");
    enterLine(3, "紙");
    std::vector<int> countsSeen;
    QObject::connect(grid, &SheetGrid::sheetChanged, grid, [this, &countsSeen] {
        countsSeen.push_back(grid->lineCount());
        for (int row = 1; row <= grid->lineCount(); ++row) grid->setTextRC(row, 3, "0");
    });
    grid->setActiveCell(1, 1);
    ui::click(cmd刪除);
    EXPECT_EQ(countsSeen, std::vector<int>{2});
    EXPECT_EQ(grid->lineCount(), 2);
    EXPECT_FALSE(FmlRowHasData(*grid, 3));
    // Fewer lines shown, or none: the rows of the lines before are left empty as well.
    grid->loadLines(RecordArray{{QVariant("甲")}});
    EXPECT_EQ(grid->lineCount(), 1);
    EXPECT_FALSE(FmlRowHasData(*grid, 2));
    grid->clearLines();
    EXPECT_FALSE(FmlRowHasData(*grid, 1));
}

// A line the window's rule holds locked is offered no list and keeps the delete-line and lookup
// buttons off, however the active cell comes onto it: moved there, or the line moving up into the
// active row when the one there is deleted. A rule for the lists alone leaves the buttons alone.
TEST_F(SheetGridTest, ALockedLineIsOfferedNoListAndKeepsItsButtonsOff)
{
    enterLine(1, "紙");
    enterLine(2, "鎖");
    grid->setLineLockedRule([this](int row) { return grid->textRC(row, 1) == "鎖"; });
    grid->setActiveCell(1, 2);
    const int id = grid->dropDownFind("fml明細");
    ASSERT_NE(id, 0);
    EXPECT_TRUE(grid->dropDownVisible(id));
    grid->setActiveCell(2, 2);
    EXPECT_FALSE(grid->dropDownVisible(id));
    EXPECT_FALSE(cmd刪除->isEnabled());
    grid->setActiveCell(2, 1);   // 品名, a lookup column
    EXPECT_FALSE(cmd輔助->isEnabled());
    grid->deleteActiveLine();
    EXPECT_EQ(grid->lineCount(), 2);
    grid->setActiveCell(3, 2);   // the row below the lines
    EXPECT_TRUE(grid->dropDownVisible(id));
    grid->setActiveCell(1, 2);
    ASSERT_TRUE(grid->dropDownVisible(id));
    ASSERT_TRUE(cmd刪除->isEnabled());
    ui::click(cmd刪除);
    ASSERT_EQ(grid->textRC(1, 1), "鎖");
    EXPECT_FALSE(grid->dropDownVisible(id));
    EXPECT_FALSE(cmd刪除->isEnabled());
    // Withholding the lists only: the line may be removed and looked up into.
    grid->setLineLockedRule([this](int row) { return grid->textRC(row, 1) == "鎖"; }, SheetGrid::LockedLineWithholds::Lists);
    EXPECT_FALSE(grid->dropDownVisible(id));
    EXPECT_TRUE(cmd刪除->isEnabled());
    grid->setActiveCell(1, 1);
    EXPECT_TRUE(cmd輔助->isEnabled());
    // Without the rule every line is offered the list again.
    grid->setLineLockedRule({});
    grid->setActiveCell(1, 2);
    EXPECT_TRUE(grid->dropDownVisible(id));
}

TEST_F(SheetGridTest, DropDownPickedWithTheKeyboard)
{
    enterLine(1, "紙");
    grid->setActiveCell(2, 2);
    const int id = grid->dropDownFind("fml明細");
    ASSERT_TRUE(grid->dropDownVisible(id));
    press(Qt::Key_Down, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Down);
    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->textRC(2, 2), "A倉");
    EXPECT_EQ(grid->lineCount(), 2);
}

TEST_F(SheetGridTest, FillDropDownByUnitOrByCategory)
{
    const RecordArray warehouses{{"03-001", "03-002"}, {"03-倉別", "03-倉別"}, {"A倉", "B倉"}};
    grid->setLineProtocol(false);
    grid->setTextRC(1, 5, "A倉");
    grid->setActiveCell(1, 5);

    int id = FmlFillDropDown("03-倉別", "單位", *grid, 0, warehouses);
    EXPECT_EQ(grid->dropDownName(id), "fml明細");
    EXPECT_FALSE(grid->dropDownVisible(id));
    EXPECT_EQ(grid->dropDownItems(id), QStringList({"A倉", "A倉", "B倉"}));
    FmlShowDropDownAtCell(id, *grid);
    EXPECT_EQ(grid->dropDownSelected(id), 1);   // the highest matching index

    EXPECT_EQ(FmlFillDropDown("", "03-倉別", *grid, id, warehouses), id);   // refilled, not new
    EXPECT_EQ(grid->dropDownItems(id), QStringList({"A倉", "B倉"}));
    FmlShowDropDownAtCell(id, *grid);
    EXPECT_EQ(grid->dropDownSelected(id), 0);

    grid->setTextRC(1, 5, "A倉 ");   // trailing space: trimmed as first item, matched exactly
    FmlFillDropDown("", "03-倉別", *grid, id, warehouses);
    EXPECT_EQ(grid->dropDownItem(id, 0), "A倉");
    FmlShowDropDownAtCell(id, *grid);
    EXPECT_EQ(grid->dropDownSelected(id), -1);

    FmlFillDropDown("", "03-倉別", *grid, id, RecordArray{});   // no records: the cell's value alone
    EXPECT_EQ(grid->dropDownItems(id), QStringList({"A倉"}));
}

struct DocTypeCase {
    const char* cell;
    QStringList items;
};

class DocTypeDropDown : public SheetGridTest, public ::testing::WithParamInterface<DocTypeCase> {};

TEST_P(DocTypeDropDown, OffersTheOtherType)
{
    grid->setLineProtocol(false);
    grid->setTextRC(1, 1, QString::fromUtf8(GetParam().cell));
    grid->setActiveCell(1, 1);
    const int id = FmlFillDocTypeDropDown("單別", *grid, 0);
    EXPECT_EQ(grid->dropDownItems(id), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Cases, DocTypeDropDown,
                         ::testing::Values(DocTypeCase{"進貨", {"進貨", "退貨"}}, DocTypeCase{"退貨", {"退貨", "進貨"}},
                                           DocTypeCase{"", {"", "進貨", "退貨"}}));

TEST(SheetGridDropDown, ListHeightAndHiddenFarDown)
{
    SheetGrid grid({"A", "B", "C", "D"});   // the default 16384 rows
    grid.setColListSpan(3, true);           // widens the list of column B over column C
    grid.setActiveCell(5, 2);
    // Items: the cell's own (empty) text, then 14 or 15 phrases of kind "k".
    RecordArray l15{{}, {}, {}}, l16{{}, {}, {}};
    for (int i = 0; i < 15; ++i)
        for (RecordArray* l : {&l15, &l16}) {
            if (l == &l15 && i == 14) continue;
            (*l)[0].push_back(i);
            (*l)[1].push_back("k");
            (*l)[2].push_back(QString("x%1").arg(i));
        }

    int id = FmlFillDropDown("", "k", grid, 0, l15);
    ASSERT_EQ(grid.dropDownCount(id), 15);
    FmlShowDropDownAtCell(id, grid);
    EXPECT_EQ(grid.dropDownRect(id), (SheetRect{1, 4, 3, 5 + 16}));   // 15 items: 16 rows below
    EXPECT_TRUE(grid.dropDownVisible(id));
    EXPECT_EQ(grid.dropDownItem(id, 0), "");   // the empty cell's text comes first...
    EXPECT_EQ(grid.dropDownSelected(id), -1);  // ...and an empty cell selects nothing

    id = FmlFillDropDown("", "k", grid, id, l16);
    ASSERT_EQ(grid.dropDownCount(id), 16);
    FmlShowDropDownAtCell(id, grid);
    EXPECT_EQ(grid.dropDownRect(id), (SheetRect{1, 4, 3, 5 + 15}));   // 16 items: 15 rows below

    grid.setActiveCell(5, 3);   // no flagged column right of C: exactly one column wide
    FmlShowDropDownAtCell(id, grid);
    EXPECT_EQ(grid.dropDownRect(id), (SheetRect{2, 4, 3, 5 + 15}));

    grid.setActiveCell(16351, 2);
    id = FmlFillDropDown("", "k", grid, id, l15);
    FmlShowDropDownAtCell(id, grid);
    EXPECT_FALSE(grid.dropDownVisible(id));
}

// ---- highlighted row ------------------------------------------------------------------------------

TEST_F(SheetGridTest, HighlightActiveRow)
{
    grid->setLineProtocol(false);
    grid->setActiveCell(3, 4);
    FmlHighlightActiveRow(0, *grid);   // previous 0 resets row 1
    const SheetFormat reset = grid->cellFormat(1, 3);
    ASSERT_TRUE(reset.fill.has_value());
    EXPECT_FALSE(reset.fill->isValid());
    ASSERT_TRUE(reset.left.has_value());
    EXPECT_EQ(reset.left->style, SheetBorder::Hair);
    EXPECT_EQ(reset.font->family(), "新細明體");
    EXPECT_EQ(reset.font->pointSize(), 12);

    const SheetFormat lit = grid->cellFormat(3, 1);
    EXPECT_EQ(*lit.fill, QColor(255, 255, 192));
    EXPECT_EQ(lit.top->color, QColor(255, 0, 255));
    EXPECT_EQ(lit.bottom->color, QColor(255, 0, 255));
    EXPECT_FALSE(lit.left.has_value());
    EXPECT_EQ(grid->activeRow(), 3);
    EXPECT_EQ(grid->activeCol(), 2);

    grid->setActiveCell(5, 1);
    FmlHighlightActiveRow(3, *grid);
    EXPECT_FALSE(grid->cellFormat(3, 1).fill->isValid());
    EXPECT_EQ(*grid->cellFormat(5, 5).fill, QColor(255, 255, 192));
}

// What a cell draws, from its content and format: empty cells still show their fill, their borders
// and the active cell's frame; a cleared cell shows nothing of its former text.
TEST_F(SheetGridTest, EmptyCellsDrawTheirFillBordersAndTheActiveFrame)
{
    grid->setLineProtocol(false);
    SheetFormat fill;
    fill.fill = QColor(255, 255, 192);
    SheetFormat border;
    border.bottom = SheetBorder{SheetBorder::Medium, QColor(255, 0, 255)};
    grid->formatRange(2, 1, 2, 1, fill);
    grid->formatRange(2, 2, 2, 2, border);
    grid->setTextRC(2, 3, "WWWW");
    grid->setTextRC(3, 3, "WWWW");
    grid->setTextRC(3, 3, "");
    grid->setActiveCell(4, 4);
    QApplication::processEvents();
    const QImage shot = grid->viewport()->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // Whether some pixel of the area has the colour (or, without one, differs from the page's).
    const QColor page = shot.pixelColor(QPoint(2, 2));
    auto painted = [&](QRect area, std::optional<QColor> colour = {}) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = shot.pixelColor(QPoint(x, y) * ratio);
                if (colour ? c == *colour : c != page) return true;
            }
        return false;
    };
    auto inside = [&](int row, int col) {
        return grid->visualRect(grid->model()->index(row - 1, col - 1)).adjusted(2, 2, -3, -3);
    };
    const QRect bordered = grid->visualRect(grid->model()->index(1, 1));
    const QRect bottomBand(bordered.left() + 2, bordered.bottom() - 1, bordered.width() - 4, 3);
    EXPECT_TRUE(painted(inside(2, 1), QColor(255, 255, 192))) << "filled empty cell";
    EXPECT_TRUE(painted(bottomBand, QColor(255, 0, 255))) << "bordered empty cell";
    EXPECT_TRUE(painted(inside(2, 3))) << "cell with text";
    EXPECT_FALSE(painted(inside(3, 3))) << "cleared cell";
    EXPECT_TRUE(painted(inside(4, 4))) << "active empty cell";
    EXPECT_FALSE(painted(inside(5, 2))) << "plain empty cell";
}

TEST_F(SheetGridTest, RowHeightsInTwips)
{
    EXPECT_EQ(grid->rowHeightTwips(1), 405);   // 400 twips = 27 pixels of 15 twips
    grid->setColWidthTwips(5, 0);
    EXPECT_TRUE(grid->isColHidden(5));
    grid->setColWidthTwips(5, 1500);
    EXPECT_FALSE(grid->isColHidden(5));
    EXPECT_EQ(grid->colWidthTwips(5), 1500);
}

// Every row's height set as a whole after rows were sized apart, hidden, or inserted; a row
// hidden meanwhile takes the height when it is shown again.
TEST_F(SheetGridTest, WholeSheetRowHeightReachesRowsSizedApartAndHidden)
{
    struct Case {
        const char* what;
        std::function<void(SheetGrid&)> before;
    } const cases[] = {
        {"nothing", [](SheetGrid&) {}},
        {"a row apart", [](SheetGrid& g) { g.setRowHeightTwips(3, 3, 900); }},
        {"rows apart at the default", [](SheetGrid& g) { g.setRowHeightTwips(2, 4, 400); }},
        {"a hidden row", [](SheetGrid& g) { g.setRowHidden(5, true); }},
        {"a hidden row apart", [](SheetGrid& g) { g.setRowHeightTwips(5, 5, 900); g.setRowHidden(4, true); g.setRowHidden(5, true); }},
        {"inserted rows", [](SheetGrid& g) { g.setRowHeightTwips(1, 1, 900); g.insertRows(1, 2); }},
    };
    for (const Case& k : cases)
        for (int twips : {400, 600}) {
            SheetGrid g({"品名", "數量"}, 30);
            FmlSetupSheetRows(400, g);
            k.before(g);
            FmlSetupSheetRows(twips, g);
            g.setRowHeightTwips(1, g.rows(), twips);
            for (int r = 0; r < g.rows(); ++r) g.setRowHidden(r, false);
            const int expected = int(std::lround(twips / 15.0)) * 15;
            for (int r = 1; r <= g.rows(); ++r) ASSERT_EQ(g.rowHeightTwips(r), expected) << k.what << " " << twips << " row " << r;
            g.insertRows(1, 1);
            EXPECT_EQ(g.rowHeightTwips(1), expected) << k.what << " " << twips;
        }
}

// Clearing reaches every row holding text and no further; the last data row stays right.
TEST_F(SheetGridTest, ClearingKeepsTheLastDataRowRight)
{
    struct Case {
        const char* what;
        int row1, col1, row2, col2;
    } const cases[] = {
        {"all", 1, 1, 30, 5},          {"above the last", 1, 1, 3, 5}, {"the last rows", 4, 1, 30, 5},
        {"the middle", 2, 1, 3, 5},    {"some columns", 1, 2, 30, 3},  {"the first column", 1, 1, 6, 1},
        {"below the data", 7, 1, 30, 5}, {"the last row's cell", 6, 5, 6, 5},
    };
    for (const Case& k : cases) {
        SheetGrid g({"品名", "倉別", "數量", "單位", "備註"}, 30);
        SheetArray rows(6, std::vector<QString>(5));
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 5; ++c)
                if ((r + c) % 2 == 0 || r == 5) rows[size_t(r)][size_t(c)] = QStringLiteral("%1-%2").arg(r + 1).arg(c + 1);
        rows[5][0].clear();   // the last row holds text only from its second column
        g.writeRange(1, 1, rows);
        for (int pass = 0; pass < 2; ++pass) {   // the second time over a known last row
            g.clearRange(k.row1, k.col1, k.row2, k.col2);
            int last = 0;
            for (int r = 1; r <= g.rows(); ++r)
                for (int c = 1; c <= g.cols(); ++c) {
                    const bool cleared = r >= k.row1 && r <= k.row2 && c >= k.col1 && c <= k.col2;
                    const QString was = r <= 6 ? rows[size_t(r - 1)][size_t(c - 1)] : QString();
                    ASSERT_EQ(g.textRC(r, c), cleared ? QString() : was) << k.what << " row " << r << " col " << c;
                    if (!g.textRC(r, c).isEmpty()) last = r;
                }
            EXPECT_EQ(g.lastDataRow(), last) << k.what << " pass " << pass;
        }
        g.setTextRC(9, 2, QStringLiteral("x"));
        EXPECT_EQ(g.lastDataRow(), 9) << k.what;
    }
}

// The headings measure as the toolkit's own header measures them, also after a change of font.
TEST(SheetGridHeadings, HeaderSizesAsTheStockHeader)
{
    const QStringList headings = {QStringLiteral("銷貨單號"), QStringLiteral("紙品名稱"), QStringLiteral("張 . ."), QStringLiteral("▼"),
                                  QStringLiteral("現金扣％"), QString()};
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    auto* grid = new SheetGrid(headings, 30, &window);
    QTableView stock(&window);
    QStandardItemModel model(30, int(headings.size()));
    model.setHorizontalHeaderLabels(headings);
    stock.setModel(&model);
    stock.horizontalHeader()->setMinimumSectionSize(0);   // as the grid's
    lay->addWidget(grid);
    lay->addWidget(&stock);
    window.resize(1600, 600);   // room for every heading on one line
    window.show();
    ui::settle();
    for (int pointSize : {12, 18, 9}) {
        QFont f(QStringLiteral("新細明體"));
        f.setPointSize(pointSize);
        grid->setFont(f);
        stock.setFont(f);
        ui::settle();
        EXPECT_EQ(grid->horizontalHeader()->sizeHint(), stock.horizontalHeader()->sizeHint()) << pointSize;
        for (int c = 0; c < int(headings.size()); ++c)
            EXPECT_EQ(grid->horizontalHeader()->sectionSizeHint(c), stock.horizontalHeader()->sectionSizeHint(c)) << pointSize << " " << c;
    }
}

// ---- columns fitted to the grid's width ----------------------------------------------------------

// Whether a column shows `text` whole in its cells.
bool showsWhole(const QTableView& g, int col, const QString& text)
{
    return g.fontMetrics().horizontalAdvance(text) + 8 <= g.columnWidth(col);
}

// With room every column keeps its designed width and a number or code column widens to its widest
// value; short of room names give way first, then headings take two lines, and the numbers and codes
// it holds and the headings still show whole.
TEST(SheetGridColumns, NumbersAndCodesStayWholeAndNamesGiveWayFirst)
{
    const QStringList headings{"銷貨單號", "紙品代號", "紙品名稱", "應收金額", "備註"};
    const int designed[] = {1000, 1500, 3000, 1200, 3000};   // twips: 67, 100, 200, 80, 200 pixels
    struct Case {
        int width;
        bool filled, namesNarrowed, twoLines;
    } cases[] = {{1200, false, false, false}, {1200, true, false, false}, {640, true, true, false}, {390, false, true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.width).arg(k.filled).toStdString());
        QWidget window;
        auto* lay = new QVBoxLayout(&window);
        auto* grid = new SheetGrid(headings, 30, &window);
        lay->addWidget(grid);
        for (int c = 1; c <= 5; ++c) grid->setColWidthTwips(c, designed[c - 1]);
        if (k.filled) grid->loadLines({{"1151231001"}, {"AB12345678901234567"}, {"大華紙業股份有限公司"}, {"1200"}, {"x"}});
        window.resize(k.width, 300);
        window.show();
        ui::settle();
        if (k.filled || k.width == 1200) {
            EXPECT_TRUE(showsWhole(*grid, 0, "1151231001"));
            EXPECT_TRUE(showsWhole(*grid, 1, "AB12345678901234567"));
        }
        EXPECT_EQ(grid->columnWidth(2) < 200, k.namesNarrowed);
        EXPECT_EQ(grid->columnWidth(4) < 200, k.namesNarrowed);
        if (!k.twoLines) EXPECT_EQ(grid->columnWidth(3), 80) << "an amount keeps its width while names give way";
        bool twoLines = false;
        const QHeaderView* header = grid->horizontalHeader();
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < 5; ++c) {
            const QString shown = grid->model()->headerData(c, Qt::Horizontal).toString();
            twoLines |= shown.contains('\n');
            for (const QString& line : shown.split('\n'))
                EXPECT_LE(header->fontMetrics().horizontalAdvance(line) + margins, grid->columnWidth(c)) << line.toStdString();
        }
        EXPECT_EQ(twoLines, k.twoLines);
        if (twoLines) EXPECT_GE(header->height(), 2 * header->fontMetrics().height()) << "the header holds both lines";
        EXPECT_EQ(grid->heading(4), "應收金額") << "the heading itself stays";
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "every column in sight";
        // Widened again, it takes its designed widths back.
        window.resize(1200, 300);
        ui::settle();
        EXPECT_EQ(grid->columnWidth(2), 200);
        EXPECT_FALSE(grid->model()->headerData(3, Qt::Horizontal).toString().contains('\n'));
    }
}

// Short of room a grid cuts nothing but names: amounts, quantities and prices keep their designed
// width and their widest value, codes the widest they hold, names a few characters, and the grid
// scrolls for the rest (at 1024 pixels the billing grid once showed "⋯" for every amount).
TEST(SheetGridColumns, FiguresAreNeverCutTheGridScrollsInstead)
{
    const QStringList headings{"銷貨單號", "紙品代號", "紙品名稱", "數量", "單價", "金額", "說明"};
    const int designed[] = {1000, 1500, 3000, 900, 900, 900, 3000};   // twips
    const RecordArray lines{{"1151231001", "1151231002"}, {"P01", "P02"},  {"大華紙業特級雪銅紙", "道林紙"},
                            {"9999", "12.5"},             {"99,999.999", "1578.56"}, {"99999999.99", "0"}, {"急件", ""}};
    struct Case {
        int width;
        bool namesNarrowed, scrolls;
    } cases[] = {{1400, false, false}, {700, true, false}, {420, true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.width);
        QWidget window;
        auto* lay = new QVBoxLayout(&window);
        auto* grid = new SheetGrid(headings, 30, &window);
        lay->addWidget(grid);
        for (int c = 1; c <= 7; ++c) grid->setColWidthTwips(c, designed[c - 1]);
        grid->setColFormat(4, "#,##0.000");
        grid->setColFormat(6, "#,##0.00");
        grid->loadLines(lines);
        window.resize(k.width, 300);
        window.show();
        ui::settle();
        for (int c : {1, 2, 4, 5, 6})
            for (int r = 1; r <= 2; ++r)
                EXPECT_TRUE(showsWhole(*grid, c - 1, grid->displayTextRC(r, c)))
                    << grid->heading(c).toStdString() << " " << grid->displayTextRC(r, c).toStdString() << " in " << grid->columnWidth(c - 1);
        for (int c : {4, 5, 6}) EXPECT_GE(grid->columnWidth(c - 1), 60) << "a figure keeps its designed width";
        EXPECT_EQ(grid->columnWidth(2) < 200, k.namesNarrowed);
        EXPECT_EQ(grid->columnWidth(6) < 200, k.namesNarrowed);
        EXPECT_GE(grid->columnWidth(2), grid->fontMetrics().horizontalAdvance("紙紙紙") + 8) << "a name keeps a few characters";
        if (k.namesNarrowed)
            EXPECT_FALSE(showsWhole(*grid, 1, "AB12345678901234567")) << "a code column takes the widest code it holds";
        EXPECT_EQ(grid->horizontalScrollBar()->maximum() > 0, k.scrolls);
    }
}

// A name its designed width shows whole in the design's font (a Chinese character two digits wide)
// shows whole however short of room the grid is; a longer one may still give way.
TEST(SheetGridColumns, ANameTheDesignShowsWholeIsNeverCut)
{
    struct Case {
        const char* name;
        bool whole;
    } cases[] = {{"銅版紙120P", true}, {"大華印刷", true}, {"大華印刷股份有限公司", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QWidget window;
        auto* lay = new QVBoxLayout(&window);
        auto* grid = new SheetGrid({"紙品代號", "紙品名稱", "客戶簡稱", "金額"}, 30, &window);
        lay->addWidget(grid);
        grid->setColWidthChars(1, 22.0);
        grid->setColWidthChars(2, 15.7);
        grid->setColWidthTwips(3, 900);   // 10 digits of the design's font
        grid->setColWidthChars(4, 9.7);
        grid->setColFormat(4, "#,##0");
        const QString name = QString::fromUtf8(k.name);
        grid->loadLines({{"AB12345678901234567"}, {name}, {name.left(5)}, {"9,999,999"}});
        window.resize(320, 300);
        window.show();
        ui::settle();
        EXPECT_EQ(showsWhole(*grid, 1, name), k.whole) << "in " << grid->columnWidth(1);
        EXPECT_TRUE(showsWhole(*grid, 2, name.left(5)) || name.left(5).size() * 2 > 10) << "in " << grid->columnWidth(2);
    }
}

// The fit follows the lines: a document loaded, a line typed, the lines cleared.
TEST(SheetGridColumns, TheFitIsRedoneWhenTheLinesChange)
{
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    auto* grid = new SheetGrid({"紙品代號", "紙品名稱", "金額"}, 30, &window);
    lay->addWidget(grid);
    grid->setColWidthTwips(1, 900);
    grid->setColWidthTwips(2, 3000);
    grid->setColWidthTwips(3, 600);   // 40 pixels
    grid->setLineProtocol(true);
    window.resize(300, 300);
    window.show();
    ui::settle();
    const int amountWidth = grid->columnWidth(2);
    grid->loadLines({{"AB12345678901234567"}, {"雪銅紙"}, {"99,999,999.99"}});
    ui::settle();
    EXPECT_TRUE(showsWhole(*grid, 0, "AB12345678901234567"));
    EXPECT_TRUE(showsWhole(*grid, 2, "99,999,999.99"));
    EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0) << "no room for it all: the grid scrolls";
    // A wider amount typed on a new line.
    grid->setActiveCell(2, 3);
    grid->setFocus();
    QTest::keyClicks(grid, "123456789012.55");
    QTest::keyClick(grid, Qt::Key_Return);
    ui::settle();
    ASSERT_EQ(grid->textRC(2, 3), "123456789012.55");
    EXPECT_TRUE(showsWhole(*grid, 2, "123456789012.55"));
    grid->clearLines();
    ui::settle();
    EXPECT_EQ(grid->columnWidth(2), amountWidth) << "back to its own width";
    EXPECT_FALSE(showsWhole(*grid, 0, "AB12345678901234567"));
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
}

// ---- a window that shows every column -----------------------------------------------------------

TEST(SheetGridWindow, WidensOnShowUntilEveryColumnShowsWithinTheScreen)
{
    for (const int screenWidth : {3000, 700}) {
        screen::SetWidthFunction([screenWidth] { return screenWidth; });
        QWidget window;
        auto* lay = new QVBoxLayout(&window);
        auto* grid = new SheetGrid({"A", "B", "C", "D", "E"}, 30, &window);
        lay->addWidget(grid);
        for (int c = 1; c <= 5; ++c) grid->setColWidthTwips(c, 3000);   // 200 pixels each
        window.resize(400, 300);
        WidenToShowAllColumns(window, *grid);
        EXPECT_EQ(window.width(), 400) << "not before it shows";
        window.show();
        ui::settle();
        if (screenWidth == 3000) {
            EXPECT_GT(window.width(), 1000);
            EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "every column in sight";
        } else {
            EXPECT_EQ(window.width(), 684) << "no wider than the screen";
        }
        window.hide();
        window.resize(400, 300);
        window.show();
        ui::settle();
        EXPECT_EQ(window.width(), 400) << "only at the first showing";
    }
    screen::SetWidthFunction({});
}

} // namespace
