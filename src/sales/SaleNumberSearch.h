#pragma once
// The sales query page's search by sale number: "the number contains the text", found through the
// sale numbers' fragments (銷貨單號搜尋片段) rather than by reading every sale.
#include "db/Database.h"
#include <QString>

// The condition on `column` (a sale-number column with its alias), its parameters appended to
// `params`: upper(column) LIKE upper('%text%'), narrowed to the numbers holding the text's first
// and last fragment windows. A text with a LIKE wildcard (% or _) is matched row by row.
QString SaleNumberContains(const QString& column, const QString& text, db::Params& params);
