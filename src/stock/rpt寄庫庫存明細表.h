#pragma once
// The consignment stock listing: the lines of the item window's last search, as it was searched
// (its statement and values), one per item and customer balance.
#include "stock/ConsignmentListing.h"

class rpt寄庫庫存明細表 : public ConsignmentListing {
public:
    rpt寄庫庫存明細表(const QString& listingSql, const db::Params& params);
};
