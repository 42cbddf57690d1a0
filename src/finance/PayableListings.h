#pragma once
// The vendor payables detail listing (rpt廠商應付明細): the priced intake lines of 廠商應付明細
// for a range of payment months and a vendor text, one section per vendor and payment month,
// each on pages of its own with its totals.
#include "finance/ReceivableListings.h"

struct VendorPayablesFilter {
    QString from, to;    // 付款年月; "" open at that end
    QString vendor;      // a piece of 廠商代號 or 廠商簡稱; "" every vendor
};

// The listing's rows; `printed` leaves out the lines without a payment month, which no section shows.
ListingStatement VendorPayablesStatement(const VendorPayablesFilter& f, bool printed);

class rpt廠商應付明細 : public report::Layout {
public:
    explicit rpt廠商應付明細(const VendorPayablesFilter& f);

protected:
    void reportStart() override;

private:
    int m_page = 0;
};
