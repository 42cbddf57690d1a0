/*
 * Describes one listing as a table of columns and hands it, with the caller's statement and
 * values, to the ConsignmentListing constructor; nothing is added in the body.
 */
#include "stock/rpt寄庫庫存明細表.h"

// The statement comes from the caller, so it has to supply the columns named here, such as 紙品代號
// and 庫存. Each column starts beyond the right edge of the one before, as 90 + 2475 = 2565 lies
// before 2595, so widening one means shifting those after it.
rpt寄庫庫存明細表::rpt寄庫庫存明細表(const QString& listingSql, const db::Params& params)
    : ConsignmentListing(QStringLiteral("rpt寄庫庫存明細表"), QStringLiteral("寄庫庫存明細表"), listingSql, params,
                         {{"Label11", "紙    品    代    號", 90, 2475, "txt產品代號", "紙品代號"},
                          {"Label15", "紙  品  名  稱", 2595, 1815, "txt產品名稱", "紙品名稱"},
                          {"Label18", "長", 4440, 645, "Field2", "長", Qt::AlignHCenter},
                          {"Label19", "寬", 5100, 645, "Field3", "寬", Qt::AlignHCenter},
                          {"Label16", "廠  牌", 5760, 795, "txt廠牌", "廠牌", Qt::AlignHCenter},
                          {"Label17", "單位", 6570, 540, "Field1", "規格單位", Qt::AlignHCenter},
                          {"Label2", "基  重", 7140, 765, "txt基重", "基重", Qt::AlignHCenter, ListingValue::Amount},
                          {"Label20", "令  重", 7935, 765, "txt令重", "令重", Qt::AlignHCenter, ListingValue::Amount},
                          {"Label21", "客    戶", 8715, 1005, "Field4", "客戶", Qt::AlignLeft, ListingValue::AsRead, 1020},
                          {"Label10", "庫     存", 9750, 1065, "txt庫存數量", "庫存", Qt::AlignRight, ListingValue::Amount}},
                         false)
{
}
