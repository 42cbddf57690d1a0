// The grid itself: construction, design, cells, the active cell and the view. Its other jobs have
// files of their own: SheetModel (the cells' store), SheetDelegate (the cell editor, painting),
// SheetHeaders, SheetEditing, SheetKeys, SheetColumnFit, SheetDropDowns, SheetLines (the line
// protocol) and SheetProcedures (the line windows' grid procedures).
#include "common/SheetGrid.h"

#include "common/SheetDelegate.h"
#include "common/SheetHeaders.h"
#include "common/SheetModel.h"
#include "db/Database.h"

#include <QHeaderView>
#include <QScrollBar>

#include <cmath>

namespace {

// Fifteen twips to a pixel, that is 1440 to the inch at 96 dots: 300 twips make 20 pixels, and 310
// round to 21.
int twipsToPx(int twips) { return int(std::lround(twips / 15.0)); }

} // namespace

SheetGrid::SheetGrid(QWidget* parent) : QTableView(parent) { init({}, kDefaultRows); }

SheetGrid::SheetGrid(const QStringList& headings, int rows, QWidget* parent) : QTableView(parent)
{
    init(headings, rows);
}

SheetGrid::~SheetGrid() = default;

// The headers and the model are in place before the header settings and connections, which refer
// to them. Headings and rows come last, so the changes they make already reach fitAfterChange.
void SheetGrid::init(const QStringList& headings, int rows)
{
    m_model = new SheetModel(this);
    setVerticalHeader(new RowNumberHeader(this));
    setHorizontalHeader(new MeasuredOnceHeader(Qt::Horizontal, this));
    setModel(m_model);
    m_delegate = new SheetDelegate(this);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing is not among the triggers, so the view doesn't open an editor on a character key by
    // itself.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setWordWrap(false);
    QFont f(QStringLiteral("新細明體"));
    f.setPointSize(12);
    setFont(f);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lifts the style's minimum, so that very low rows are possible.
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(twipsToPx(kDefaultRowTwips));
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    // The boxes lie at pixel positions taken from the headers and must follow when a column or row
    // changes size.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeAllDropDowns(); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { placeAllDropDowns(); });
    // Texts written (a document loaded, a line added, a value typed): the columns fit them anew.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &SheetGrid::fitAfterChange);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SheetGrid::fitAfterChange);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &SheetGrid::fitAfterChange);
    connect(m_model, &QAbstractItemModel::modelReset, this, &SheetGrid::fitAfterChange);
    setHeadings(headings);
    setRows(rows);
}

// Rows and columns count from 1 here and from 0 in the model, hence the "- 1" in the calls to it.
// With 5 rows, 0 and 6 are both refused.
bool SheetGrid::validCell(int row, int col) const
{
    return row >= 1 && col >= 1 && row <= rows() && col <= cols();
}

// A handler may write cells in its turn: those writes are stored, but m_inChanged keeps them from
// emitting sheetChanged again without end.
void SheetGrid::notifyChanged()
{
    if (!m_eventsOn || m_inChanged) return;
    m_inChanged = true;
    emit sheetChanged();
    m_inChanged = false;
}

// ---- design -----------------------------------------------------------------------------------

void SheetGrid::setHeadings(const QStringList& headings)
{
    // The headings set the number of columns as well, so an empty list leaves a grid without
    // columns.
    m_model->setColCount(int(headings.size()));
    for (int i = 0; i < headings.size(); ++i) m_model->setHeading(i, headings[i]);
    if (!headings.isEmpty()) m_model->headingsChanged(0, int(headings.size()) - 1);
}

QStringList SheetGrid::headings() const
{
    QStringList out;
    for (const SheetModel::ColInfo& c : m_model->cols) out << c.heading;
    return out;
}

QString SheetGrid::heading(int col) const
{
    return col >= 1 && col <= cols() ? m_model->cols[size_t(col - 1)].heading : QString();
}

void SheetGrid::setHeading(int col, const QString& text)
{
    if (col < 1 || col > cols()) return;
    m_model->setHeading(col - 1, text);
    m_model->headingsChanged(col - 1, col - 1);
}

// Needs the exact heading; the first of several equal ones wins, and 0 means none, which the
// column methods ignore as out of range.
int SheetGrid::colOf(const QString& heading) const
{
    for (size_t i = 0; i < m_model->cols.size(); ++i)
        if (m_model->cols[i].heading == heading) return int(i) + 1;
    return 0;
}

int SheetGrid::rows() const { return m_model->rowCount(); }

void SheetGrid::setRows(int n)
{
    if (n < 0) n = 0;
    m_model->setRowCount(n);
}

int SheetGrid::cols() const { return m_model->columnCount(); }

void SheetGrid::setCols(int n)
{
    if (n < 0) n = 0;
    m_model->setColCount(n);
}

// Zero or less hides the column and keeps the designed width it had. Otherwise, with a "0" 8
// pixels wide, 10 characters give 10 * 8 + 4 = 84 pixels.
void SheetGrid::setColWidthChars(int col, double chars)
{
    if (col < 1 || col > cols()) return;
    if (chars <= 0) {
        setColumnHidden(col - 1, true);
        return;
    }
    setColumnHidden(col - 1, false);
    m_model->cols[size_t(col - 1)].designed = int(std::lround(chars * fontMetrics().horizontalAdvance(u'0'))) + 4;
    m_model->cols[size_t(col - 1)].designedDigits = chars;
    // The designed width is set first and fitColumns runs last, so the width on screen may end up
    // different from the one asked for.
    setColumnWidth(col - 1, m_model->cols[size_t(col - 1)].designed);
    fitColumns();
}

void SheetGrid::setColWidthTwips(int col, int twips)
{
    if (col < 1 || col > cols()) return;
    if (twips <= 0) {
        setColumnHidden(col - 1, true);
        return;
    }
    setColumnHidden(col - 1, false);
    m_model->cols[size_t(col - 1)].designed = twipsToPx(twips);
    m_model->cols[size_t(col - 1)].designedDigits = twips / kDesignDigitTwips;
    setColumnWidth(col - 1, m_model->cols[size_t(col - 1)].designed);
    fitColumns();
}

// Gives the width now on screen, not the designed one, and in steps of 15: 1207 twips become 80
// pixels and read back as 1200. A hidden column reads as 0.
int SheetGrid::colWidthTwips(int col) const
{
    if (col < 1 || col > cols() || isColumnHidden(col - 1)) return 0;
    return columnWidth(col - 1) * 15;
}

void SheetGrid::setColHidden(int col, bool hidden)
{
    if (col < 1 || col > cols()) return;
    setColumnHidden(col - 1, hidden);
    fitColumns();
}

bool SheetGrid::isColHidden(int col) const { return col >= 1 && col <= cols() && isColumnHidden(col - 1); }

void SheetGrid::setColFormat(int col, const QString& numberPattern)
{
    if (col < 1 || col > cols()) return;
    m_model->cols[size_t(col - 1)].format = numberPattern;
    m_model->presentAll = true;
    m_model->changed(0, col - 1, rows() - 1, col - 1);
}

QString SheetGrid::colFormat(int col) const
{
    return col >= 1 && col <= cols() ? m_model->cols[size_t(col - 1)].format : QString();
}

void SheetGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 1 || col > cols()) return;
    // Vertical flags are dropped: AlignRight | AlignVCenter is kept as AlignRight.
    m_model->cols[size_t(col - 1)].align = alignment & Qt::AlignHorizontal_Mask;
    m_model->changed(0, col - 1, rows() - 1, col - 1);
}

void SheetGrid::setColLocked(int col, bool locked)
{
    if (col >= 1 && col <= cols()) m_model->cols[size_t(col - 1)].locked = locked;
}

bool SheetGrid::isColLocked(int col) const { return col >= 1 && col <= cols() && m_model->cols[size_t(col - 1)].locked; }

void SheetGrid::setCellLocked(int row, int col, bool locked)
{
    if (validCell(row, col)) m_model->styleRef(row - 1, col - 1).locked = locked;
}

bool SheetGrid::isCellLocked(int row, int col) const { return validCell(row, col) && m_model->locked(row - 1, col - 1); }

// A limit of 0 means none. The unit is the word finishEdit puts after the number in its message.
void SheetGrid::setColMaxBytes(int col, int maxBytes, const QString& unit)
{
    if (col < 1 || col > cols()) return;
    m_model->cols[size_t(col - 1)].maxBytes = maxBytes;
    m_model->cols[size_t(col - 1)].unit = unit;
}

int SheetGrid::colMaxBytes(int col) const { return col >= 1 && col <= cols() ? m_model->cols[size_t(col - 1)].maxBytes : 0; }

void SheetGrid::setColKeyFilter(int col, int mode)
{
    if (col >= 1 && col <= cols()) m_model->cols[size_t(col - 1)].keyMode = mode;
}

void SheetGrid::setColUpperCase(int col, bool upper)
{
    if (col >= 1 && col <= cols()) m_model->cols[size_t(col - 1)].upper = upper;
}

void SheetGrid::setColDeleteClears(int col, bool clears)
{
    if (col >= 1 && col <= cols()) m_model->cols[size_t(col - 1)].deleteClears = clears;
}

void SheetGrid::setColTypingAmends(int col, bool amends)
{
    if (col >= 1 && col <= cols()) m_model->cols[size_t(col - 1)].typingAmends = amends;
}

void SheetGrid::setColListSpan(int col, bool span)
{
    if (col >= 1 && col <= cols()) m_model->cols[size_t(col - 1)].listSpan = span;
}

bool SheetGrid::colListSpan(int col) const { return col >= 1 && col <= cols() && m_model->cols[size_t(col - 1)].listSpan; }

// Sizes the rows from row1 to row2, both included and cut to the grid. A range covering the whole
// grid changes the header's default instead of going row by row. m_rowsSizedApart remembers that
// some rows may differ from the default; while it is set, the early returns here and in
// setDefaultRowHeightTwips must not be taken.
void SheetGrid::setRowHeightTwips(int row1, int row2, int twips)
{
    row1 = std::max(row1, 1);
    row2 = std::min(row2, rows());
    if (row1 > row2) return;
    const int px = std::max(twipsToPx(twips), 0);
    if (row1 == 1 && row2 == rows()) {
        QHeaderView* header = verticalHeader();
        // Rows of the default height are all of that height already.
        if (!m_rowsSizedApart && header->defaultSectionSize() == px && header->hiddenSectionCount() == 0) return;
        header->setDefaultSectionSize(px);
        // The new default resized every shown row; hidden rows keep their own until shown.
        if (header->defaultSectionSize() != px || header->hiddenSectionCount() > 0)
            for (int r = 0; r < rows(); ++r)
                if (rowHeight(r) != px) setRowHeight(r, px);
        m_rowsSizedApart = false;
        return;
    }
    for (int r = row1; r <= row2; ++r) setRowHeight(r - 1, px);
    // Stays set even if px happens to equal the default; the cost is one full pass at the next
    // call for all rows.
    m_rowsSizedApart = true;
}

int SheetGrid::rowHeightTwips(int row) const { return row >= 1 && row <= rows() ? rowHeight(row - 1) * 15 : 0; }

void SheetGrid::setDefaultRowHeightTwips(int twips)
{
    const int px = std::max(twipsToPx(twips), 0);
    // The header walks every row to resize it; rows of the default height are that height already.
    if (!m_rowsSizedApart && verticalHeader()->defaultSectionSize() == px) return;
    verticalHeader()->setDefaultSectionSize(px);
    m_rowsSizedApart = false;
}

// ---- cells ------------------------------------------------------------------------------------

QString SheetGrid::textRC(int row, int col) const
{
    return validCell(row, col) ? m_model->text(row - 1, col - 1) : QString();
}

void SheetGrid::setTextRC(int row, int col, const QString& text)
{
    if (!validCell(row, col)) return;
    m_model->setText(row - 1, col - 1, text);
    m_model->changed(row - 1, col - 1, row - 1, col - 1);
    notifyChanged();
}

// Cells hold text, so the number is read out of it at each call, and setNumberRC writes text in
// turn.
double SheetGrid::numberRC(int row, int col) const { return db::jetVal(textRC(row, col)); }

void SheetGrid::setNumberRC(int row, int col, double value) { setTextRC(row, col, NumberToText(value)); }

QString SheetGrid::displayTextRC(int row, int col) const
{
    return validCell(row, col) ? m_model->display(row - 1, col - 1) : QString();
}

int SheetGrid::lastDataRow() const { return m_model->lastDataRow(); }

// The bounds are not cut to the grid: cells outside it read as empty, so the result has the size
// asked for. Asking for rows 9 to 12 of a 10-row grid gives 4 rows, the last two empty. Reversed
// bounds give an empty array.
SheetArray SheetGrid::readRange(int row1, int col1, int row2, int col2) const
{
    SheetArray out;
    if (row2 < row1 || col2 < col1) return out;
    out.resize(size_t(row2 - row1 + 1), std::vector<QString>(size_t(col2 - col1 + 1)));
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) out[size_t(r - row1)][size_t(c - col1)] = textRC(r, c);
    return out;
}

// Adds rows when the block needs them but not columns: values past the last column are dropped.
// Three rows of values written at row 9 of a 10-row grid make it 11 rows. The inner rows may
// differ in length, and cells that a short one doesn't reach keep their text.
void SheetGrid::writeRange(int row, int col, const SheetArray& values)
{
    if (row < 1 || col < 1 || col > cols() || values.empty()) return;
    const int lastRow = row + int(values.size()) - 1;
    if (lastRow > rows()) setRows(lastRow);
    int lastCol = col;
    for (size_t i = 0; i < values.size(); ++i)
        for (size_t j = 0; j < values[i].size() && col + int(j) <= cols(); ++j) {
            m_model->setText(row - 1 + int(i), col - 1 + int(j), values[i][j]);
            lastCol = std::max(lastCol, col + int(j));
        }
    // One change for the whole block, after the last cell, so that the columns aren't fitted and
    // the window isn't told cell by cell.
    m_model->changed(row - 1, col - 1, lastRow - 1, lastCol - 1);
    notifyChanged();
}

// Removes texts and leaves styles and locks alone. Bounds outside the grid are cut to it.
void SheetGrid::clearRange(int row1, int col1, int row2, int col2)
{
    row1 = std::max(row1, 1);
    col1 = std::max(col1, 1);
    row2 = std::min(row2, rows());
    col2 = std::min(col2, cols());
    if (row1 > row2 || col1 > col2) return;
    const bool wholeRows = col1 == 1 && col2 == cols();
    // Rows below the last one holding text have none to clear.
    const int last = m_model->lastDataRow();
    for (int r = row1; r <= std::min(row2, last); ++r) {
        if (wholeRows) {
            m_model->rows[size_t(r - 1)].text.clear();
        } else {
            for (int c = col1; c <= col2; ++c) m_model->setText(r - 1, c - 1, QString());
        }
    }
    // If the last row with text was in the range, the new last one isn't known here, hence -1,
    // unless whole rows from row 1 down were emptied, which leaves 0. With text down to row 8,
    // clearing whole rows 3 to 10 gives -1, rows 1 to 10 give 0, and rows 2 to 5 keep 8.
    if (last >= row1 && last <= row2) m_model->lastData = wholeRows && row1 == 1 ? 0 : -1;
    else m_model->lastData = last;
    m_model->presentAll = true;
    m_model->changed(row1 - 1, col1 - 1, row2 - 1, col2 - 1);
    notifyChanged();
}

// Moves the rows below up and fills the end with empty ones, so the number of rows stays the same.
// Deleting rows 3 and 4 of 10 brings row 5 to row 3 and leaves 9 and 10 empty. Row heights belong
// to the header and don't move with the contents.
void SheetGrid::deleteRows(int row1, int row2)
{
    row1 = std::max(row1, 1);
    row2 = std::min(row2, rows());
    if (row1 > row2) return;
    auto& data = m_model->rows;
    const size_t count = data.size();
    data.erase(data.begin() + (row1 - 1), data.begin() + row2);
    data.resize(count);
    // The model's row count did not change: tell the view about the moved contents.
    m_model->textsChanged();
    m_model->changed(row1 - 1, 0, rows() - 1, cols() - 1);
    placeAllDropDowns();
    notifyChanged();
}

// Unlike deleteRows this changes the number of rows. The new ones go in before row; rows() + 1 is
// allowed and adds them at the end.
void SheetGrid::insertRows(int row, int count)
{
    if (count <= 0 || row < 1 || row > rows() + 1) return;
    m_model->insertEmptyRows(row - 1, count);
    notifyChanged();
}

// Fields of f that aren't set leave that part of the cell's style as it was, so formats can be
// laid over one another.
void SheetGrid::formatRange(int row1, int col1, int row2, int col2, const SheetFormat& f)
{
    row1 = std::max(row1, 1);
    col1 = std::max(col1, 1);
    row2 = std::min(row2, rows());
    col2 = std::min(col2, cols());
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) {
            SheetModel::CellStyle& s = m_model->styleRef(r - 1, c - 1);
            if (f.fill) s.fill = *f.fill;
            if (f.font) {
                s.font = *f.font;
                // A new font changes how wide a text is, so the cell is reported as if written;
                // rows below the last text have nothing to measure.
                if (r <= m_model->lastDataRow()) m_model->cellWritten(r - 1, c - 1);
            }
            if (f.textColor) s.color = *f.textColor;
            if (f.top) s.top = *f.top;
            if (f.bottom) s.bottom = *f.bottom;
            if (f.left) s.left = *f.left;
            if (f.right) s.right = *f.right;
        }
    if (row1 <= row2 && col1 <= col2) m_model->changed(row1 - 1, col1 - 1, row2 - 1, col2 - 1);
}

// A cell without a style of its own, like one outside the grid, gives a default SheetFormat.
SheetFormat SheetGrid::cellFormat(int row, int col) const
{
    SheetFormat f;
    if (!validCell(row, col)) return f;
    if (const SheetModel::CellStyle* s = m_model->style(row - 1, col - 1)) {
        f.fill = s->fill;
        f.font = s->font;
        f.textColor = s->color;
        f.top = s->top;
        f.bottom = s->bottom;
        f.left = s->left;
        f.right = s->right;
    }
    return f;
}

// Compares whole texts exactly, so an empty text finds the first empty cell. foundRow is left
// untouched when nothing matches.
bool SheetGrid::findText(const QString& text, int col, int row1, int row2, int& foundRow) const
{
    row1 = std::max(row1, 1);
    row2 = std::min(row2, rows());
    for (int r = row1; r <= row2; ++r)
        if (textRC(r, col) == text) {
            foundRow = r;
            return true;
        }
    return false;
}

// ---- active cell, view --------------------------------------------------------------------------

int SheetGrid::activeRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int SheetGrid::activeCol() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : 0;
}

// A real change of cell runs currentChanged, and with it the line protocol and sheetSelChange,
// before this returns.
void SheetGrid::setActiveCell(int row, int col)
{
    if (!validCell(row, col)) return;
    const QModelIndex i = m_model->index(row - 1, col - 1);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
}

QString SheetGrid::activeText() const { return textRC(activeRow(), activeCol()); }

// With scrolling by whole rows the bar's value is the number of shown rows above the top one. For
// row 5 with row 2 hidden, rows 1, 3 and 4 count, so the value is 3.
void SheetGrid::setTopRow(int row)
{
    row = std::clamp(row, 1, std::max(rows(), 1));
    int visible = 0;
    for (int r = 0; r < row - 1; ++r)
        if (!isRowHidden(r)) ++visible;
    verticalScrollBar()->setValue(visible);
}

void SheetGrid::setLeftCol(int col)
{
    col = std::clamp(col, 1, std::max(cols(), 1));
    int visible = 0;
    for (int c = 0; c < col - 1; ++c)
        if (!isColumnHidden(c)) ++visible;
    horizontalScrollBar()->setValue(visible);
}

// Calls nest: after two calls with false, one with true still leaves drawing off. A surplus true
// is ignored, so it can't cancel a later false.
void SheetGrid::setDrawing(bool on)
{
    m_drawingOff += on ? -1 : 1;
    if (m_drawingOff < 0) m_drawingOff = 0;
    const bool enable = m_drawingOff == 0;
    viewport()->setUpdatesEnabled(enable);
    setUpdatesEnabled(enable);
    if (enable) viewport()->update();
}

// A plain switch that doesn't nest. While it is off the window's handlers can't refuse an edit
// either, but the line protocol still runs.
void SheetGrid::setEventsEnabled(bool on) { m_eventsOn = on; }

void SheetGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current == previous) return;
    if (m_lineProtocol) runLineProtocolOnMove();
    // The cell is read anew because the line protocol may have moved it; current could be out of
    // date by now.
    if (m_eventsOn) emit sheetSelChange(activeRow(), activeCol());
}

void SheetGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Box positions are in viewport pixels, so they are worked out again once the view has
    // scrolled.
    placeAllDropDowns();
}

void SheetGrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    // Fitting comes first, as the boxes take their position and width from the columns.
    fitColumns();
    placeAllDropDowns();
}

void SheetGrid::showEvent(QShowEvent* e)
{
    QTableView::showEvent(e);
    fitColumns();
}
