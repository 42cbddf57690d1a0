/*
 * Builds the detail listing of one adjustment direction: the column design and the SQL statement
 * are both derived from one AdjustmentKind and handed to the shared line listing. The two report
 * constructors differ in that kind alone, so direction-dependent titles and column names come from
 * AdjustmentNamesOf, while margins, paper and the remaining columns are common to both.
 */
#include "stock/AdjustmentListing.h"
#include "stock/rpt紙品入庫明細表.h"
#include "stock/rpt紙品出庫明細表.h"

StockListingDesign AdjustmentListingDesign(AdjustmentKind kind)
{
    const AdjustmentNames& n = AdjustmentNamesOf(kind);
    StockListingDesign s;
    s.name = n.listing;
    s.title = n.listingTitle;
    s.numberColumn = n.number;
    s.paper = report::Paper::Letter;
    s.marginLeft = s.marginRight = 400;
    s.marginTop = 300;
    s.marginBottom = 1000;
    s.columns = {
        {n.number, n.number, 12, Qt::AlignHCenter, StockListingColumn::Plain, true},
        {QStringLiteral("日  期"), n.date, 10, Qt::AlignHCenter, StockListingColumn::Date},
        {QStringLiteral("倉　　別"), QStringLiteral("倉別"), 11},
        {QStringLiteral("紙    品    代    號"), QStringLiteral("紙品代號"), 24},
        {QStringLiteral("紙　品　名　稱"), QStringLiteral("紙品名稱"), 25},
        {QStringLiteral("數       量"), QStringLiteral("數量"), 12, Qt::AlignRight, StockListingColumn::Amount},
        {QStringLiteral("單位"), QStringLiteral("單位"), 6},
    };
    return s;
}

AdjustmentListingFilter AdjustmentListingFilterOf(const PrintRequest& r)
{
    // The braces fill the filter by position, so this order has to follow the order in which
    // AdjustmentListingFilter takes its values.
    return {r.rptDateFrom, r.rptDateTo, r.rptFrom, r.rptTo, r.rptFilter1, r.rptFilter2};
}

rpt紙品入庫明細表::rpt紙品入庫明細表(const PrintRequest& request)
    : StockLineListing(AdjustmentListingDesign(AdjustmentKind::In),
                       AdjustmentListingStatement(AdjustmentKind::In, AdjustmentListingFilterOf(request), db::conn().engine()))
{
}

rpt紙品出庫明細表::rpt紙品出庫明細表(const PrintRequest& request)
    : StockLineListing(AdjustmentListingDesign(AdjustmentKind::Out),
                       AdjustmentListingStatement(AdjustmentKind::Out, AdjustmentListingFilterOf(request), db::conn().engine()))
{
}
