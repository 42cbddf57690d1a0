#pragma once
// The unpaid receivables listing (rpt未收款明細表1): the priced sales lines not yet received in
// full (銷貨未銷明細) of a billing-month or sales-date range, a sales-number range and a customer
// text, one line each, with the count and the amount totals at the end.
#include "db/Database.h"
#include "report/Report.h"
#include <QString>

struct UnpaidListingFilter {
    bool bySalesDate = false;        // the range applies to 銷貨日期, else to 請款年月
    QString from, to;                // "" open at that end
    QString customer;                // a piece of 客戶代號 or 客戶簡稱; "" every customer
    QString numberFrom, numberTo;    // 銷貨單號 range; "" open at that end
};

struct PartyListingStatement {
    QString sql;
    db::Params params;
};
PartyListingStatement UnpaidListingStatement(const UnpaidListingFilter& f);

// A month or date as the listings' headings print it: 09911 -> 99/11, 0991123 -> 99/11/23.
QString ListingPeriodText(const QString& value, bool isDate);

class rpt未收款明細表1 : public report::Layout {
public:
    explicit rpt未收款明細表1(const UnpaidListingFilter& f);

protected:
    void reportStart() override;

private:
    int m_page = 0;
};
