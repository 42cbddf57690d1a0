#pragma once
// The monthly payment summary dialog: a payment-month range, a vendor text and 依廠商跳頁, which
// chooses the by-vendor layout rpt每月付款總表1 or the by-month layout rpt每月付款總表.
#include "finance/ListingDialog.h"
#include "finance/PayableListings.h"

class QCheckBox;

class frm每月付款總表 : public ListingDialog {
public:
    frm每月付款總表();
    MonthlyPaymentsFilter filter() const;

protected:
    void firstActivation() override;
    void print(bool preview) override;

private:
    QLineEdit *txt年月_起, *txt年月_末, *txt廠商代號;
    QCheckBox* chk依廠商跳頁;
};
