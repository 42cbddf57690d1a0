#pragma once
// SheetGrid's cell editor and its item delegate: the editor it opens on a cell, and the cells'
// painting (fill, borders, the active cell's frame).
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

class SheetGrid;

// The cell editor: a key it has no use for (a function key, paging) goes on to the grid's parents
// as Qt passes ignored keys on; the grid lets it through instead of handing it back.
class SheetCellEditor : public QLineEdit {
public:
    SheetCellEditor(SheetGrid* grid, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPointer<SheetGrid> m_grid;
};

class SheetDelegate : public QStyledItemDelegate {
public:
    explicit SheetDelegate(SheetGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // The grid stores entries itself (after its end-of-edit check).
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override
    {
        return false;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    SheetGrid* m_grid;
};
