#pragma once
// Listing of the stock-out adjustment lines that the print page's filters select (gRptDateFrom,
// gRptDateTo, gRptFrom, gRptTo, gRptFilter1 name, gRptFilter2 warehouse), by number and line.
#include "stock/StockLineListing.h"

class rpt紙品出庫明細表 : public StockLineListing {
public:
    rpt紙品出庫明細表();
};
