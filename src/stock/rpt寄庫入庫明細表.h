#pragma once
// The consignment intake listing: the documents of the print range (單號), by number.
#include "report/PrintRequest.h"
#include "stock/ConsignmentListing.h"

class rpt寄庫入庫明細表 : public ConsignmentListing {
public:
    explicit rpt寄庫入庫明細表(const PrintRequest& request);
};
