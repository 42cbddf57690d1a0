#pragma once
// The product a line of an adjustment or a transfer names: the one whose code, or else whose name,
// equals the typed text. Its fields come in the order the product lookup hands a row over:
// 0 紙品代號, 1 性質, 2 紙品名稱, 3 長, 4 寬, 5 廠牌, 6 規格單位, 7 計價單位, 8 基重, trimmed.
#include <QStringList>

namespace db { class Connection; }

// Empty when no product has that code or name. Throws db::Error.
QStringList FetchStockLineProduct(db::Connection& c, const QString& text);

// The warehouses: the 內容 of the phrases of category "03-倉別" in 代號 order. Throws db::Error.
QStringList StockWarehouseNames(db::Connection& c);
// Whether `warehouse` (trimmed) is one of them.
bool IsStockWarehouse(db::Connection& c, const QString& warehouse);
