/*
 * Edits and paints the cells of a SheetGrid. Opening a cell creates a line edit, records it and
 * its index in the grid, and fills it from the grid's start text or the model. The editor's events
 * then go to the grid, which decides what they do. Painting reads text and style straight from the
 * grid's model.
 */
#include "common/SheetDelegate.h"

#include "common/SheetGrid.h"
#include "common/SheetModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

SheetCellEditor::SheetCellEditor(SheetGrid* grid, QWidget* parent) : QLineEdit(parent), m_grid(grid) {}

SheetDelegate::SheetDelegate(SheetGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void SheetCellEditor::keyPressEvent(QKeyEvent* e)
{
    QLineEdit::keyPressEvent(e);
    // A key the line edit ignored is noted by its address, which is valid only while that event is
    // being delivered.
    if (!e->isAccepted() && m_grid) m_grid->m_keyLeftByEditor = e;
}

QWidget* SheetDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* le = new SheetCellEditor(m_grid, parent);
    // Text pasted or dropped into the cell is judged character by character as typed keys are.
    CleanInsertedText(le, [grid = m_grid, col = index.column() + 1](int code) { return grid->pastedCharacter(col, code); });
    le->setFrame(false);
    le->setFont(m_grid->font());
    // Typed as shown: amounts stay at the right while they are edited.
    le->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask);
    m_grid->m_editor = le;
    m_grid->m_editIndex = index;
    return le;
}

void SheetDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* le = qobject_cast<QLineEdit*>(editor);
    if (!le) return;
    // A start text held by the grid, even an empty one, takes the place of the cell's stored
    // value.
    le->setText(m_grid->m_startText ? *m_grid->m_startText : index.data(Qt::EditRole).toString());
    le->deselect();
    le->end(false);
}

void SheetDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // An empty cell without fill or borders draws nothing: most of a document's grid.
    const SheetModel::CellStyle* s = m_grid->m_model->style(index.row(), index.column());
    const bool current = index == m_grid->currentIndex();
    // The current cell goes on even when empty, since its frame is drawn below.
    if (!current && m_grid->m_model->text(index.row(), index.column()).isEmpty() &&
        (!s || !(s->fill || s->top || s->bottom || s->left || s->right)))
        return;
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    // Without these flags the style paints no highlight or focus mark; the black frame alone shows
    // the current cell.
    o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    const QWidget* w = o.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);

    const QRect r = o.rect;
    auto line = [&](const std::optional<SheetBorder>& b, QPoint a, QPoint z) {
        if (!b || b->style == SheetBorder::None) return;
        const int width = b->style == SheetBorder::Thick ? 3 : b->style == SheetBorder::Medium ? 2 : 1;
        p->save();
        p->setPen(QPen(b->color, width));
        p->drawLine(a, z);
        p->restore();
    };
    if (s) {
        line(s->top, r.topLeft(), r.topRight());
        line(s->bottom, r.bottomLeft(), r.bottomRight());
        line(s->left, r.topLeft(), r.bottomLeft());
        line(s->right, r.topRight(), r.bottomRight());
    }
    if (current) {
        p->save();
        p->setPen(QPen(QColor(0, 0, 0), 2));
        p->setBrush(Qt::NoBrush);
        // The 2-pixel pen straddles its path, so moving in by 1 keeps it inside: a cell 80 wide is
        // covered from 0 to 80.
        p->drawRect(r.adjusted(1, 1, -1, -1));
        p->restore();
    }
}

// The base class filter is not called, so its own handling of Enter, Tab, Escape and focus loss
// does not run.
bool SheetDelegate::eventFilter(QObject* obj, QEvent* e)
{
    if (auto* le = qobject_cast<QLineEdit*>(obj)) return m_grid->editorEvent(le, e);
    return false;
}
