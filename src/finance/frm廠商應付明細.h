#pragma once
// The vendor payables detail dialog: a payment-month range and a vendor text; previews or prints
// rpt廠商應付明細.
#include "finance/ListingDialog.h"
#include "finance/PayableListings.h"

class frm廠商應付明細 : public PayablesDialog {
public:
    frm廠商應付明細();

protected:
    void print(bool preview) override;
};
