#pragma once
// Cost carry-forward: the purchase list price 進貨牌價 of every product priced into intake documents
// in a period becomes the period's average intake cost: the sum of the line amounts over the sum
// of the quantities (saved query 進料入庫), three decimals; 0 when the quantities cancel out.
#include <QString>
#include <functional>

namespace db { class Connection; }

struct CostCarryForwardResult {
    int products = 0;   // products found in the period (those missing from 紙品資料 included)
    QString stamp;      // "YYYY/MM/DD HH:MM:SS" written to 系統資料.紙品成本結轉時間; "" when none found
};

// Intake dates `from` to `to` (RocDate texts, both included). One transaction: all prices and the
// stamp, or nothing. Throws db::Error. `progress` hears of product r (from 1) of n before its price
// is written.
CostCarryForwardResult CarryForwardPurchaseCost(db::Connection& c, const QString& from, const QString& to,
                                                const std::function<void(int r, int n)>& progress = {});
