#pragma once
// The vendor payables detail listing (rpt廠商應付明細): the priced intake lines of 廠商應付明細
// for a range of payment months and a vendor text, one section per vendor and payment month,
// each on pages of its own with its totals.
#include "finance/ReceivableListings.h"

// What the payables listings select: a range of payment months and a vendor text.
struct PayablesFilter {
    QString from, to;    // 付款年月; "" open at that end
    QString vendor;      // a piece of 廠商代號 or 廠商簡稱; "" every vendor
};

// The listing's rows; `printed` leaves out the lines without a payment month, which no section shows.
PartyListingStatement VendorPayablesStatement(const PayablesFilter& f, bool printed);

class rpt廠商應付明細 : public report::Layout {
public:
    explicit rpt廠商應付明細(const PayablesFilter& f);

protected:
    void reportStart() override;

private:
    int m_page = 0;
};

// The bulk-mail list (rpt大宗郵件明細): the addressees of 大宗郵件 in the order of 序, numbered
// 1, 2, 3 …, under the sender's name, address and telephone and the mailing date, with the count
// at the end. It reads the table itself (this workstation's rows where the table keeps them apart).
class rpt大宗郵件明細 : public report::Layout {
public:
    rpt大宗郵件明細();

protected:
    void reportStart() override;

private:
    int m_page = 0, m_row = 0;
};

// The monthly payment summary by vendor (rpt每月付款總表1): the rows of 每月付款 of a range of
// payment months and a vendor text, each vendor on pages of its own with its totals.
// Ordered by vendor and month (`byVendor`), else by month and vendor.
PartyListingStatement MonthlyPaymentsStatement(const PayablesFilter& f, bool byVendor);

class rpt每月付款總表1 : public report::Layout {
public:
    explicit rpt每月付款總表1(const PayablesFilter& f);

protected:
    void reportStart() override;

private:
    QString m_vendor;
    int m_page = 0;
};
