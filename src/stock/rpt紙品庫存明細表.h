#pragma once
// The stock listing: each product the stock query's filters select, once, with its total stock and
// its stock value at the purchase list price; the number of products and the total value at the
// end. Filters from the report variables: gRptFilter1 category, gRptFilter2 brand, gRptFrom code,
// gRptTo name, gRptDateFrom warehouse, gRptDateTo basis weight, gRptFilter4 length, gRptFilter5
// width, gRptOption1 stock sign (1 non-zero, 2 negative, 3 all).
#include "report/Report.h"

class rpt紙品庫存明細表 : public report::Layout {
public:
    rpt紙品庫存明細表();

protected:
    void reportStart() override;

private:
    int m_page = 0;
    int m_lines = 0;
    double m_total = 0;
};
