#pragma once
// The products whose stock the recount of every product must look at again, kept in 紙品庫存待核 by
// triggers on every table the recount reads or writes, so that every writer marks them in its own
// transaction without knowing: the movements (the lines, the stock logs, and the headers whose
// columns decide a line's warehouse or sign), the sales lines and sales whose deduction rows the
// recount repairs, the balances 紙品倉別 and the totals 紙品資料.庫存數量.
//
// A row marks the products it names before and after the write; a header, those of its lines. The
// sales whose lines may have come to lack a deduction row are marked apart, in 銷貨扣庫存待核: a
// sales line or a sale that comes or is renumbered (or changes kind), a deduction row that goes or
// leaves its line. An update that changes none of the columns the recount reads marks nothing.
// A row in 紙品庫存全部待核 stands for every product and sale: the recount then sums every movement
// afresh (after an upgrade, a conversion, or a TRUNCATE of a watched table).
#include "db/Database.h"
#include <QString>

namespace db {

// The triggers (and on the server their functions) that keep 紙品庫存待核.
QString StockMarkTriggersSql(Engine e);

// The statement that marks every product and sale for the next recount.
QString MarkEveryProductSql();

} // namespace db
