#pragma once
// The consignment intake listing: the documents of the print page's dates, product codes, name
// and customer (rptDateFrom/To, rptFilter2..5), by customer and number.
#include "report/PrintRequest.h"
#include "stock/ConsignmentListing.h"
#include "stock/ConsignmentPosting.h"

class rpt寄庫入庫明細表 : public ConsignmentListing {
public:
    explicit rpt寄庫入庫明細表(const PrintRequest& request);
};

// The statement of the intake or the outbound listing for a print request: what the print page
// counts before it prints.
db::Command ConsignmentDocumentListingSelection(ConsignmentDirection direction, const PrintRequest& request);
