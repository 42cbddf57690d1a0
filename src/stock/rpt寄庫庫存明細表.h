#pragma once
// The consignment stock listing: the items of the print range, one line per item and customer
// balance (an item without balances once, 庫存 0), by code.
#include "report/PrintRequest.h"
#include "stock/ConsignmentListing.h"

class rpt寄庫庫存明細表 : public ConsignmentListing {
public:
    explicit rpt寄庫庫存明細表(const PrintRequest& request);
};
