#pragma once
// The payables aging dialog: a payment-month range (January to this month) and a vendor text;
// lists 每月付款 by month (rpt應付帳齡分析) or by vendor (rpt應付帳齡分析1, handed the rows it read).
#include "finance/ListingDialog.h"
#include "finance/PayableListings.h"

class QRadioButton;

class frm應付帳齡分析 : public PayablesDialog {
public:
    frm應付帳齡分析();

protected:
    void firstActivation() override;
    void print(bool preview) override;

private:
    QRadioButton* sopt選擇[2];
};
