#pragma once
// The stock listing: each product the stock query's filters select, once, with its total stock and
// its stock value at the purchase list price; the number of products and the total value at the
// end. The filters travel in the print request (StockListingRequest).
#include "report/PrintRequest.h"
#include "report/Report.h"
#include "stock/StockQuery.h"

// The stock query's filters as the listing's request: rptFilter1 category, rptFilter2 brand,
// rptFrom code, rptTo name, rptDateFrom warehouse, rptDateTo basis weight, rptFilter4 length,
// rptFilter5 width, rptOption1 stock sign (1 non-zero, 2 negative, 3 all).
PrintRequest StockListingRequest(const StockQueryFilter& f);

class rpt紙品庫存明細表 : public report::Layout {
public:
    explicit rpt紙品庫存明細表(const PrintRequest& request);

protected:
    void reportStart() override;

private:
    PrintRequest m_request;
    int m_page = 0;
    int m_lines = 0;
    double m_total = 0;
};
