// The grid's cell edit: opened, finished (the byte limit, the window's check), cancelled.
#include "common/SheetGrid.h"

#include "common/MessageConvention.h"
#include "common/SheetModel.h"

#include <QLineEdit>
#include <QMouseEvent>

// Takes a cell edit from opening to storing. The ways in pass through edit(), which turns away
// locked cells, and openEditor, which settles the starting text and lets the window refuse;
// finishEdit then cuts the entry to the byte limit, asks the window and writes it with setTextRC.
// The flags m_opening, m_closing and m_finishing mark calls the grid makes itself, so that Qt's
// calls back into edit() and commitData don't start the work a second time.
bool SheetGrid::isEditing() const { return m_editor && state() == QAbstractItemView::EditingState; }

// Climbs from target to the nearest grid, which alone decides. A drop-down shown at the active
// cell counts as editing too.
bool IsEditingSheetCell(const QObject* target)
{
    for (const QObject* o = target; o; o = o->parent())
        if (const auto* grid = qobject_cast<const SheetGrid*>(o)) return grid->isEditing() || grid->dropDownAtActiveCell();
    return false;
}

QLineEdit* SheetGrid::editor() const { return isEditing() ? m_editor.data() : nullptr; }

// While an editor is open its text is returned whatever row and col say, so ask for the cell being
// edited.
QString SheetGrid::typedOrTextRC(int row, int col) const
{
    const QLineEdit* e = editor();
    return e ? e->text() : textRC(row, col);
}

bool SheetGrid::beginEdit()
{
    if (isEditing()) return true;
    return edit(currentIndex(), QAbstractItemView::EditKeyPressed, nullptr);
}

// False means the window refused the entry and the editor is still open; callers should then stay
// on the cell. With no edit open the answer is true.
bool SheetGrid::endEdit()
{
    if (!isEditing()) return true;
    return finishEdit(false);
}

void SheetGrid::cancelEdit()
{
    if (isEditing()) closeEditorQuietly();
}

// A null startText keeps the cell's text. Otherwise, with "AB" in the cell and "C" typed, the
// editor opens with "ABC" in a typingAmends column and with "C" elsewhere.
bool SheetGrid::openEditor(const QString* startText, bool backspace)
{
    const QModelIndex idx = currentIndex();
    if (!idx.isValid() || isEditing()) return false;
    const int r = idx.row() + 1, c = idx.column() + 1;
    if (isCellLocked(r, c)) return false;
    QString text = !startText ? textRC(r, c) : m_model->cols[size_t(c - 1)].typingAmends ? textRC(r, c) + *startText : *startText;
    // Backspace into a cell that goes on after its text takes its last character off.
    if (startText && backspace && m_model->cols[size_t(c - 1)].typingAmends && !text.isEmpty())
        text.chop(text.size() > 1 && text.back().isLowSurrogate() ? 2 : 1);
    bool cancel = false;
    if (m_eventsOn) emit sheetStartEdit(r, c, text, cancel);
    if (cancel) return false;
    m_startText = text;
    // Lets the edit() override pass this call straight to QTableView instead of coming back here.
    m_opening = true;
    const bool ok = QTableView::edit(idx, QAbstractItemView::AllEditTriggers, nullptr);
    m_opening = false;
    m_startText.reset();
    if (!ok || !isEditing()) return false;
    // The view selects the editor's text; typing goes on after it instead.
    m_editor->deselect();
    m_editor->end(false);
    return true;
}

bool SheetGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (m_opening) return QTableView::edit(index, trigger, event);
    if (trigger == QAbstractItemView::DoubleClicked || trigger == QAbstractItemView::EditKeyPressed ||
        trigger == QAbstractItemView::AllEditTriggers) {
        if (!index.isValid() || isEditing()) return false;
        // openEditor works on the current cell, so the cell asked for must become current first.
        if (index != currentIndex()) setActiveCell(index.row() + 1, index.column() + 1);
        if (trigger == QAbstractItemView::DoubleClicked && m_eventsOn) {
            bool cancel = false;
            emit sheetDblClick(index.row() + 1, index.column() + 1, cancel);
            if (cancel) return false;
        }
        if (isCellLocked(index.row() + 1, index.column() + 1)) return false;
        // AllEditTriggers is what Qt's one-argument edit() passes, so an edit started from code
        // skips this check.
        if (trigger != QAbstractItemView::AllEditTriggers && refuseBelowEmptyRow()) return false;
        return openEditor(nullptr);
    }
    return false;
}

void SheetGrid::closeEditorQuietly()
{
    QWidget* ed = m_editor;
    if (!ed) return;
    // commitData returns at once while this is set, so closing here can't store the entry.
    m_closing = true;
    QTableView::closeEditor(ed, QAbstractItemDelegate::NoHint);
    m_closing = false;
    m_editor = nullptr;
    m_editIndex = QPersistentModelIndex();
}

// The limit is tested on what was typed, but the cut falls on text: a typed entry that fits leaves
// text as it is.
void SheetGrid::holdRoundedEntry(QString& text, const QString& typed, int maxBytes, const QString& unit)
{
    if (LenBytes(typed) <= maxBytes) return;
    text = LeftBytes(text, maxBytes);
    msg::warning(QStringLiteral("最多只可輸入%1%2!").arg(maxBytes).arg(unit), msg::kInfo, window());
}

// fromView means Qt is committing and closes the editor itself, so this method must not. The
// message and the window's handler can bring Qt back here; such a nested call returns true and
// does nothing.
bool SheetGrid::finishEdit(bool fromView)
{
    if (!m_finishing) m_placedWhileFinishing = false;
    if (!m_editor || m_finishing) return true;
    QLineEdit* le = m_editor;
    const QModelIndex idx = m_editIndex;
    // The cell went away during the edit, so the entry is dropped.
    if (!idx.isValid()) {
        if (!fromView) closeEditorQuietly();
        return true;
    }
    const int r = idx.row() + 1, c = idx.column() + 1;
    m_finishing = true;
    const QModelIndex before = currentIndex();
    QString text = le->text();
    const int maxBytes = colMaxBytes(c);
    if (maxBytes > 0 && LenBytes(text) > maxBytes) {
        text = LeftBytes(text, maxBytes);
        le->setText(text);
        msg::show(QStringLiteral("最多只可輸入%1%2!").arg(maxBytes).arg(m_model->cols[size_t(c - 1)].unit),
                  msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, this);
    }
    bool cancel = false;
    if (m_eventsOn) emit sheetEndEdit(r, c, text, cancel);
    // Records whether the window's handler moved the active cell.
    m_placedWhileFinishing = currentIndex() != before;
    if (cancel) {
        m_finishing = false;
        if (!fromView && m_editor) m_editor->setFocus();
        return false;
    }
    if (!fromView) closeEditorQuietly();
    m_finishing = false;
    setTextRC(r, c, text);
    if (m_lineProtocol) {
        // Writing below the last line adds one line however far down the row is: with 3 lines, an
        // entry in row 4 makes 4.
        if (r > m_lineCount) setCount(m_lineCount + 1);
        if (m_deleteButton) FmlEnableOnDataRow(m_lineCount, *this, m_deleteButton);
    }
    return true;
}

void SheetGrid::commitData(QWidget* editor)
{
    if (m_closing || m_finishing || editor != m_editor) return;
    finishEdit(true);
}

void SheetGrid::mousePressEvent(QMouseEvent* e)
{
    // A refused entry swallows the click, so the active cell stays where the editor is.
    if (isEditing() && !endEdit()) {
        e->accept();
        return;
    }
    QTableView::mousePressEvent(e);
    // Only the left button clicks a cell; the others just move to it.
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (idx.isValid() && m_eventsOn && e->button() == Qt::LeftButton) emit sheetClick(idx.row() + 1, idx.column() + 1);
}
