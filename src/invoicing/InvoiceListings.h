#pragma once
// Listings of the VAT registers:
//   rpt銷項發票明細表 / rpt進項發票明細表  one line per register line, the entry's values on its
//       first line, allowances negative, the grand totals at the end; filtered by the print
//       request (rptDateFrom/To 發票日期, rptFrom/To 產品代號, rptFilter1 產品名稱, rptFilter2 單別,
//       rptText5 the party, rptFilter3/4 發票號碼, compared as given: stored numbers are in capitals).
//   rpt銷項稅額表 / rpt進項稅額表  one line per register entry, grouped by party with a count and sums
//       (rptDateFrom/To 發票日期, rptFilter2 the party's code or short name).
//   rpt銷項稅額表1 / rpt進項稅額表1  one line per register line, grouped by party with a count and
//       the sum of the amounts, allowances negative (rptDateFrom/To 發票日期, rptFrom/To 產品代號,
//       rptFilter1 產品名稱, rptFilter2 the party).
#include "db/Database.h"
#include "invoicing/PartySide.h"
#include "report/PrintRequest.h"
#include "report/Report.h"

// The rows the detail listing of the side prints, from the print request.
struct ListingStatement {
    QString sql;
    db::Params params;
};
ListingStatement RegisterListingStatement(const PartySide& side, const PrintRequest& r);
ListingStatement OutputTaxRegisterStatement(const PrintRequest& r);
ListingStatement TaxRegisterStatement(const PartySide& side, const PrintRequest& r);
ListingStatement TaxRegisterLineStatement(const PartySide& side, const PrintRequest& r);

class InvoiceDetailListing : public report::Layout {
public:
    InvoiceDetailListing(const PartySide& side, const PrintRequest& request);

protected:
    void reportStart() override;

private:
    void formatLine();

    PartySide m_side;
    PrintRequest m_request;
    QString m_entry;       // 單號 of the entry being printed
    int m_lineOfEntry = 0;
    int m_titles = 0;
    double m_quantity = 0, m_net = 0, m_tax = 0, m_total = 0;
};

class rpt銷項發票明細表 : public InvoiceDetailListing {
public:
    explicit rpt銷項發票明細表(const PrintRequest& request) : InvoiceDetailListing(kCustomerSide, request) {}
};

class rpt進項發票明細表 : public InvoiceDetailListing {
public:
    explicit rpt進項發票明細表(const PrintRequest& request) : InvoiceDetailListing(kVendorSide, request) {}
};

// The allowance lines the print page of an allowance window selects (rpt銷項折讓明細表 /
// rpt進項折讓明細表): by allowance number, the credited invoice's date, product code and name and
// the party; grouped by allowance with the sums at the end.
struct AllowanceListingFilter {
    QString numberFrom, numberTo;   // allowance numbers, both included ("" .. "zz.." for all)
    QString dateFrom, dateTo;       // the credited invoices' dates
    QString codeFrom, codeTo;       // product codes
    QString name;                   // product name contains
    QString party;                  // party code or short name contains
};
ListingStatement AllowanceListingStatement(const PartySide& side, const AllowanceListingFilter& f);

class AllowanceListing : public report::Layout {
public:
    AllowanceListing(const PartySide& side, const AllowanceListingFilter& filter);

protected:
    void reportStart() override;

private:
    int m_titles = 0;
    double m_sums[3] = {};
};

class TaxRegisterListing : public report::Layout {
public:
    TaxRegisterListing(const PartySide& side, const PrintRequest& request);

protected:
    void reportStart() override;

private:
    PartySide m_side;
    PrintRequest m_request;
    QString m_customer;
    int m_titles = 0;
};

class rpt銷項稅額表 : public TaxRegisterListing {
public:
    explicit rpt銷項稅額表(const PrintRequest& request) : TaxRegisterListing(kCustomerSide, request) {}
};

class rpt進項稅額表 : public TaxRegisterListing {
public:
    explicit rpt進項稅額表(const PrintRequest& request) : TaxRegisterListing(kVendorSide, request) {}
};

class TaxRegisterLineListing : public report::Layout {
public:
    TaxRegisterLineListing(const PartySide& side, const PrintRequest& request);

protected:
    void reportStart() override;

private:
    PartySide m_side;
    PrintRequest m_request;
    QString m_party, m_invoice;
    bool m_seen = false;   // a line printed already
    int m_pages = 0, m_lines = 0;
    double m_total = 0;
};

class rpt銷項稅額表1 : public TaxRegisterLineListing {
public:
    explicit rpt銷項稅額表1(const PrintRequest& request) : TaxRegisterLineListing(kCustomerSide, request) {}
};

class rpt進項稅額表1 : public TaxRegisterLineListing {
public:
    explicit rpt進項稅額表1(const PrintRequest& request) : TaxRegisterLineListing(kVendorSide, request) {}
};
