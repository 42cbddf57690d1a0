#pragma once
// Lists read from small tables that many windows show (the phrases), kept for the session: a window
// opened again reads nothing it already has.
//
// Each such table has a row in 資料異動 whose 標記 its triggers renew (a random number) at every
// write, from this workstation or any other. A kept list is handed out while its table's mark is
// the one it was read under, and read again otherwise: each request looks at the mark once, so
// another workstation's change shows at the next request (the next opening of a window), and a
// list is never served from a table written since it was read. A write rolled back leaves the
// earlier mark, which no kept list carries any more.
#include "db/Database.h"

// The rows of `sql` (with `params`) over `table`, kept while the table's mark stands. A table
// without a mark is read each time. Throws db::Error.
db::Rows KeptRows(db::Connection& c, const QString& table, const QString& sql, const db::Params& params = {});
// The same with reads of the caller's own sent with the look at the mark (one round trip); their
// rows, in that order, in `alongsideRows`.
db::Rows KeptRows(db::Connection& c, const QString& table, const QString& sql, const db::Params& params,
                  const std::vector<db::Command>& alongside, std::vector<db::Rows>& alongsideRows);

// Drops every kept list: the next request of each reads it again.
void ForgetKeptLists();
