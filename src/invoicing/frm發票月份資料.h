#pragma once
// 發票月份資料: the booklet ranges of the invoice periods, the first number of each range of 250,
// kept as one sheet of lines and saved back whole in one transaction.
#include <QWidget>

class QAction;
class QPushButton;
class QToolBar;
class SheetGrid;

class frm發票月份資料 : public QWidget {
public:
    frm發票月份資料();

    void LoadInvoiceBooklets();
    void SaveInvoiceBooklets();
    SheetGrid* grid() const { return m_grid; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void endEdit(int row, int col, QString& text, bool& cancel);
    QAction* saveAction() const;

    SheetGrid* m_grid = nullptr;
    QPushButton* m_delete = nullptr;
    QToolBar* m_toolbar = nullptr;
};
