#pragma once
// The listing design and rows of one adjustment direction, from the report variables.
#include "stock/StockAdjustment.h"
#include "stock/StockLineListing.h"

StockListingDesign AdjustmentListingDesign(AdjustmentKind kind);
// The filters the print page left in gRptDateFrom, gRptDateTo, gRptFrom, gRptTo, gRptFilter1, gRptFilter2.
AdjustmentListingFilter AdjustmentListingFilterFromReportVariables();
