#pragma once
// Listing of the stock-in adjustment lines that the print request's filters select (rptDateFrom,
// rptDateTo, rptFrom, rptTo, rptFilter1 name, rptFilter2 warehouse), by number and line.
#include "report/PrintRequest.h"
#include "stock/StockLineListing.h"

class rpt紙品入庫明細表 : public StockLineListing {
public:
    explicit rpt紙品入庫明細表(const PrintRequest& request);
};
