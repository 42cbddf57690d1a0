#pragma once
// Paper stock: the balance of each product per warehouse (紙品倉別.庫存數量) and the product's total
// (紙品資料.庫存數量, the sum of its balances). Every document that takes
// paper in or out moves stock through these procedures, inside its own transaction.
#include <QString>

namespace db { class Connection; }

// Adds `quantity` (negative takes out) to the balance of `product` in `warehouse`; a product
// without a balance row there gets one at 0 first. The new balance is rounded to three decimals
// (halves away from zero); no balance is checked against zero. Then the product's total is
// brought up to date (RetotalStock).
// Refuses (RuleViolation) a code that 紙品資料 does not hold, an empty one included.
// Codes and warehouses are taken trimmed. Throws db::Error.
void PostStock(db::Connection& c, const QString& product, const QString& warehouse, double quantity);

// Takes back what PostStock(product, warehouse, quantity) added: `quantity` leaves an existing
// balance row; a row removed since (a correction by hand) is not created again. Then the product's
// total is brought up to date when 紙品資料 still holds the product. Throws db::Error.
void ReverseStock(db::Connection& c, const QString& product, const QString& warehouse, double quantity);

// The sum of the product's balances (0 without any), not rounded to the balances' three decimals
// (a balance typed by hand may carry more), written into 紙品資料.庫存數量 when the product is
// there; returns the sum. Throws db::Error.
double RetotalStock(db::Connection& c, const QString& product);

// Brings one product's stock back in line with its movements, in one transaction:
//   1. every sales line of the product (銷貨明細.紙品代號, with its header) that has no row in
//      銷貨扣庫存記錄 gets one: the whole line's 令數 from the header's warehouse, for the line's
//      stock item 紙品代號1, 時間 = now;
//   2. this workstation's movement ledger (盤點記錄表, WorkSessionKey()) is emptied and
//      refilled with the product's movements of every kind, signed by direction;
//   3. the product's balances are replaced by its per-warehouse sums of movements;
//   4. 紙品資料.庫存數量 becomes their total when the product has movements at all; a product
//      without any keeps its stored total.
// Throws db::Error (std::logic_error without a session); nothing of the run stays then.
void RecountProductStock(db::Connection& c, const QString& product);

// A quantity of stock as stored: rounded to three decimals, halves away from zero.
double RoundStock(double value);
