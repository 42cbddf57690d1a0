#pragma once
// The stock of the product in gOpenKey per warehouse, corrected by hand: 確定 replaces the
// product's balances with the grid's lines, writes their total into the product and into the
// product master's 庫存數量, and closes.
#include <QDialog>

class QLabel;
class QPushButton;
class SheetGrid;

class frm紙品倉別 : public QDialog {
public:
    explicit frm紙品倉別(QWidget* parent = nullptr);

    SheetGrid* grid() const { return fml明細; }
    // 0 saved, 9 failed (reported).
    int SaveLines();
    // lbl合計 := the sum of the quantities of the lines.
    void ComputeTotal();

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void loadData();

    SheetGrid* fml明細 = nullptr;
    QLabel* lbl合計 = nullptr;
    QPushButton* scmd刪除 = nullptr;
    bool m_firstActivation = true;
};
