#pragma once
// The consignment outbound listing: the documents of the print range (單號), by number, with
// the ship-to party and the weight in tons.
#include "report/PrintRequest.h"
#include "stock/ConsignmentListing.h"

class rpt寄庫出庫明細表 : public ConsignmentListing {
public:
    explicit rpt寄庫出庫明細表(const PrintRequest& request);
};
