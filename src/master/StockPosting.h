#pragma once
// Paper stock: the balance of each product per warehouse (紙品倉別.庫存數量) and the product's total
// (紙品資料.庫存數量, the sum of its balances). Every document that takes
// paper in or out moves stock through these procedures, inside its own transaction.
#include "db/Database.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// On a server, locks the stock of these products (their 紙品資料 rows, in code order) and of those
// `storedItems` gives (a SELECT of one column of codes: a stored document's lines), to the end of
// the transaction: another posting of one of them waits for it. Every posting below locks what it
// moves before it reads the balances; a save locks at its start all it may move (lockShared), so
// that two saves take their products in one order. Nothing on the embedded engine.
void LockStock(db::Connection& c, const QStringList& products, const std::optional<db::Command>& storedItems = std::nullopt);

// Adds `quantity` (negative takes out) to the balance of `product` in `warehouse`; a product
// without a balance row there gets one at 0 first. The new balance is rounded to three decimals
// (halves away from zero); no balance is checked against zero. Then the product's total is
// brought up to date (RetotalStock).
// Refuses (RuleViolation) a code that 紙品資料 does not hold, an empty one included, and a quantity
// of 10^12 or more either way (or not a number), which a balance could not hold beside its own.
// Codes and warehouses are taken trimmed. Throws db::Error.
void PostStock(db::Connection& c, const QString& product, const QString& warehouse, double quantity);

// Takes back what PostStock(product, warehouse, quantity) added: `quantity` leaves an existing
// balance row; a row removed since (a correction by hand) is not created again. Then the product's
// total is brought up to date when 紙品資料 still holds the product. Throws db::Error.
void ReverseStock(db::Connection& c, const QString& product, const QString& warehouse, double quantity);
// A balance row at 0 for each (product, warehouse) that has none, for a document whose reversal
// lands in its warehouse even when the row was removed since. Throws db::Error.
void EnsureBalanceRows(db::Connection& c, const std::vector<std::pair<QString, QString>>& places);

// The sum of the product's balances (0 without any), not rounded to the balances' three decimals
// (a balance typed by hand may carry more), written into 紙品資料.庫存數量 when the product is
// there; returns the sum. Throws db::Error.
double RetotalStock(db::Connection& c, const QString& product);


// One movement of a document line: PostStock(product, warehouse, quantity), or ReverseStock when
// `reverse`.
struct StockMove {
    QString product, warehouse;
    double quantity = 0;
    bool reverse = false;
};

// The moves in order, leaving what PostStock / ReverseStock called one after another would leave.
// Inside a transaction the products' balances are read at once and the changes sent together; a
// balance or total that ends as it was read is not written.
// Throws as they do.
void MoveStock(db::Connection& c, const std::vector<StockMove>& moves);

// The read MoveStock makes of these products, for a caller that sends it with its own reads: their
// codes trimmed, each once, and the statement; none when there are no products or more than one
// statement binds (MoveStock then moves them one by one). MoveStockAsRead moves from its rows what
// MoveStock would. The rows must show the balances as the moves find them (nothing moving stock sent
// between, the products locked before the read: LockStock), and a move of a product not among `codes`
// (or, on a server, of one the transaction had not locked) reads them all again.
struct StockRead {
    QStringList codes;
    std::optional<db::Command> command;
};
StockRead StockReadOf(const QStringList& products);
// The statement of that read for the products a stored document's rows name (`items`: a SELECT of
// one column of codes, its products locked already) besides `codes`, sent before the codes are
// known: with the codes of the moves it makes the StockRead of MoveStockAsRead.
db::Command StockReadOfItems(const db::Command& items, const QStringList& codes = {});
void MoveStockAsRead(db::Connection& c, const std::vector<StockMove>& moves, const StockRead& read, const db::Rows& rows);
// MoveStockAsRead of the rows a StockReadOfItems statement (`sent`) read, made for these moves.
void MoveStockAsReadOfItems(db::Connection& c, const std::vector<StockMove>& moves, const db::Command& sent, const db::Rows& rows);
// The same where it moves them from the rows alone, with a statement or two sent later and nothing
// refused (for a save that moves its stock before what it shares with more saves): true; false,
// with nothing sent, where MoveStockAsRead would read again, move them one by one or refuse one.
bool MoveStockAtOnceAsRead(db::Connection& c, const std::vector<StockMove>& moves, const StockRead& read, const db::Rows& rows);

// A quantity of stock as stored: RoundTo three decimals.
double RoundStock(double value);
