#pragma once
// The consignment movement report's print window: item code and name, date range, customer text
// and "不印未異動庫存=0"; each preview or print repairs the balances and rebuilds the ledger first.
#include <QWidget>

class FirstActivation;
class QCheckBox;
class QLineEdit;

class frm寄庫異動明細 : public QWidget {
public:
    frm寄庫異動明細();
    // Checks the dates, rebuilds the ledger, then prints (false) or previews (true) the report.
    void PrintMovementReport(bool preview);

protected:
    bool event(QEvent* e) override;

private:
    FirstActivation* m_activation = nullptr;
    QLineEdit *m_product, *m_productName, *m_dateFrom, *m_dateTo, *m_customer;
    QCheckBox* m_skipZero;
};
