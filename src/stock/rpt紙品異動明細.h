#pragma once
// The product movement listing: per product its current stock, then its movements from the start
// date on (earlier ones take no space but count), each with kind, number, date, warehouse, signed
// quantity and counterparty. Reads this workstation's ledger as the movement listing window left
// it: gRptDateFrom, gRptDateTo, gRptFrom code, gRptTo name, gRptText5 warehouse.
#include "report/Report.h"

class rpt紙品異動明細 : public report::Layout {
public:
    rpt紙品異動明細();

protected:
    void reportStart() override;

private:
    int m_page = 0;
};
