/*
 * Resolves the text typed for a product against 紙品資料 and checks warehouses against the 03-倉別
 * phrases.
 */
#include "stock/StockLineProduct.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "master/Phrases.h"

// A product whose code equals the text wins over one whose name does, and the lowest code decides
// among equal names. No match gives an empty list.
QStringList FetchStockLineProduct(db::Connection& c, const QString& text)
{
    const QString key = text.trimmed();
    const db::Rows rows = c.query(
        QStringLiteral("SELECT 紙品代號, 性質, 紙品名稱, 長, 寬, 廠牌, 規格單位, 計價單位, 基重 FROM 紙品資料 "
                       "WHERE 紙品代號 = ? OR 紙品名稱 = ? "
                       "ORDER BY CASE WHEN 紙品代號 = ? THEN 0 ELSE 1 END, 紙品代號 LIMIT 1"),
        {key, key, key});
    QStringList out;
    if (rows.empty()) return out;
    for (int i = 0; i < rows.front().size(); ++i) out << VariantText(rows.front()[i]).trimmed();
    return out;
}

QStringList StockWarehouseNames(db::Connection& c) { return PhraseTexts(c, QStringLiteral("03-倉別")); }

bool IsStockWarehouse(db::Connection& c, const QString& warehouse)
{
    return StockWarehouseNames(c).contains(warehouse.trimmed());
}
