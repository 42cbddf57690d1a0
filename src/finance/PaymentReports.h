#pragma once
// The payment prints:
//   rpt付款銷帳明細表   one line per payment of the request (filters applied), totals at the end
//   rpt付款銷帳核對單   each payment's header and lines, 25 rows a page (the rows of
//                       PaymentCheckListRows), each page closed by the line count and a sign-off box
//   rpt應付帳款簽回條   one half-Letter sheet per payment of the range, with the company's name,
//                       picture, telephone and fax, for the vendor to sign and return
#include "finance/PaymentPrinting.h"
#include "report/Report.h"

class rpt付款銷帳明細表 : public report::Layout {
public:
    rpt付款銷帳明細表(const PrintRequest& request, const CompanyHeading& company);

protected:
    void reportStart() override;
};

class rpt付款銷帳核對單 : public report::Layout {
public:
    rpt付款銷帳核對單(const db::Rows& checkRows, const CompanyHeading& company);

protected:
    void reportStart() override;

private:
    int m_count = 0;
};

class rpt應付帳款簽回條 : public report::Layout {
public:
    rpt應付帳款簽回條(const PrintRequest& request, const CompanyHeading& company);

protected:
    void reportStart() override;
};
