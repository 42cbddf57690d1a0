#pragma once
// The monthly payment summary dialog: a payment-month range, a vendor text and 依廠商跳頁, which
// chooses the by-vendor layout rpt每月付款總表1 or the by-month layout rpt每月付款總表.
#include "finance/ListingDialog.h"
#include "finance/PayableListings.h"

class QCheckBox;

class frm每月付款總表 : public PayablesDialog {
public:
    frm每月付款總表();

protected:
    void print(bool preview) override;

private:
    QCheckBox* chk依廠商跳頁;
};
