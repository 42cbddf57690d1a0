#pragma once
// The vendor invoice of a payment: amount, tax and total, read from the host's txt發票金額,
// txt發票稅額 and txt發票合計 and written back on "確定". Enter in the amount works out the tax (5 %,
// whole) and the total; Enter in the tax the total; Enter moves on as Tab does.
#include "common/FormRegistry.h"
#include <QDialog>

class QLineEdit;

class frm發票金額 : public QDialog {
public:
    explicit frm發票金額(const OpenRequest& request = {}, QWidget* parent = nullptr);

private:
    void confirm();
    void workOut(QWidget* box);   // Enter in a box: the tax and total that follow from it

    FormHost* m_host;
    QLineEdit* m_boxes[3] = {};
};
