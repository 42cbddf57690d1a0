#pragma once
// The vendor payables detail dialog: a payment-month range and a vendor text; previews or prints
// rpt廠商應付明細.
#include "finance/ListingDialog.h"
#include "finance/PayableListings.h"

class frm廠商應付明細 : public ListingDialog {
public:
    frm廠商應付明細();
    VendorPayablesFilter filter() const;

protected:
    void firstActivation() override;
    void print(bool preview) override;

private:
    QLineEdit *txt年月_起, *txt年月_末, *txt廠商代號;
};
