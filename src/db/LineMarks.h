#pragma once
// What a document line's marks read, as conditions over its columns, `%1` being the alias with its
// dot ("d.") or empty. A negotiated price and the surcharges are kept blank (null) when nothing was
// entered (db::Blankable); a stored 0 is a 0 entered and counts as given.
#include <QString>

namespace db {

// The line carries a negotiated price: 議價 or its reason 議價說明 entered (the 議 mark, the 議價
// filters; the price memory and the bulk price adjustment leave such a line alone).
inline QString LineNegotiated(const QString& alias)
{
    return QStringLiteral("(%1議價 IS NOT NULL OR COALESCE(%1議價說明, '') <> '')").arg(alias);
}

// A sales or priced sales line carries a cutting or small-quantity surcharge or a base quantity:
// 令價加價, 小量加價 or 基本量 entered (the 裁 mark of the query lists, the 裁切 filters).
inline QString LineSurcharged(const QString& alias)
{
    return QStringLiteral("(%1令價加價 IS NOT NULL OR %1小量加價 IS NOT NULL OR %1基本量 IS NOT NULL)").arg(alias);
}

} // namespace db
