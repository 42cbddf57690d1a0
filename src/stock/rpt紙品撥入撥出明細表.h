#pragma once
// Listing of the warehouse transfer lines that the print page's filters select (gRptDateFrom,
// gRptDateTo, gRptFrom, gRptTo, gRptFilter1 name), by number and line; the transfer's number and
// its first line's 撥入倉別 on its first line only.
#include "stock/StockLineListing.h"

class rpt紙品撥入撥出明細表 : public StockLineListing {
public:
    rpt紙品撥入撥出明細表();
};
