/*
 * Shows a list as a table whose rows count from 1, with row 0 as the headings, and translates to
 * the 0-based model inside. Each bind replaces the model's contents, applies the remembered column
 * widths and returns to the row chosen before, as far as it still exists. A list may also arrive
 * in steps through a feed; moves to a row, keys and the view itself pull further rows when they
 * need them. Colours come from global settings, and the style sheets wait until the grid is first
 * shown. Mouse and keyboard input is reported as signals with 1-based rows.
 */
#include "common/ResultGrid.h"
#include "common/GridColumns.h"
#include "common/core/WidestValues.h"

#include "common/FormInput.h"
#include "common/TextProcs.h"
#include "common/core/globals.h"
#include "db/Database.h"

#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

#include <cmath>
#include <optional>

// Holds the contents behind the grid. Rows come either from source or, when that is empty, from
// texts, and edited lies over both. Rows from a feed are appended to texts, so a feed belongs with
// rows given as texts.
class ResultModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    QStringList headings;
    // A fetched result is kept as it came and turned into text cell by cell as the view asks
    // (a lookup may hold 100 000 rows); rows given as texts are kept as texts.
    db::Rows source;
    std::vector<QStringList> texts;
    ResultGrid::RowFeed more;        // the rest of a list read in steps; empty once it is all here
    int generation = 0;              // counts the binds
    // Row 2, column 3 has the key 2 * 65536 + 3 = 131075; keys stay distinct as long as there are
    // fewer than 65536 columns.
    QHash<qint64, QString> edited;   // cells written by setTextMatrix, by row * 65536 + column
    std::vector<std::optional<Qt::Alignment>> align, headingAlign;
    QColor cellColor;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : (source.empty() ? int(texts.size()) : source.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        // The headings decide the column count, so a row may be shorter; cell() gives empty text
        // for the columns it lacks.
        return parent.isValid() ? 0 : int(headings.size());
    }

    QString cell(int r, int c) const
    {
        // An edited cell wins over the bound data, which itself is never changed.
        if (!edited.isEmpty()) {
            const auto it = edited.constFind(qint64(r) * 65536 + c);
            if (it != edited.constEnd()) return *it;
        }
        if (!source.empty()) {
            const db::Row& row = source[r];
            return c < row.size() ? VariantText(row[c]) : QString();
        }
        return texts[size_t(r)].value(c);
    }

    QStringList rowTexts(int r) const
    {
        QStringList out;
        for (int c = 0; c < int(headings.size()); ++c) out << cell(r, c);
        return out;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        const size_t c = size_t(index.column());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return cell(index.row(), index.column());
        case Qt::TextAlignmentRole:
            // Only the horizontal part is stored per column; a column without an entry is
            // left-aligned.
            return QVariant::fromValue((c < align.size() && align[c] ? *align[c] : Qt::AlignLeft) | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            if (cellColor.isValid()) return QBrush(cellColor);
            return {};
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal) return QAbstractTableModel::headerData(section, o, role);
        const size_t c = size_t(section);
        if (role == Qt::DisplayRole) return headings.value(section);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue((c < headingAlign.size() && headingAlign[c] ? *headingAlign[c] : Qt::AlignHCenter) |
                                       Qt::AlignVCenter);
        return {};
    }

    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && bool(more); }
    void fetchMore(const QModelIndex& parent) override
    {
        if (!parent.isValid()) fetch(kFetchStep);
    }
    static constexpr int kFetchStep = 200;

    // Appends up to `count` rows from the feed; the feed ends when it gives fewer.
    void fetch(int count)
    {
        // Also stops a nested call, because more is empty while the feed runs.
        if (!more || count <= 0) return;
        // The feed is taken while it runs: a view asking again from inside gets nothing.
        ResultGrid::RowFeed feed = std::move(more);
        more = nullptr;
        // The feed is outside code and may lead to another bind before it returns. reset() raises
        // generation, so comparing it afterwards shows whether these rows still belong to the
        // list.
        const int bound = generation;
        std::vector<QStringList> rows = feed(count);
        if (bound != generation) return;   // bound again meanwhile
        // Asked for 200, a feed that gives 200 is kept and one that gives 150 is finished. A list
        // that ends exactly on a step costs one more call, which returns no rows.
        if (int(rows.size()) >= count) more = std::move(feed);
        if (rows.empty()) return;
        const int first = int(texts.size());
        // The last row is inclusive: 50 rows added to 200 are announced as 200 to 249. The
        // announcement must come before texts grows.
        beginInsertRows({}, first, first + int(rows.size()) - 1);
        texts.insert(texts.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        endInsertRows();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // No editable flag, so the user cannot change a cell; setCell is the way in.
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void reset(const QStringList& h, std::vector<QStringList> r, db::Rows fetched = {}, ResultGrid::RowFeed feed = {})
    {
        beginResetModel();
        // Makes a fetch that is still running discard its rows instead of adding them to the new
        // list.
        ++generation;
        more = std::move(feed);
        // Alignments go by column number, so they survive a bind with the same headings and are
        // dropped when the headings differ. The comparison has to come before headings is
        // replaced.
        if (h != headings) {
            align.clear();
            headingAlign.clear();
        }
        headings = h;
        texts = std::move(r);
        source = std::move(fetched);
        // Edits are keyed by position and would otherwise appear on unrelated rows of the new
        // list.
        edited.clear();
        endResetModel();
    }

    void setCell(int r, int c, const QString& text)
    {
        edited.insert(qint64(r) * 65536 + c, text);
        emit dataChanged(index(r, c), index(r, c));
    }

    // Needs at least one row and one column to form valid corner indexes; callers check rowCount()
    // first.
    void everything() { emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1)); }
};

namespace {

// The setting is used when its text converts to a valid colour, otherwise the number given as the
// start value.
QColor gridColor(const QString& variable, qint64 startValue)
{
    const QColor c = ColorFromNumber(variable);
    return c.isValid() ? c : ColorFromNumber(startValue);
}

// Puts a grid's style sheets on when it first shows: a sheet polishes the grid again, which a grid
// not shown yet (a window's query page until it is used) need not pay for.
class SheetsOnShow : public QObject {
public:
    // applyGridColors looks for a child of this name so that repeated calls before the first show
    // install only one filter.
    static inline const QString kName = QStringLiteral("sheetsOnShow");
    explicit SheetsOnShow(QObject* grid) : QObject(grid) { setObjectName(kName); }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            auto* grid = static_cast<ResultGrid*>(watched);
            // Works once: it is detached before the colours are applied, and deleteLater is used
            // because the object is still running its own handler. The grid already counts as
            // visible during its show event, so applyGridColors now sets the sheets.
            grid->removeEventFilter(this);
            deleteLater();
            grid->applyGridColors();
        }
        return false;
    }
};

} // namespace

ResultGrid::ResultGrid(QWidget* parent) : QTableView(parent)
{
    m_model = new ResultModel(this);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control instead of from cell to cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    // With no minimum here or in the horizontal header, rows and columns can be as small as the
    // width and height setters ask.
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setStretchLastSection(false);
    // Presses on the headings go to the header's viewport and not to the grid, so eventFilter has
    // to watch that widget.
    horizontalHeader()->viewport()->installEventFilter(this);
    applyGridColors();
}

void ResultGrid::applyGridColors()
{
    const QColor bkg = gridColor(gGridBackColorBkg, 12632064);
    const QColor cell = gridColor(gGridBackColor, 15728381);
    const QColor fixed = gridColor(gGridBackColorFixed, 14221312);
    const QColor fixedFore = gridColor(gGridForeColorFixed, 16777215);
    const QColor sel = gridColor(gGridBackColorSel, 16747326);
    const QColor selFore = gridColor(gGridForeColorSel, 16777215);
    const QColor line = gridColor(gGridLineColor, 4868863);

    QPalette p = palette();
    // Setting both groups keeps the selected row's colours when the window loses the focus.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, bkg);
        p.setColor(group, QPalette::Highlight, sel);
        p.setColor(group, QPalette::HighlightedText, selFore);
    }
    setPalette(p);
    // Cells get their colour through the model's background role, while the palette's Base fills
    // the area without cells.
    m_model->cellColor = cell;
    // The style sheet is what carries the grid line colour; it repeats the palette's colours so
    // that polishing keeps them.
    const QString sheet = QStringLiteral("QTableView { background-color: %1; gridline-color: %2; "
                                         "selection-background-color: %3; selection-color: %4; }")
                              .arg(bkg.name(), line.name(), sel.name(), selFore.name());
    const QString headerSheet =
        QStringLiteral("QHeaderView { background-color: %4; } QHeaderView::section { background-color: %1; color: %2; border: 0px; "
                       "border-right: 1px solid %3; border-bottom: 1px solid %3; padding: 2px; }")
            .arg(fixed.name(), fixedFore.name(), line.name(), bkg.name());
    // Hidden grids take the palette and cell colour at once and leave the sheets to the filter,
    // which calls this method again at the first show.
    if (!isVisible()) {
        if (!findChild<QObject*>(SheetsOnShow::kName, Qt::FindDirectChildrenOnly)) installEventFilter(new SheetsOnShow(this));
        if (m_model->rowCount() > 0) m_model->everything();
        return;
    }
    // Setting a style sheet re-polishes the grid: only when the colours changed.
    if (styleSheet() != sheet) setStyleSheet(sheet);
    if (horizontalHeader()->styleSheet() != headerSheet) horizontalHeader()->setStyleSheet(headerSheet);
    if (m_model->rowCount() > 0) m_model->everything();
}

// ---- contents ---------------------------------------------------------------------------------

void ResultGrid::bind(const db::Rows& rows)
{
    // Read before the reset, which loses the current row. A grid on row 7 that gets 5 rows ends on
    // row 5; without a current row it starts at 1. m_forgetRow makes just this one bind start at
    // row 1.
    const int remembered = m_forgetRow ? 1 : std::max(row(), 1);
    m_forgetRow = false;
    m_model->reset(rows.columns(), {}, rows);
    applyWidths();
    if (dataRows() > 0) setRow(std::min(remembered, dataRows()));
}

void ResultGrid::bind(const QStringList& headings, const std::vector<QStringList>& rows)
{
    const int remembered = m_forgetRow ? 1 : std::max(row(), 1);
    m_forgetRow = false;
    m_model->reset(headings, rows);
    applyWidths();
    if (dataRows() > 0) setRow(std::min(remembered, dataRows()));
}

void ResultGrid::bind(const QStringList& headings, const std::vector<QStringList>& rows, RowFeed more)
{
    const int remembered = m_forgetRow ? 1 : std::max(row(), 1);
    m_forgetRow = false;
    m_model->reset(headings, rows, {}, std::move(more));
    applyWidths();
    // Reads far enough for the old row to exist again: with row 450 remembered and 200 rows given,
    // 250 more are asked for. If the feed ends sooner, the last row is chosen.
    fetchTo(remembered);
    if (dataRows() > 0) setRow(std::min(remembered, dataRows()));
}

bool ResultGrid::canFetchMore() const { return bool(m_model->more); }

// Each step asks for as many rows as are already there, at least 200, so the list doubles (200,
// 400, 800) and long lists need few feed calls. It ends when the feed gives fewer than asked.
void ResultGrid::fetchAll()
{
    while (m_model->more) m_model->fetch(std::max(dataRows(), int(ResultModel::kFetchStep)));
}

// Asks for the missing rows but never for fewer than a step of 200, and does nothing once the row
// is there or the feed has ended.
void ResultGrid::fetchTo(int row)
{
    while (m_model->more && dataRows() < row) m_model->fetch(std::max(row - dataRows(), int(ResultModel::kFetchStep)));
}

void ResultGrid::bindRows(const db::Rows& rows, const QList<int>& widthsTwips)
{
    // The rows come first because widths are measured against the headings and values now shown.
    bind(rows);
    setColWidthsTwips(widthsTwips);
}

// Keeping the headings keeps the columns and their alignments; a feed still open is dropped with
// the rows.
void ResultGrid::clearRows() { m_model->reset(m_model->headings, {}); }

int ResultGrid::dataRows() const { return m_model->rowCount(); }
int ResultGrid::cols() const { return m_model->columnCount(); }
QString ResultGrid::heading(int col) const { return m_model->headings.value(col); }
// An unknown heading gives -1, which textMatrix answers with empty text and setTextMatrix ignores.
int ResultGrid::colOf(const QString& heading) const { return int(m_model->headings.indexOf(heading)); }

QString ResultGrid::textMatrix(int row, int col) const
{
    if (col < 0 || col >= cols()) return {};
    // Row 0 is the heading row, so data row r is model row r - 1.
    if (row == 0) return heading(col);
    if (row < 1 || row > dataRows()) return {};
    return m_model->cell(row - 1, col);
}

void ResultGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (row >= 1 && row <= dataRows() && col >= 0 && col < cols()) m_model->setCell(row - 1, col, text);
}

QStringList ResultGrid::rowTexts(int row) const
{
    if (row < 1 || row > dataRows()) return {};
    return m_model->rowTexts(row - 1);
}

// The last column is taken as the row's key, which works whether or not that column is shown. A
// row of 0 or less means the current one.
QString ResultGrid::hiddenKey(int row) const
{
    if (row <= 0) row = this->row();
    return textMatrix(row, cols() - 1);
}

// ---- current row ------------------------------------------------------------------------------

int ResultGrid::row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

// setRow needs a column that is shown, because the view does not scroll to an index in a hidden
// one.
int ResultGrid::firstVisibleCol() const
{
    for (int c = 0; c < cols(); ++c)
        if (!isColumnHidden(c) && columnWidth(c) > 0) return c;
    return 0;
}

void ResultGrid::setRow(int row)
{
    if (cols() == 0) return;
    // Must come before the clamp, which would otherwise hold the row to what has been read so far.
    fetchTo(row);
    if (dataRows() == 0) return;
    row = std::clamp(row, 1, dataRows());
    const QModelIndex i = m_model->index(row - 1, firstVisibleCol());
    // With the highlight off the current row still moves, so row() and rowChanged work, but
    // nothing is selected.
    selectionModel()->setCurrentIndex(i, m_highlight ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                     : QItemSelectionModel::NoUpdate);
    scrollTo(i);
}

void ResultGrid::setHighlight(bool on)
{
    m_highlight = on;
    // The order matters when switching on: selectRow has no effect while the mode is NoSelection.
    // Switching off clears the selection but keeps the current row.
    if (on) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        if (row() > 0) selectRow(row() - 1);
    } else {
        clearSelection();
        setSelectionMode(QAbstractItemView::NoSelection);
    }
}

// ---- layout -----------------------------------------------------------------------------------

void ResultGrid::setColWidthTwips(int col, int twips)
{
    if (col < 0) return;
    while (m_widths.size() <= col) m_widths << -1;
    // Kept even for a column that does not exist yet, so widths may be set before the first bind;
    // applyWidths uses them then. Gaps are filled with -1, meaning no width was given.
    m_widths[col] = twips;
    if (col >= cols()) return;
    if (twips <= 0) {
        setColumnHidden(col, true);
    } else {
        setColumnHidden(col, false);
        // 15 twips make one pixel: 1500 twips ask for 100 pixels, and the column becomes wider if
        // leastWidth needs more.
        setColumnWidth(col, std::max(int(std::lround(twips / 15.0)), leastWidth(col)));
    }
}

int ResultGrid::leastWidth(int col) const
{
    const QString h = heading(col);
    int least = HeadingRoom(*horizontalHeader(), h);
    // Columns with a name heading need room for the heading only, so long names may be cut off.
    if (IsNameHeading(h)) return least;
    const QString widest = WidestValueOf(h);
    // The known widest value for this heading counts even when no shown row holds it, so the width
    // does not depend on the current rows alone. The loop below looks at 200 rows at most, which
    // bounds the cost for long lists.
    if (!widest.isEmpty()) least = std::max(least, CellRoom(*this, widest));
    // A wider value among the rows shown: only names are cut.
    for (int r = 1; r <= std::min(dataRows(), 200); ++r)
        if (const QString t = textMatrix(r, col); !t.isEmpty()) least = std::max(least, CellRoom(*this, t));
    return least;
}

void ResultGrid::setColWidthsTwips(const QList<int>& twips)
{
    for (int i = 0; i < twips.size(); ++i) setColWidthTwips(i, twips[i]);
}

void ResultGrid::settleScrollBars()
{
    // Recomputes the scroll ranges now; the queued call sent below then acts on them, so the
    // viewport has its final size when this returns.
    updateGeometries();
    // The scroll area shows or hides its bars in a queued call once their ranges change.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

int ResultGrid::colWidthTwips(int col) const
{
    if (col < 0 || col >= cols() || isColumnHidden(col)) return 0;
    // Goes back from whole pixels, so it can differ from the width that was set: 1000 twips become
    // 67 pixels and read back as 1005.
    return columnWidth(col) * 15;
}

void ResultGrid::applyWidths()
{
    for (int c = 0; c < cols(); ++c) {
        const int w = c < m_widths.size() ? m_widths[c] : -1;
        if (w < 0) {
            // Shows the column again, since an earlier list may have hidden the one at this
            // position.
            setColumnHidden(c, false);
        } else {
            // Goes through the setter again because the least width depends on the rows just
            // bound.
            setColWidthTwips(c, w);
        }
    }
}

void ResultGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= cols()) return;
    // Columns added by the resize hold no value and so keep the default alignment.
    if (m_model->align.size() <= size_t(col)) m_model->align.resize(size_t(col) + 1);
    m_model->align[size_t(col)] = alignment & Qt::AlignHorizontal_Mask;
    if (dataRows() > 0) m_model->everything();
}

void ResultGrid::setHeadingAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= cols()) return;
    if (m_model->headingAlign.size() <= size_t(col)) m_model->headingAlign.resize(size_t(col) + 1);
    m_model->headingAlign[size_t(col)] = alignment & Qt::AlignHorizontal_Mask;
    horizontalHeader()->viewport()->update();
}

void ResultGrid::setRowHeightTwips(int row, int twips)
{
    if (row < 1 || row > dataRows()) return;
    // Rounded to whole pixels at 15 twips each; a negative height becomes 0.
    setRowHeight(row - 1, std::max(int(std::lround(twips / 15.0)), 0));
}

// ---- events -----------------------------------------------------------------------------------

void ResultGrid::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (row() > 0) {
            // The number is taken once, so both signals name the same row even if a slot of the
            // first moves or rebinds the grid.
            const int r = row();
            emit enterPressed(r);
            emit rowActivated(r);
            e->accept();
            return;
        }
    }
    // Rows still to come are read before the move needs them.
    if (m_model->more) {
        const bool ctrl = e->modifiers() & Qt::ControlModifier;
        // Rows that fit the viewport, at least 1: 400 pixels at 20 per row make 20. From row 30,
        // Page Down then reads up to row 71 and Down up to row 51, which keeps rows ready beyond
        // the move.
        const int page = std::max(viewport()->height() / std::max(verticalHeader()->defaultSectionSize(), 1), 1);
        if (e->key() == Qt::Key_End && ctrl) fetchAll();
        else if (e->key() == Qt::Key_PageDown) fetchTo(row() + 2 * page + 1);
        else if (e->key() == Qt::Key_Down) fetchTo(row() + page + 1);
    }
    QTableView::keyPressEvent(e);
}

void ResultGrid::mousePressEvent(QMouseEvent* e)
{
    // The right button acts on the row chosen before it, wherever the pointer is.
    if (e->button() == Qt::RightButton) e->accept();
    else QTableView::mousePressEvent(e);
    const QModelIndex i = indexAt(e->position().toPoint());
    // Sent after the press was handled, so for the left button row() is already the new row. For
    // the right button the signal carries the row under the pointer while row() remains the chosen
    // one. Empty space is reported as row 0, column -1.
    emit mouseDown(i.isValid() ? i.row() + 1 : 0, i.isValid() ? i.column() : -1, e->button());
}

void ResultGrid::mouseReleaseEvent(QMouseEvent* e)
{
    // Kept from the base class like the press, which it never saw either.
    if (e->button() == Qt::RightButton) e->accept();
    else QTableView::mouseReleaseEvent(e);
}

bool ResultGrid::eventFilter(QObject* watched, QEvent* e)
{
    // The heading row is a row of the list: a click there chooses the first row (not while it
    // widens a column), and every press on it is reported as one on row 0.
    if (watched == horizontalHeader()->viewport() && e->type() == QEvent::MouseButtonPress) {
        const auto* me = static_cast<const QMouseEvent*>(e);
        QHeaderView* heading = horizontalHeader();
        // The split cursor is the sign that the pointer is on a column border, where the press
        // starts a resize.
        if (me->button() == Qt::LeftButton && heading->cursor().shape() != Qt::SplitHCursor && dataRows() > 0) setRow(1);
        emit mouseDown(0, heading->logicalIndexAt(me->position().toPoint()), me->button());
    }
    // The press is passed on, so the header can still resize its columns.
    return QTableView::eventFilter(watched, e);
}

void ResultGrid::mouseMoveEvent(QMouseEvent* e)
{
    // Dragging never widens or moves the selection.
    if (e->buttons() != Qt::NoButton) {
        e->accept();
        return;
    }
    QTableView::mouseMoveEvent(e);
}

void ResultGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid() && e->button() == Qt::LeftButton) {
        emit rowDoubleClicked(i.row() + 1);
        // rowActivated is sent for Enter as well, so a slot on it serves both ways of choosing a
        // row. The index keeps its row number even if the first slot rebinds the grid.
        emit rowActivated(i.row() + 1);
        e->accept();
        return;
    }
    // A second press of the right button is no second press: the first one acted.
    if (e->button() == Qt::RightButton) {
        e->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(e);
}

void ResultGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Moving between columns of one row stays silent. An invalid index has row -1, so gaining the
    // first current row counts as a change, and losing it is reported as 0.
    if (current.row() != previous.row()) emit rowChanged(current.isValid() ? current.row() + 1 : 0);
}
