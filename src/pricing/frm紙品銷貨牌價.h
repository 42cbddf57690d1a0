#pragma once
// The per-product list of customer sales prices (紙品銷貨牌價), caption "銷貨牌價": for the product in
// it is opened on one line per customer with a price and a date. Customers are picked in the customer
// lookup that leaves out those already listed; 確定 replaces the product's rows and closes.
#include "common/FormRegistry.h"
#include <QDialog>

class QPushButton;
class SheetGrid;

class frm紙品銷貨牌價 : public QDialog, public OpensOnRecord {
public:
    explicit frm紙品銷貨牌價(QWidget* parent = nullptr);

    SheetGrid* grid() const { return m_grid; }
    void LoadLines();
    // True when saved (the window then closes).
    bool SaveLines();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool pickCustomer(int row, const QString& key);
    void endEdit(int row, int col, QString& text, bool& cancel);
    void refuse(bool& cancel);

    SheetGrid* m_grid = nullptr;
    QPushButton* scmd輔助 = nullptr;
    bool m_firstActivation = true;
};
