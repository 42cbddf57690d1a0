#pragma once
// The product movement listing window: dates, product code and name, warehouse; 預覽列印 and 列印
// rebuild the movement ledger for the chosen products and print rpt紙品異動明細.
#include <QWidget>

class QComboBox;
class QLineEdit;
class QToolBar;

class frm紙品異動明細 : public QWidget {
public:
    explicit frm紙品異動明細(QWidget* parent = nullptr);

    // "預覽列印" or "列印"
    QString PrintMode;
    void PrintMovementListing();

private:
    void firstActivation();
    void print(bool preview);
    void lookupProduct();

    QLineEdit *m_from = nullptr, *m_to = nullptr, *m_code = nullptr, *m_name = nullptr;
    QComboBox* m_warehouse = nullptr;
};
