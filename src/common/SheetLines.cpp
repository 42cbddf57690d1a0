// The line protocol: the window's line count, the refusal below an empty row, the delete-line and
// lookup buttons, the columns' drop-down lists; and the line windows' procedures it runs on.
#include "common/SheetGrid.h"

#include "common/MessageConvention.h"

#include <QAbstractButton>
#include <QSet>

bool SheetGrid::refuseBelowEmptyRow()
{
    if (!m_lineProtocol || FmlPrevRowHasData(*this)) return false;
    msg::warning(QStringLiteral("前一列資料尚未輸入!"), msg::kWarning, this);
    return true;
}

void SheetGrid::setLineProtocol(bool on)
{
    m_lineProtocol = on;
    if (on) runLineProtocolOnMove();
}

void SheetGrid::setCount(int count)
{
    count = std::max(count, 0);
    if (count == m_lineCount) return;
    m_lineCount = count;
    emit lineCountChanged(count);
}

void SheetGrid::setLineCount(int count)
{
    setCount(count);
    refreshDeleteButton();
}

void SheetGrid::setDeleteButton(QAbstractButton* button)
{
    if (m_deleteButton) disconnect(m_deleteButton, nullptr, this, nullptr);
    m_deleteButton = button;
    if (button) {
        connect(button, &QAbstractButton::clicked, this, [this] { deleteActiveLine(); });
        refreshDeleteButton();
    }
}

void SheetGrid::setLookupButton(QAbstractButton* button, const QStringList& lookupHeadings, const QStringList& keepHeadings,
                                LookupRows rows)
{
    m_lookupButton = button;
    m_lookupHeadings = lookupHeadings;
    m_lookupKeptHeadings = keepHeadings;
    m_lookupRows = rows;
    if (m_lineProtocol) runLineProtocolOnMove();
}

void SheetGrid::setLookupWithheldRule(std::function<bool(int row, int col)> withheld)
{
    m_lookupWithheld = std::move(withheld);
    if (m_lineProtocol) runLineProtocolOnMove();
}

void SheetGrid::setColDropDown(const QString& heading, const QString& kind, const RecordArray& list)
{
    m_colLists.insert(heading, ColList{kind, list, false});
}

void SheetGrid::setColDocTypeDropDown(const QString& heading)
{
    m_colLists.insert(heading, ColList{QStringLiteral("單別"), {}, true});
}

void SheetGrid::clearColDropDowns() { m_colLists.clear(); }

void SheetGrid::setLineLockedRule(std::function<bool(int row)> locked, LockedLineWithholds withheld)
{
    m_lineLocked = std::move(locked);
    m_lockedWithholds = withheld;
    if (m_lineProtocol) runLineProtocolOnMove();
}

void SheetGrid::lockedLinesChanged()
{
    if (m_lineProtocol) runLineProtocolOnMove();
}

bool SheetGrid::activeLineLocked(LockedLineWithholds what) const
{
    if (!m_lineLocked || (what == LockedLineWithholds::ListsAndButtons && m_lockedWithholds == LockedLineWithholds::Lists))
        return false;
    return m_lineLocked(activeRow());
}

void SheetGrid::refreshDeleteButton()
{
    if (!m_deleteButton) return;
    FmlEnableOnDataRow(m_lineCount, *this, m_deleteButton);
    if (activeLineLocked(LockedLineWithholds::ListsAndButtons)) m_deleteButton->setEnabled(false);
}

void SheetGrid::runLineProtocolOnMove()
{
    refreshDeleteButton();
    refreshLookupButton();
    const QString h = heading(activeCol());
    int id = dropDownFind(objectName());
    if (id) dropDownSetRect(id, SheetRect{});
    auto it = m_colLists.constFind(h);
    if (it == m_colLists.constEnd() || activeRow() < 1 || !FmlPrevRowHasData(*this)) return;
    if (activeLineLocked(LockedLineWithholds::Lists)) return;
    id = it->docType ? FmlFillDocTypeDropDown(it->kind, *this, id) : FmlFillDropDown(h, it->kind, *this, id, it->list);
    m_protocolListId = id;
    FmlShowDropDownAtCell(id, *this);
}

void SheetGrid::afterLineWrite()
{
    int count = m_lineCount;
    FmlAdvanceRowCounter(count, *this);
    setCount(count);
    refreshDeleteButton();
    if (m_lineProtocol && m_lookupRows == LookupRows::EmptyCellBelowFilledRow) refreshLookupButton();
}

void SheetGrid::refreshLookupButton()
{
    if (!m_lookupButton) return;
    if (activeLineLocked(LockedLineWithholds::ListsAndButtons)) {
        m_lookupButton->setEnabled(false);
        return;
    }
    const QString h = heading(activeCol());
    if (!m_lookupHeadings.contains(h)) {
        if (!m_lookupKeptHeadings.contains(h)) m_lookupButton->setEnabled(false);
        return;
    }
    if (m_lookupWithheld && m_lookupWithheld(activeRow(), activeCol())) {
        m_lookupButton->setEnabled(false);
        return;
    }
    switch (m_lookupRows) {
    case LookupRows::Any: m_lookupButton->setEnabled(true); break;
    case LookupRows::EmptyCellBelowFilledRow:
        m_lookupButton->setEnabled(FmlPrevRowHasData(*this) && textRC(activeRow(), activeCol()).trimmed().isEmpty());
        break;
    case LookupRows::BelowFilledRow: FmlEnableIfPrevRowHasData(m_lookupButton, *this); break;
    }
}

void SheetGrid::noteActiveRowWritten() { afterLineWrite(); }

// The lines go before their rows are cleared, so that a window rewriting its lines at the change
// (a re-total) never writes into a row being emptied.
void SheetGrid::loadLines(const RecordArray& records)
{
    cancelEdit();
    setCount(0);
    FmlClearSheet(*this);
    FmlWriteArrayToSheet(*this, records);
    setLineCount(records.empty() ? 0 : int(records[0].size()));
    if (m_lineProtocol) runLineProtocolOnMove();
}

void SheetGrid::clearLines()
{
    cancelEdit();
    setCount(0);
    FmlClearSheet(*this);
    setLineCount(0);
    if (m_lineProtocol) runLineProtocolOnMove();
}

SheetArray SheetGrid::lines()
{
    endEdit();
    SheetArray all;
    FmlReadSheetToArray(*this, all);
    const size_t filled = lastDataRow() > 0 ? all.size() : 0;
    SheetArray out;
    for (size_t i = 0; i < size_t(m_lineCount); ++i)
        out.push_back(i < filled ? all[i] : std::vector<QString>(size_t(cols())));
    return out;
}

void SheetGrid::deleteActiveLine()
{
    const int row = activeRow();
    if (row < 1 || row > m_lineCount || activeLineLocked(LockedLineWithholds::ListsAndButtons)) return;
    cancelEdit();
    // The window hears of the change once the line count no longer counts the deleted line: a
    // handler that rewrites its lines (a re-total) then leaves the row the delete emptied empty.
    const bool events = m_eventsOn;
    m_eventsOn = false;
    FmlDeleteRow(*this, 0);
    m_eventsOn = events;
    setCount(m_lineCount - 1);
    notifyChanged();
    refreshDeleteButton();
    if (m_lineProtocol) runLineProtocolOnMove();
    emit lineDeleted(row);
    setFocus(Qt::OtherFocusReason);
}

bool FmlFocusRepeatedLine(SheetGrid& grid, const SheetArray& lines, int col)
{
    const auto cell = [col](const std::vector<QString>& line) {
        return size_t(col) <= line.size() ? line[size_t(col) - 1].trimmed() : QString();
    };
    QSet<QString> seen;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!seen.contains(cell(lines[i]))) {
            seen.insert(cell(lines[i]));
            continue;
        }
        grid.setActiveCell(int(i) + 1, col);
        grid.setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

bool FmlRowHasData(const SheetGrid& grid, int row)
{
    for (int c = 1; c <= grid.cols(); ++c)
        if (!grid.textRC(row, c).trimmed().isEmpty()) return true;
    return false;
}

bool FmlPrevRowHasData(const SheetGrid& grid)
{
    const int row = grid.activeRow();
    return row <= 1 || FmlRowHasData(grid, row - 1);
}

void FmlEnableIfPrevRowHasData(QWidget* button, const SheetGrid& grid)
{
    if (button) button->setEnabled(FmlPrevRowHasData(grid));
}

void FmlAdvanceRowCounter(int& count, const SheetGrid& grid)
{
    if (grid.activeRow() > count) ++count;
}

void FmlEnableOnDataRow(int count, const SheetGrid& grid, QWidget* button)
{
    if (button) button->setEnabled(grid.activeRow() >= 1 && grid.activeRow() <= count);
}
