#pragma once
// The quantity of a consignment movement as SQL over a document line's columns, as the consignment
// views and the movement report count it.
#include "db/Database.h"
#include <QString>

namespace db {

// A quantity rounded to three decimals, as the stock documents keep their balances (RoundTo's rule).
inline QString StockRoundedSql(Engine engine, const QString& e) { return roundedSql(engine, e, 3); }

// Reams plus sheets / 500 for items counted in 令 or 磅 (`unit`, the item's 計價單位), otherwise
// reams plus units.
inline QString ConsignedQuantitySql(Engine engine, const QString& reams, const QString& sheets, const QString& unit)
{
    return QStringLiteral("CASE WHEN TRIM(%3) IN ('令', '磅') THEN COALESCE(%1, 0) + %4 "
                          "ELSE COALESCE(%1, 0) + COALESCE(%2, 0) END")
        .arg(reams, sheets, unit, StockRoundedSql(engine, QStringLiteral("COALESCE(%1, 0) / 500.0").arg(sheets)));
}

} // namespace db
