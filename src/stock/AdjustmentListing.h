#pragma once
// The listing design and rows of one adjustment direction, from the print request.
#include "report/PrintRequest.h"
#include "stock/StockAdjustment.h"
#include "stock/StockLineListing.h"

StockListingDesign AdjustmentListingDesign(AdjustmentKind kind);
// The filters of the print page's request: rptDateFrom, rptDateTo, rptFrom, rptTo, rptFilter1 (name),
// rptFilter2 (warehouse).
AdjustmentListingFilter AdjustmentListingFilterOf(const PrintRequest& r);
