#pragma once
// The stock query: products with their stock per warehouse, narrowed by the window's filters; and
// the stock listing of the same products with their stock value. Before it reads, the query
// recounts the stock of the products it is about to list from their movements
// (RebuildStockFromMovements), so it always shows recounted figures.
#include "stock/StockStatement.h"
#include <QStringList>
#include <optional>

struct StockQueryFilter {
    QString code, name;          // the product code / name contains it
    QString category, brand;     // 紙品資料.類別 / 廠牌 contains it
    QString warehouse;           // a warehouse row whose 倉別 contains it ("" no condition)
    QString basisWeight, length, width;   // equal to the number ("" no condition)
    enum Sign { NonZero = 0, Negative = 1, All = 2 };
    int sign = All;              // of the warehouse balance
};

// One row per product and warehouse row (once with an empty warehouse and 0 for a product without
// any), by code and warehouse: 紙品代號, 紙品名稱, 基重, 長, 寬, 令重, 庫存 (the product's total),
// 單位 ("令" for "磅"), 廠牌, 倉別, 倉別庫存, 批號. With `products` (those RecountStockQueryProducts
// found and recounted) only those are read, by their code.
StockStatement StockQueryStatement(const StockQueryFilter& f, const std::optional<QStringList>& products = {});

// The products the filters select by their own data (code, name, category, brand, size, basis
// weight). Throws db::Error.
QStringList StockQueryProducts(db::Connection& c, const StockQueryFilter& f);

// Recounts the stock of those products from their movements; every product's when they are many.
// Returns the products recounted (nullopt: every product). Throws db::Error (nothing recounted).
std::optional<QStringList> RecountStockQueryProducts(db::Connection& c, const StockQueryFilter& f);

// The stock listing: each product once, by code, when one of its rows passes the filters:
// 紙品代號, 紙品名稱, 基重, 長, 寬, 令重, 庫存數量, 計價單位 ("令" for "磅"), 廠牌, 進貨牌價.
StockStatement StockListingStatement(const StockQueryFilter& f);

// A product total in reams and sheets (500 a ream): "12 令 200 張", "3 令", "200 張".
QString StockReamsSheetsCaption(double quantity);

// The stock value of a listing line: the purchase price times the stock, rounded to a whole unit.
double StockValueOf(double purchasePrice, double stock);
