#pragma once
// The unpaid receivables listing dialog: a billing-month or sales-date range, a sales-number range
// and a customer text; previews or prints rpt未收款明細表1.
#include "finance/ListingDialog.h"
#include "finance/ReceivableListings.h"

class QCheckBox;
class QRadioButton;

class frm未收款明細表 : public ListingDialog {
public:
    frm未收款明細表();
    UnpaidListingFilter filter() const;

protected:
    void firstActivation() override;
    void print(bool preview) override;

private:
    QRadioButton* sopt日期[2];
    QLineEdit *txt年月_起, *txt年月_末, *txt日期_起, *txt日期_末, *txt銷貨單號_起, *txt銷貨單號_末, *txt客戶代號;
    QCheckBox *chk列印明細, *chk列印;
};
