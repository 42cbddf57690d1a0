/*
 * Binds small row sets to a real, shown grid and checks what a user would see and do: texts,
 * column widths, the current row, keys, mouse presses and colours. Grid rows count from 1 because
 * row 0 is the heading, while the grid's Qt model counts data rows from 0, so grid row 3 is model
 * row 2. Most tests bind rows built by the fixture, act through simulated input or the grid's own
 * calls, then read back the row, the selection or a signal spy. The colours come from global
 * variables that applyGridColors reads, so the globals are reset around each test.
 */
#include "common/ResultGrid.h"
#include "common/core/globals.h"
#include "db/Database.h"

#include "Ui.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

// Builds a row set without a database. One shared list of column names serves every row and the
// set itself, so each inner vector must give its values in the order of that list.
db::Rows makeRows(const QStringList& columns, const std::vector<std::vector<QVariant>>& values)
{
    auto cols = std::make_shared<const QStringList>(columns);
    std::vector<db::Row> rows;
    for (const auto& v : values) rows.emplace_back(cols, v);
    return db::Rows(cols, std::move(rows));
}

// The grid is a child of the window, which deletes it, so the raw pointer needs no cleanup and is
// valid just as long as the window.
class ResultGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        grid = new ResultGrid(&window);
        grid->setObjectName("MSHFlexGrid1");
        window.resize(600, 400);
        // The mouse tests take their points from visualRect, which needs a grid with a real size
        // that has been shown and laid out; hence the resize, the show and the settling before any
        // test body runs.
        grid->resize(600, 400);
        window.show();
        ui::settle();
    }
    // The grid colour variables outlive the fixture, so values set by one test would otherwise
    // colour the grids of the next.
    void TearDown() override { resetGlobals(); }

    // Row i holds a code padded to three digits, a name, 1000.5 * i and a key, so row 3 is C003,
    // 客戶3, 3001.5, K3. Row 2 has a null name, which lets a test see how null is shown.
    db::Rows customers(int n)
    {
        std::vector<std::vector<QVariant>> v;
        for (int i = 1; i <= n; ++i)
            v.push_back({QString("C%1").arg(i, 3, 10, QChar('0')), i == 2 ? QVariant() : QVariant(QString("客戶%1").arg(i)),
                         1000.5 * i, QString("K%1").arg(i)});
        return makeRows({"客戶代號", "簡稱", "額度", "H代號"}, v);
    }

    QWidget window;
    ResultGrid* grid = nullptr;
};

TEST_F(ResultGridTest, BindsHeadingsAndTexts)
{
    // The widths are in twips, one for each column; the 0 for H代號 hides that column, yet its value
    // can still be read through hiddenKey.
    grid->bindRows(customers(3), {1200, 2400, 1500, 0});
    EXPECT_EQ(grid->dataRows(), 3);
    EXPECT_EQ(grid->cols(), 4);
    EXPECT_EQ(grid->textMatrix(0, 1), "簡稱");
    EXPECT_EQ(grid->textMatrix(1, 0), "C001");
    EXPECT_EQ(grid->textMatrix(2, 1), "");           // null
    EXPECT_EQ(grid->textMatrix(3, 2), "3001.5");
    EXPECT_EQ(grid->textMatrix(4, 0), "");           // outside
    EXPECT_EQ(grid->hiddenKey(2), "K2");
    EXPECT_EQ(grid->colWidthTwips(0), 1200);
    EXPECT_EQ(grid->colWidthTwips(3), 0);
    EXPECT_TRUE(grid->isColumnHidden(3));
    // Binding makes the first data row current and selects it: row 1 for the grid, row 0 for the
    // selection model.
    EXPECT_EQ(grid->row(), 1);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(0, {}));
}

// A list's headings show whole, and its numbers, codes and dates: their widest value, or a longer
// one among the rows; other columns keep the widths given.
TEST_F(ResultGridTest, HeadingsNumbersAndDatesShowWhole)
{
    // 300 twips are 20 pixels at 96 dpi, far too narrow for this number, so its column passes only
    // if binding widens it.
    const QString longNumber = "B11512310001234";
    grid->bindRows(makeRows({"單號", "日期", "客戶簡稱", "說明欄位的標題", "H單號"},
                            {{longNumber, "1151231", "大華紙業股份有限公司", "x", "K"}}),
                   {300, 300, 1500, 300, 0});
    // The text's width in the grid's own font plus 8 pixels is the least a column may have; a
    // wider one passes too.
    const auto room = [&](const QString& text) { return grid->fontMetrics().horizontalAdvance(text) + 8; };
    EXPECT_GE(grid->columnWidth(0), room(longNumber));
    EXPECT_GE(grid->columnWidth(1), room("1151231"));
    EXPECT_EQ(grid->colWidthTwips(2), 1500) << "a name may be cut";
    const QHeaderView* header = grid->horizontalHeader();
    // The heading is measured with the header's font and the style's margin on both sides, since
    // either may differ from those of the cells.
    EXPECT_GE(grid->columnWidth(3), header->fontMetrics().horizontalAdvance("說明欄位的標題") +
                                        2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header));
    EXPECT_TRUE(grid->isColumnHidden(4));
}

// A list cuts nothing but names: an amount or a quantity wider than its column widens it.
TEST_F(ResultGridTest, FiguresWiderThanTheirColumnShowWhole)
{
    // The long figures stand in the first row and short ones in the second, so the width has to
    // follow the widest row and not the last one read.
    grid->bindRows(makeRows({"客戶簡稱", "應收金額", "數量", "H單號"}, {{"大華紙業股份有限公司", "99,999,999.99", "9,999.000", "K"},
                                                                {"小", "1", "2", "L"}}),
                   {1200, 600, 300, 0});
    const auto room = [&](const QString& text) { return grid->fontMetrics().horizontalAdvance(text) + 8; };
    EXPECT_GE(grid->columnWidth(1), room("99,999,999.99"));
    EXPECT_GE(grid->columnWidth(2), room("9,999.000"));
    EXPECT_EQ(grid->colWidthTwips(0), 1200) << "a name may be cut";
}

TEST_F(ResultGridTest, RebindKeepsTheRowOrTakesTheLast)
{
    grid->bindRows(customers(5), {1200, 2400, 1500, 0});
    grid->setRow(4);
    // Binding without widths keeps both the current row, as row 4 still exists among five, and the
    // widths given earlier.
    grid->bind(customers(5));
    EXPECT_EQ(grid->row(), 4);
    EXPECT_TRUE(grid->isColumnHidden(3));   // the widths stay
    // Row 4 is beyond the two rows now bound, so the last one, 2, becomes current.
    grid->bind(customers(2));
    EXPECT_EQ(grid->row(), 2);
    grid->bind(customers(0));
    EXPECT_EQ(grid->dataRows(), 0);
    EXPECT_EQ(grid->row(), 0);
    EXPECT_EQ(grid->textMatrix(0, 0), "客戶代號");   // the heading row stays
    // After an empty list, where the current row was 0, a filled one starts at its first row
    // again.
    grid->bind(customers(3));
    EXPECT_EQ(grid->row(), 1);
    grid->setRow(3);
    // Without this call the same three rows bound again would keep row 3; with it the grid starts
    // at row 1.
    grid->resetRememberedRow();
    grid->bind(customers(3));
    EXPECT_EQ(grid->row(), 1);
}

TEST_F(ResultGridTest, EnterAndDoubleClickActivateTheRow)
{
    grid->bind(customers(3));
    QSignalSpy activated(grid, &ResultGrid::rowActivated);
    // The keys below need the grid to have the focus. Down then moves from row 1, chosen by the
    // binding, to row 2.
    ui::focus(grid);
    ui::key(grid, Qt::Key_Down);
    EXPECT_EQ(grid->row(), 2);
    ui::key(grid, Qt::Key_Return);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 2);

    // Model row 2 is grid row 3, the number the signal must carry.
    const QRect r = grid->visualRect(grid->model()->index(2, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(1).at(0).toInt(), 3);

    grid->bind(customers(0));
    ui::key(grid, Qt::Key_Return);
    EXPECT_EQ(activated.count(), 2);   // no data row, nothing to open
}

// A list has no search by typing: a letter or digit typed leaves the row where it is, so Enter
// opens the row the clerk chose.
TEST_F(ResultGridTest, TypingLeavesTheRowWhereItIs)
{
    // Twelve rows are needed so that C010 to C012 exist: a search by typing would jump to one of
    // them on "C01" and leave row 2.
    grid->bind(customers(12));
    ui::focus(grid);
    ui::key(grid, Qt::Key_Down);
    ASSERT_EQ(grid->row(), 2);
    QTest::keyClicks(grid, QStringLiteral("C01"));
    EXPECT_EQ(grid->row(), 2);
    QSignalSpy activated(grid, &ResultGrid::rowActivated);
    ui::key(grid, Qt::Key_Return);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 2);
}

TEST_F(ResultGridTest, ClickSelectsOneWholeRowAndReportsTheButton)
{
    grid->bind(customers(4));
    QSignalSpy down(grid, &ResultGrid::mouseDown);
    const QRect r2 = grid->visualRect(grid->model()->index(1, 1));
    const QRect r4 = grid->visualRect(grid->model()->index(3, 1));
    QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r2.center());
    // The pointer is dragged from row 2 to row 4 with the button down. An extending selection
    // would take in rows 2 to 4; here the pressed row stays the one selected.
    QTest::mouseMove(grid->viewport(), r4.center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r4.center());
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 4);   // every column of that row
    // The signal's first argument is the grid row and its third the button.
    ASSERT_GE(down.count(), 1);
    EXPECT_EQ(down.at(0).at(0).toInt(), 2);
    EXPECT_EQ(down.at(0).at(2).value<Qt::MouseButton>(), Qt::LeftButton);
}

// The right button acts on the row chosen before it, wherever the pointer is: it moves neither the
// row nor the selection. The heading row is part of the list: a click there chooses the first row,
// and any press on it is reported as one on row 0.
TEST_F(ResultGridTest, TheRightButtonKeepsTheRowAndTheHeadingChoosesTheFirst)
{
    grid->bind(customers(4));
    grid->setRow(3);
    QSignalSpy down(grid, &ResultGrid::mouseDown);
    QHeaderView* heading = grid->horizontalHeader();
    // The middle of the second heading section, in the coordinates of the header's viewport. It
    // keeps clear of the section borders, where a press would start resizing a column.
    const QPoint onHeading(heading->sectionViewportPosition(1) + heading->sectionSize(1) / 2, heading->height() / 2);
    // Each case names the widget pressed, the point in that widget and the row mouseDown must
    // report: 1 for the first data row, 0 both below the rows and on the heading.
    const struct {
        const char* where;
        QWidget* target;
        QPoint pos;
        int reportedRow;
    } presses[] = {{"another row", grid->viewport(), grid->visualRect(grid->model()->index(0, 1)).center(), 1},
                   {"below the rows", grid->viewport(), QPoint(20, grid->viewport()->height() - 5), 0},
                   {"the heading", heading->viewport(), onHeading, 0}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.where);
        // Cleared for each case so that the count of 1 below covers this press alone.
        down.clear();
        ui::click(p.target, Qt::RightButton, p.pos);
        EXPECT_EQ(grid->row(), 3);
        ASSERT_EQ(grid->selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(grid->selectionModel()->selectedRows().front().row(), 2);
        ASSERT_EQ(down.count(), 1);
        EXPECT_EQ(down.at(0).at(0).toInt(), p.reportedRow);
        EXPECT_EQ(down.at(0).at(2).value<Qt::MouseButton>(), Qt::RightButton);
    }
    // The same point with the left button does move the choice, from row 3 to row 1.
    ui::click(heading->viewport(), Qt::LeftButton, onHeading);
    EXPECT_EQ(grid->row(), 1);
    ASSERT_EQ(grid->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(grid->selectionModel()->selectedRows().front().row(), 0);
    // An empty list has no row to choose.
    grid->bind(customers(0));
    ui::click(heading->viewport(), Qt::LeftButton, onHeading);
    EXPECT_EQ(grid->row(), 0);
}

TEST_F(ResultGridTest, TheTextsOfARow)
{
    grid->bind(customers(3));
    grid->setRow(3);
    const QStringList t = grid->rowTexts(grid->row());
    // Stops the test before the indexing below if the list is too short.
    ASSERT_GE(t.size(), 4);
    EXPECT_EQ(t[0], "C003");
    EXPECT_EQ(t[1], "客戶3");
    EXPECT_EQ(t[3], "K3");
    // Row 4 does not exist among three, which gives an empty list and no error.
    EXPECT_TRUE(grid->rowTexts(4).isEmpty());
    grid->setTextMatrix(3, 1, "Ⅴ");
    EXPECT_EQ(grid->textMatrix(3, 1), "Ⅴ");
}

TEST_F(ResultGridTest, ColoursFromTheGridVariables)
{
    // A colour is kept as the decimal text of a number whose lowest byte is red, then green, then
    // blue. 255 is pure red, and 0xC0FFFF has red FF, green FF and blue C0, which is (255, 255,
    // 192).
    gGridBackColorSel = QString::number(255);   // red
    gGridBackColor = QString::number(0xC0FFFF);
    grid->applyGridColors();
    grid->bind(customers(1));
    EXPECT_EQ(grid->palette().color(QPalette::Highlight), QColor(255, 0, 0));
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 192));
    // Empty variables: the start-up colours.
    resetGlobals();
    grid->applyGridColors();
    EXPECT_EQ(grid->palette().color(QPalette::Base), QColor(0, 192, 192));
}

TEST_F(ResultGridTest, AGridShownLaterShowsTheColoursSetWhileItWasHidden)
{
    // A query page's grid: hidden while its window opens, its colours changed meanwhile.
    QWidget page;
    auto* hidden = new ResultGrid(&page);
    gGridLineColor = QString::number(255);        // red
    // 0xFF00 fills the middle byte, green, and has to reach the style sheet as #00ff00; the line
    // colour 255 likewise becomes #ff0000, with the bytes in the opposite order.
    gGridBackColorFixed = QString::number(0xFF00);   // green
    hidden->applyGridColors();
    page.show();
    ui::settle();
    EXPECT_TRUE(hidden->styleSheet().contains(QStringLiteral("gridline-color: #ff0000"))) << hidden->styleSheet().toStdString();
    EXPECT_TRUE(hidden->horizontalHeader()->styleSheet().contains(QStringLiteral("background-color: #00ff00")));
    // gGridBackColor was not set, so the background keeps its start-up colour although the other
    // two changed.
    EXPECT_EQ(hidden->palette().color(QPalette::Base), QColor(0, 192, 192));
}

} // namespace
