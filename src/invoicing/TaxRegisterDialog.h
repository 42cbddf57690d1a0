#pragma once
// The print dialogs of the invoice registers: a toolbar with 離開, the conditions under 條件設定
// (starting with a date range preset to the current month), and 列印, 預覽列印 and 離開. Esc closes;
// Enter moves to the next field.
//   frm銷項稅額表 / frm進項稅額表  rpt銷項稅額表 / rpt進項稅額表 for the invoice dates and a party text
//                                 (code or short name contained).
#include "invoicing/PartySide.h"
#include <QWidget>

class QGridLayout;
class QLineEdit;

class InvoicePrintDialog : public QWidget {
public:
    // Preview (true) or print the dialog's report.
    virtual void PrintReport(bool preview) = 0;

protected:
    // The date range boxes are named `fromName` and `toName` under the caption `dateCaption`; a
    // six-digit date gets its leading zero as its box is left where `padOnLeaving`.
    InvoicePrintDialog(const QString& name, const QString& title, const QString& dateCaption, const QString& fromName,
                       const QString& toName, bool padOnLeaving, QWidget* parent = nullptr);
    // The conditions' grid: the dates stand in row 0, columns 0 to 3.
    QGridLayout* conditions() const { return m_grid; }
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    QLineEdit *m_from = nullptr, *m_to = nullptr;

private:
    QGridLayout* m_grid = nullptr;
    bool m_firstActivation = true;
};

class TaxRegisterDialog : public InvoicePrintDialog {
public:
    explicit TaxRegisterDialog(const PartySide& side, QWidget* parent = nullptr);
    // Checks the dates, then previews (or prints) the register; "查無任何資料!" when it has no row.
    void PrintReport(bool preview) override;

private:
    PartySide m_side;
    QLineEdit* m_party = nullptr;
};

class frm銷項稅額表 : public TaxRegisterDialog {
public:
    frm銷項稅額表() : TaxRegisterDialog(kCustomerSide) {}
};

class frm進項稅額表 : public TaxRegisterDialog {
public:
    frm進項稅額表() : TaxRegisterDialog(kVendorSide) {}
};
