#pragma once
// The consignment outbound listing: the documents of the print page's dates, product codes, name
// and customer (rptDateFrom/To, rptFilter2..5), by customer and number; its product codes end
// at a prefix of at most 17 characters.
#include "report/PrintRequest.h"
#include "stock/ConsignmentListing.h"

class rpt寄庫出庫明細表 : public ConsignmentListing {
public:
    explicit rpt寄庫出庫明細表(const PrintRequest& request);
};
