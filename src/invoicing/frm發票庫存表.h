#pragma once
// The print dialog of the invoice stock (InvoiceStock.h): dates, product code, name and invoice
// number filters, the two options; each print rebuilds the stock rows first.
#include <QWidget>

class QCheckBox;
class QLineEdit;

class frm發票庫存表 : public QWidget {
public:
    explicit frm發票庫存表(QWidget* parent = nullptr);
    void PrintInvoiceStock(bool preview);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLineEdit *m_from = nullptr, *m_to = nullptr, *m_code = nullptr, *m_name = nullptr, *m_invoice = nullptr;
    QCheckBox *m_unmoved = nullptr, *m_noStock = nullptr;
    bool m_firstActivation = true;
};
