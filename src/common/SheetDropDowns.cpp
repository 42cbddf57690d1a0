// The grid's drop-down lists, and the procedures that fill one for the active cell and show it there.
#include "common/SheetGrid.h"

#include <QComboBox>

// Keeps combo boxes as children of the grid's viewport, held in m_dropDowns under ids the grid
// hands out, and lays them over cells. A list is filled while its rectangle is null, and so
// hidden; it is then given a rectangle of cells, which placeDropDown turns into pixels again when
// columns, rows or the scroll position change. A user's choice and dropDownPick both end in
// dropDownActivated, which writes the text under the line protocol and signals the window. An
// unknown id is ignored or answered with an empty value.
const SheetGrid::DropDown* SheetGrid::dropDown(int id) const
{
    auto it = m_dropDowns.find(id);
    return it == m_dropDowns.end() ? nullptr : &it->second;
}

SheetGrid::DropDown* SheetGrid::dropDown(int id)
{
    auto it = m_dropDowns.find(id);
    return it == m_dropDowns.end() ? nullptr : &it->second;
}

int SheetGrid::dropDownCreate()
{
    const int id = m_nextDropDownId++;
    auto* box = new QComboBox(viewport());
    // Without focus of its own the box leaves the keyboard with the grid while it lies over a
    // cell.
    box->setFocusPolicy(Qt::NoFocus);
    box->setFont(font());
    box->hide();
    // Qt emits activated for a user's choice, not for setCurrentIndex, so filling or preselecting
    // a list writes nothing into the cell.
    connect(box, &QComboBox::activated, this, [this, id](int index) { dropDownActivated(id, index); });
    m_dropDowns[id] = DropDown{box, QString(), SheetRect{}};
    return id;
}

bool SheetGrid::dropDownExists(int id) const { return dropDown(id) != nullptr; }

void SheetGrid::dropDownSetName(int id, const QString& name)
{
    if (DropDown* d = dropDown(id)) d->name = name;
}

QString SheetGrid::dropDownName(int id) const
{
    const DropDown* d = dropDown(id);
    return d ? d->name : QString();
}

// Zero means no such list, so 0 can't serve as an id; when lists share a name, the first one met
// is returned.
int SheetGrid::dropDownFind(const QString& name) const
{
    for (const auto& [id, d] : m_dropDowns)
        if (d.name == name) return id;
    return 0;
}

int SheetGrid::dropDownCount(int id) const
{
    const DropDown* d = dropDown(id);
    return d ? d->box->count() : 0;
}

void SheetGrid::dropDownAdd(int id, const QString& item)
{
    if (DropDown* d = dropDown(id)) {
        const int sel = d->box->currentIndex();
        d->box->addItem(item);
        d->box->setCurrentIndex(sel);   // adding to an empty list must not select the item
    }
}

void SheetGrid::dropDownRemove(int id, int index)
{
    if (DropDown* d = dropDown(id); d && index >= 0 && index < d->box->count()) d->box->removeItem(index);
}

QString SheetGrid::dropDownItem(int id, int index) const
{
    const DropDown* d = dropDown(id);
    return d && index >= 0 && index < d->box->count() ? d->box->itemText(index) : QString();
}

QStringList SheetGrid::dropDownItems(int id) const
{
    QStringList out;
    for (int i = 0; i < dropDownCount(id); ++i) out << dropDownItem(id, i);
    return out;
}

int SheetGrid::dropDownSelected(int id) const
{
    const DropDown* d = dropDown(id);
    return d ? d->box->currentIndex() : -1;
}

void SheetGrid::dropDownSetSelected(int id, int index)
{
    if (DropDown* d = dropDown(id)) d->box->setCurrentIndex(index >= 0 && index < d->box->count() ? index : -1);
}

void SheetGrid::dropDownSetRect(int id, const SheetRect& rect)
{
    if (DropDown* d = dropDown(id)) {
        d->rect = rect;
        // An open popup is a window of its own, so it is closed before the box under it is hidden.
        if (rect.isNull()) d->box->hidePopup();
        placeDropDown(*d);
    }
}

SheetRect SheetGrid::dropDownRect(int id) const
{
    const DropDown* d = dropDown(id);
    return d ? d->rect : SheetRect{};
}

// isHidden() tells whether the box itself was hidden, so a box placed before the grid's window is
// shown already counts as visible.
bool SheetGrid::dropDownVisible(int id) const
{
    const DropDown* d = dropDown(id);
    return d && !d->rect.isNull() && !d->box->isHidden();
}

void SheetGrid::dropDownBringUp(int id)
{
    if (DropDown* d = dropDown(id); d && !d->rect.isNull()) {
        placeDropDown(*d);
        d->box->raise();
    }
}

void SheetGrid::dropDownOpen(int id)
{
    if (DropDown* d = dropDown(id); d && dropDownVisible(id)) d->box->showPopup();
}

void SheetGrid::dropDownPick(int id, int index)
{
    DropDown* d = dropDown(id);
    if (!d || index < 0 || index >= d->box->count()) return;
    d->box->setCurrentIndex(index);
    // setCurrentIndex doesn't emit activated, so the handler is called directly to make the pick
    // act like a user's.
    dropDownActivated(id, index);
}

QComboBox* SheetGrid::dropDownWidget(int id) const
{
    const DropDown* d = dropDown(id);
    return d ? d->box : nullptr;
}

int SheetGrid::dropDownAtActiveCell() const
{
    for (const auto& [id, d] : m_dropDowns)
        if (dropDownVisible(id) && d.rect.left == activeCol() - 1 && d.rect.top == activeRow() - 1) return id;
    return 0;
}

// The rectangle counts cells from zero, and its right and bottom lie one past the last cell. A box
// whose top left cell no longer exists is hidden but keeps its rectangle, so it returns if the
// grid grows again.
void SheetGrid::placeDropDown(DropDown& d)
{
    const SheetRect& r = d.rect;
    if (r.isNull() || r.left < 0 || r.top < 0 || r.left >= cols() || r.top >= rows()) {
        d.box->hide();
        return;
    }
    // A right edge beyond the grid is cut to the last column, and one at or before left still
    // gives one column: left 2, right 9 in a grid of 6 columns gives lastCol 5.
    const int lastCol = std::clamp(r.right, r.left + 1, cols()) - 1;
    const int x = columnViewportPosition(r.left);
    const int x2 = columnViewportPosition(lastCol) + columnWidth(lastCol);
    const int y = rowViewportPosition(r.top);
    d.box->setGeometry(x, y, std::max(x2 - x, 1), std::max(rowHeight(r.top), 1));
    // The box is one row high; the rectangle's depth only sets the popup's length. Top 4 and
    // bottom 9 allow 4 items before it scrolls.
    d.box->setMaxVisibleItems(std::max(r.bottom - r.top - 1, 1));
    d.box->show();
}

void SheetGrid::placeAllDropDowns()
{
    for (auto& [id, d] : m_dropDowns)
        if (!d.rect.isNull()) placeDropDown(d);
}

void SheetGrid::dropDownActivated(int id, int index)
{
    // The chosen item replaces what was being typed, so the edit is dropped without the
    // end-of-edit check.
    if (isEditing()) cancelEdit();
    if (m_lineProtocol && id == m_protocolListId && index != -1 && FmlPrevRowHasData(*this)) {
        setTextRC(activeRow(), activeCol(), dropDownItem(id, index));
        afterLineWrite();
    }
    if (m_eventsOn) emit sheetDropDownChanged(id);
    // Hands the keyboard back to the grid after the popup has held it.
    setFocus(Qt::OtherFocusReason);
}

namespace {

int prepareList(SheetGrid& grid, int id)
{
    if (id == 0 || !grid.dropDownExists(id)) {
        id = grid.dropDownCreate();
        grid.dropDownSetName(id, grid.objectName());
    } else {
        // Removing from the end keeps the indexes still to be visited valid.
        for (int i = grid.dropDownCount(id) - 1; i >= 0; --i) grid.dropDownRemove(id, i);
    }
    // The cell's present text is item 0, so the user can choose to keep it.
    grid.dropDownAdd(id, grid.activeText().trimmed());
    return id;
}

QString field(const RecordArray& list, size_t f, size_t r)
{
    return f < list.size() && r < list[f].size() ? VariantText(list[f][r]).trimmed() : QString();
}

} // namespace

// The list is stored by field, then record: list[2][0] is field 2 of the first record. The caller
// must keep the returned id, as it differs from the one passed when a list had to be created.
int FmlFillDropDown(const QString&, const QString& kind, SheetGrid& grid, int id, const RecordArray& list)
{
    id = prepareList(grid, id);
    if (list.size() >= 2) {
        const QString first = grid.dropDownItem(id, 0);
        const size_t records = list[0].size();
        const bool hasText = list.size() > 2;
        for (size_t r = 0; r < records; ++r) {
            // This kind takes field 2 of all records, repeats of item 0 included; other kinds take
            // the records whose field 1 equals kind and skip the text already at item 0.
            if (kind == u"單位") {
                if (hasText) grid.dropDownAdd(id, field(list, 2, r));
            } else if (field(list, 1, r) == kind && hasText) {
                const QString t = field(list, 2, r);
                if (t != first) grid.dropDownAdd(id, t);
            }
        }
    }
    // Leaves the list filled but hidden until FmlShowDropDownAtCell gives it a rectangle.
    grid.dropDownSetRect(id, SheetRect{});
    return id;
}

int FmlFillDocTypeDropDown(const QString& kind, SheetGrid& grid, int id)
{
    id = prepareList(grid, id);
    if (kind == u"單別") {
        const QString first = grid.dropDownItem(id, 0);
        const QString in = QStringLiteral("進貨"), back = QStringLiteral("退貨");
        if (first == in) grid.dropDownAdd(id, back);
        else if (first == back) grid.dropDownAdd(id, in);
        else {
            grid.dropDownAdd(id, in);
            grid.dropDownAdd(id, back);
        }
    }
    grid.dropDownSetRect(id, SheetRect{});
    return id;
}

void FmlShowDropDownAtCell(int id, SheetGrid& grid)
{
    const int row = grid.activeRow(), col = grid.activeCol();
    if (row < 1 || col < 1 || row > 16350 || !grid.dropDownExists(id)) return;
    int k = 0;
    // Widens the box over the unbroken run of spanning columns to the right: from column 3, with 4
    // and 5 spanning, k is 2 and the exclusive right edge is 5.
    for (int c = col + 1; c <= grid.cols() && grid.colListSpan(c); ++c) ++k;
    const int n = grid.dropDownCount(id);
    grid.dropDownSetRect(id, SheetRect{col - 1, row - 1, col + k, n <= 15 ? row + n + 1 : row + 15});
    const QString text = grid.activeText();
    int selected = -1;
    // Searches from the end so that a match among the filled items wins over item 0, which repeats
    // the cell's own text.
    if (!text.isEmpty())
        for (int i = n - 1; i >= 0; --i)
            if (grid.dropDownItem(id, i) == text) {
                selected = i;
                break;
            }
    grid.dropDownSetSelected(id, selected);
    grid.dropDownBringUp(id);
}
