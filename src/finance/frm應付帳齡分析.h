#pragma once
// The payables aging dialog: a payment-month range and a vendor text; lists 每月付款 by month
// (rpt應付帳齡分析) or by vendor (rpt應付帳齡分析1, handed the rows it selected).
#include "finance/ListingDialog.h"
#include "finance/PayableListings.h"

class QRadioButton;

class frm應付帳齡分析 : public ListingDialog {
public:
    frm應付帳齡分析();
    MonthlyPaymentsFilter filter() const;

protected:
    void firstActivation() override;
    void print(bool preview) override;

private:
    QLineEdit *txt年月_起, *txt年月_末, *txt廠商代號;
    QRadioButton* sopt選擇[2];
};
