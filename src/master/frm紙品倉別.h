#pragma once
// The stock per warehouse of the product it is opened on, corrected by hand: 確定 replaces the
// product's balances with the grid's lines, writes their total into the product and closes; the
// opener shows total() as the product's 庫存數量. Only its two buttons close it.
#include "common/FormRegistry.h"
#include <QDialog>

class FirstActivation;
class QLabel;
class QPushButton;
class SheetGrid;

class frm紙品倉別 : public QDialog, public OpensOnRecord {
public:
    explicit frm紙品倉別(QWidget* parent = nullptr);

    SheetGrid* grid() const { return fml明細; }
    // 0 saved, 9 failed (reported).
    int SaveLines();
    // lbl合計 := the sum of the quantities of the lines.
    void ComputeTotal();
    // lbl合計 as shown.
    QString total() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void loadData();

    SheetGrid* fml明細 = nullptr;
    QLabel* lbl合計 = nullptr;
    QPushButton* scmd刪除 = nullptr;
    QPushButton* scmd確定 = nullptr;
    FirstActivation* m_activation = nullptr;
};
