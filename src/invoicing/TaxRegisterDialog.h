#pragma once
// The print dialogs of the tax registers: frm銷項稅額表 and frm進項稅額表 print rpt銷項稅額表 /
// rpt進項稅額表 for a range of invoice dates and a party text (code or short name contained).
#include "invoicing/PartySide.h"
#include <QWidget>

class QLineEdit;
class QPushButton;

class TaxRegisterDialog : public QWidget {
public:
    explicit TaxRegisterDialog(const PartySide& side, QWidget* parent = nullptr);
    // Checks the dates, then previews (or prints) the register; "查無任何資料!" when it has no row.
    void PrintRegister(bool preview);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    PartySide m_side;
    QLineEdit *m_from = nullptr, *m_to = nullptr, *m_party = nullptr;
    bool m_firstActivation = true;
};

class frm銷項稅額表 : public TaxRegisterDialog {
public:
    frm銷項稅額表() : TaxRegisterDialog(kCustomerSide) {}
};

class frm進項稅額表 : public TaxRegisterDialog {
public:
    frm進項稅額表() : TaxRegisterDialog(kVendorSide) {}
};
