#pragma once
// ResultGrid: the read-only result list of query pages and lookup windows.
//
// It shows a query result with one fixed heading row (the statement's column names, aliases
// included) and one grid column per selected column. Rows and columns are addressed as the
// query pages describe them: row 0 is the heading row, data rows are 1..dataRows(); columns
// count from 0. Widths are in twips (15 twips = 1 pixel); width 0 hides a column (the last
// column of a query list is usually its hidden key). Colours come from the grid colour
// variables gGridBackColor… (globals.h), or their start values when those are empty.
//
// Selection is always the whole current row, and only one row: a click selects the row under
// the pointer, dragging selects nothing further. Re-binding keeps the current row number (or the
// last row when the result got shorter).
//
//   auto* grid = new ResultGrid(this);
//   grid->setObjectName("MSHFlexGrid1");
//   grid->bind(db::conn().query(sql, params));
//   grid->setColWidthsTwips({1200, 2400, 0});
//   connect(grid, &ResultGrid::rowActivated, this, [=](int row) { open(grid->textMatrix(row, 2)); });
#include <QList>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

namespace db { class Rows; }
class ResultModel;

class ResultGrid : public QTableView {
    Q_OBJECT
public:
    explicit ResultGrid(QWidget* parent = nullptr);

    // ---- contents ----------------------------------------------------------------------------
    // Shows a fetched result; null values as "", numbers in their shortest form.
    void bind(const db::Rows& rows);
    // Shows rows given as texts (each row one QStringList, as many entries as headings).
    void bind(const QStringList& headings, const std::vector<QStringList>& rows);
    // Shows the first rows of a longer list; `more(n)` gives up to n further rows, fewer at the end.
    // The grid asks for more as the user scrolls down, pages down or goes to the last row
    // (Ctrl+End), and when a row beyond those shown is made current (setRow).
    using RowFeed = std::function<std::vector<QStringList>(int count)>;
    void bind(const QStringList& headings, const std::vector<QStringList>& rows, RowFeed more);
    // Whether rows of the list are still to come; reading them all, or up to data row `row`.
    bool canFetchMore() const;
    void fetchAll();
    void fetchTo(int row);
    // bind(rows), then setColWidthsTwips(widthsTwips).
    void bindRows(const db::Rows& rows, const QList<int>& widthsTwips);
    // The next bind starts at row 1 instead of the current row number.
    void resetRememberedRow() { m_forgetRow = true; }
    // Keeps the headings, removes every data row.
    void clearRows();
    // The data rows shown so far (a list still being read shows more later: canFetchMore).
    int dataRows() const;
    int rowCount() const { return dataRows(); }
    int cols() const;
    QString heading(int col) const;
    // The first column with exactly this heading; -1 when none.
    int colOf(const QString& heading) const;
    // Row 0 gives the heading; "" outside the grid.
    QString textMatrix(int row, int col) const;
    // Writes a cell of a data row (a mark column, for example).
    void setTextMatrix(int row, int col, const QString& text);
    QStringList rowTexts(int row) const;
    // The text of the last (hidden key) column of `row` (0 = the current row).
    QString hiddenKey(int row = 0) const;

    // ---- current row -------------------------------------------------------------------------
    // The current data row, 1..dataRows(); 0 when the grid has no rows.
    int row() const;
    // Makes `row` current (clamped to 1..dataRows(), after reading the list up to it) and selects it whole.
    void setRow(int row);
    // Shows (true) or hides (false) the highlight of the current row.
    void setHighlight(bool on);
    bool highlight() const { return m_highlight; }

    // ---- layout ------------------------------------------------------------------------------
    void setColWidthTwips(int col, int twips);
    // Widths from column 0 on; kept and applied again after every bind. A shown column is never
    // narrower than its heading, nor one of a known kind (a document number, code or date:
    // WidestValueOf) than its widest value, nor any but a name's (IsNameHeading) than the widest
    // of its values among the rows shown.
    void setColWidthsTwips(const QList<int>& twips);
    // The scroll bars shown or hidden now, as the columns and rows leave them (the view otherwise
    // does it over the next event passes, painting its window again): for a window's opening load.
    void settleScrollBars();
    int colWidthTwips(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);
    void setHeadingAlignment(int col, Qt::Alignment alignment);
    // Height of a data row (1..dataRows()); 0 hides it.
    void setRowHeightTwips(int row, int twips);
    // Colours from gGridBackColorBkg, gGridBackColor, gGridBackColorFixed, gGridForeColorFixed,
    // gGridBackColorSel, gGridForeColorSel and gGridLineColor (done once when constructed).
    void applyGridColors();
    void applyGlobalColors() { applyGridColors(); }

signals:
    // Enter on a data row, or a double click on one.
    void rowActivated(int row);
    void enterPressed(int row);
    void rowDoubleClicked(int row);
    // A mouse button went down over the grid, its heading row included: data row under the pointer
    // (0 on the heading or none), column (-1 on none), button. A left press moves the current row
    // there (the heading: to row 1); the right button moves nothing and acts on the current row.
    void mouseDown(int row, int col, Qt::MouseButton button);
    // The current row changed.
    void rowChanged(int row);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // No search by typing: a list moves by its keys and clicks only.
    void keyboardSearch(const QString&) override {}
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void applyWidths();
    int leastWidth(int col) const;
    int firstVisibleCol() const;

    ResultModel* m_model = nullptr;
    QList<int> m_widths;
    bool m_highlight = true;
    bool m_forgetRow = false;
};
