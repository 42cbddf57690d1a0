#pragma once
// Read-only listings of purchase lines: what a vendor was charged for a product, and the lines
// ordered but not arrived.
#include "db/Database.h"
#include <QString>

// The vendor's priced lines (批價 "Y") of the product, newest first: 進貨日期, 進貨單號, 令數, 單價.
db::Rows ReadPurchasePriceHistory(db::Connection& c, const QString& vendor, const QString& product);

struct NotArrivedFilter {
    QString category, brand, code, name, warehouse;   // contained
    QString basisWeight, reamWeight, length, width;   // equal, when given
};
// Lines of 已採購未到貨 by expected date and number: 進貨單號, 進貨日期, 預定日期, 廠商代號, 廠商簡稱,
// 紙品代號, 紙品名稱, 基重, 令重, 長, 寬, 單位, 令數.
db::Rows ReadOrderedNotArrived(db::Connection& c, const NotArrivedFilter& f);
