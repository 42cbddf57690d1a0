#pragma once
// The print dialog of the invoice stock (InvoiceStock.h): dates, product code, name and invoice
// number filters, the two options; each print rebuilds the stock rows first.
#include "invoicing/TaxRegisterDialog.h"

class QCheckBox;
class QLineEdit;

class frm發票庫存表 : public InvoicePrintDialog {
public:
    explicit frm發票庫存表(QWidget* parent = nullptr);
    void PrintReport(bool preview) override;

private:
    QLineEdit *m_code = nullptr, *m_name = nullptr, *m_invoice = nullptr;
    QCheckBox *m_unmoved = nullptr, *m_noStock = nullptr;
};
