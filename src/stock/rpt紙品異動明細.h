#pragma once
// The product movement listing: per product its current stock, then its movements from the start
// date on (earlier ones take no space but count), each with kind, number, date, warehouse, signed
// quantity and counterparty. Reads this workstation's ledger as the movement listing window left
// it, from the print request: rptDateFrom, rptDateTo, rptFrom code, rptTo name, rptText5 warehouse.
#include "report/PrintRequest.h"
#include "report/Report.h"
#include "stock/ProductMovement.h"

MovementListingFilter MovementListingFilterOf(const PrintRequest& r);

class rpt紙品異動明細 : public report::Layout {
public:
    explicit rpt紙品異動明細(const PrintRequest& request);

protected:
    void reportStart() override;

private:
    PrintRequest m_request;
    int m_page = 0;
};
