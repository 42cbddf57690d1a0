/*
 * Describes the warehouse transfer listing as a column design and a query, and hands both to
 * StockLineListing, which does the rest.
 */
#include "stock/rpt紙品撥入撥出明細表.h"
#include "stock/WarehouseTransfer.h"

namespace {

StockListingDesign transferListingDesign()
{
    StockListingDesign s;
    s.name = QStringLiteral("rpt紙品撥入撥出明細表");
    s.title = QStringLiteral("紙品撥入撥出明細表");
    s.numberColumn = QStringLiteral("單號");
    // Members are positional, so a column must spell out alignment and format to reach the last
    // flag, which limits 單號 and 撥入倉別 to a transfer's first line.
    s.columns = {
        {QStringLiteral("單   號"), QStringLiteral("單號"), 13, Qt::AlignHCenter, StockListingColumn::Plain, true},
        {QStringLiteral("紙    品    代    號"), QStringLiteral("紙品代號"), 24},
        {QStringLiteral("紙　品　名　稱"), QStringLiteral("紙品名稱"), 23},
        {QStringLiteral("撥出倉別"), QStringLiteral("撥出倉別"), 10},
        {QStringLiteral("撥入倉別"), QStringLiteral("撥入倉別"), 10, Qt::AlignLeft, StockListingColumn::Plain, true},
        {QStringLiteral("令"), QStringLiteral("令"), 9, Qt::AlignRight, StockListingColumn::Amount},
        {QStringLiteral("張"), QStringLiteral("張"), 9, Qt::AlignRight, StockListingColumn::Amount},
    };
    return s;
}

} // namespace

// Design and statement must agree: the design's column names are looked up in the query's result.
rpt紙品撥入撥出明細表::rpt紙品撥入撥出明細表(const PrintRequest& r)
    : StockLineListing(transferListingDesign(), TransferListingStatement(r.rptDateFrom, r.rptDateTo, r.rptFrom, r.rptTo, r.rptFilter1, db::conn().engine()))
{
}
