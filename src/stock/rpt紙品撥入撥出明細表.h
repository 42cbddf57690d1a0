#pragma once
// Listing of the warehouse transfer lines that the print page's filters select (rptDateFrom,
// rptDateTo, rptFrom, rptTo, rptFilter1 name), by number and line; the transfer's number and
// its first line's 撥入倉別 on its first line only.
#include "report/PrintRequest.h"
#include "stock/StockLineListing.h"

class rpt紙品撥入撥出明細表 : public StockLineListing {
public:
    explicit rpt紙品撥入撥出明細表(const PrintRequest& request);
};
