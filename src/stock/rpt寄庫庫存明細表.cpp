#include "stock/rpt寄庫庫存明細表.h"
#include "stock/ConsignmentItems.h"

namespace {

QString stockListingSql(const PrintRequest& request, db::Params& params)
{
    ConsignmentStockQuery q;
    q.from = request.rptFrom;
    q.to = request.rptTo;
    q.inStockOnly = request.rptOption1 != 0;
    return ConsignmentStockSql(q, params);
}

db::Params stockListingParams(const PrintRequest& request)
{
    db::Params params;
    stockListingSql(request, params);
    return params;
}

} // namespace

rpt寄庫庫存明細表::rpt寄庫庫存明細表(const PrintRequest& request)
    : ConsignmentListing(QStringLiteral("rpt寄庫庫存明細表"), QStringLiteral("寄庫庫存明細表"), [&] {
          db::Params unused;
          return stockListingSql(request, unused);
      }(), stockListingParams(request),
                         {{"紙品代號", "紙    品    代    號", 90, 2475},
                          {"紙品名稱", "紙  品  名  稱", 2595, 1815},
                          {"長", "長", 4440, 645, true},
                          {"寬", "寬", 5100, 645, true},
                          {"廠牌", "廠  牌", 5760, 795},
                          {"規格單位", "單位", 6570, 540},
                          {"基重", "基  重", 7140, 765, true},
                          {"令重", "令  重", 7935, 765, true},
                          {"客戶", "客    戶", 8715, 1005},
                          {"庫存", "庫     存", 9750, 1065, true}})
{
}
