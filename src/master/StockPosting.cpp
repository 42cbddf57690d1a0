#include "master/StockPosting.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "db/Batch.h"
#include "db/Database.h"
#include "db/Locks.h"
#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace {

// The product's balance rows, read once for a posting: which one is the warehouse's, and the rest
// for the new total.
struct Balances {
    bool product = false;          // 紙品資料 holds the code
    int here = -1;                 // index of the warehouse's row in `quantities`, -1 when none
    std::vector<double> quantities;
};

Balances readBalances(db::Connection& c, const QString& product, const QString& warehouse)
{
    Balances b;
    const db::Rows rows = c.query(QStringLiteral("SELECT w.紙品代號, CASE WHEN w.倉別 = ? THEN 1 ELSE 0 END, w.庫存數量 "
                                                 "FROM 紙品資料 p LEFT JOIN 紙品倉別 w ON w.紙品代號 = p.紙品代號 "
                                                 "WHERE p.紙品代號 = ?"),
                                  {warehouse, product});
    b.product = !rows.empty();
    for (const db::Row& r : rows) {
        if (r.isNull(0)) continue;
        if (r.number(1) != 0 && b.here < 0) b.here = int(b.quantities.size());
        b.quantities.push_back(r.number(2));
    }
    return b;
}

// The statement moving the warehouse's balance row by `delta` (in `b` too); none without a row.
std::optional<db::Command> moveBalance(Balances& b, const QString& product, const QString& warehouse, double delta)
{
    if (b.here < 0) return std::nullopt;
    double& q = b.quantities[size_t(b.here)];
    q = RoundStock(q + delta);
    return db::Command{QStringLiteral("UPDATE 紙品倉別 SET 庫存數量 = ? WHERE 紙品代號 = ? AND 倉別 = ?"), {q, product, warehouse}};
}

// The statement writing the sum of the balances as the product's total.
db::Command writeTotal(const QString& code, const std::vector<double>& quantities)
{
    double total = 0;
    for (double q : quantities) total += q;
    // The sum as the balances give it, without the noise of binary fractions: 37.873 and -44.84
    // add up to -6.96700000000001.
    total = SumWithoutNoise(total);
    return {QStringLiteral("UPDATE 紙品資料 SET 庫存數量 = ? WHERE 紙品代號 = ?"), {total, code}};
}

} // namespace

void LockStock(db::Connection& c, const QStringList& products, const std::optional<db::Command>& storedItems)
{
    QStringList codes;
    for (const QString& p : products)
        if (const QString code = p.trimmed(); !code.isEmpty()) codes << code;
    db::lockRows(c, QStringLiteral("紙品資料"), QStringLiteral("紙品代號"), codes, storedItems);
}

double RoundStock(double value) { return RoundTo(value, 3); }

double RetotalStock(db::Connection& c, const QString& product)
{
    const QString code = product.trimmed();
    LockStock(c, {code});
    std::vector<double> quantities;
    for (const db::Row& r : c.query(QStringLiteral("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = ?"), {code}))
        quantities.push_back(r.number(0));
    const db::Command total = writeTotal(code, quantities);
    c.exec(total.sql, total.params);
    return total.params.front().toDouble();
}

namespace {

// No stock is this large: added to a balance it would swallow the balance's reams and sheets (a
// double holds about sixteen digits), which no later move gives back.
bool absurdStock(double quantity) { return !(std::fabs(quantity) < 1e12); }

} // namespace

// The product and its balances are read once, and the total follows from what was read and
// written, all inside the caller's transaction (which holds the write lock).
void PostStock(db::Connection& c, const QString& product, const QString& warehouse, double quantity)
{
    const QString code = product.trimmed(), place = warehouse.trimmed();
    if (code.isEmpty()) throw RuleViolation(QStringLiteral("明細的紙品代號不可為空白, 無法異動庫存!"));
    if (absurdStock(quantity)) throw RuleViolation(QStringLiteral("紙品「%1」的數量超出範圍, 無法異動庫存!").arg(code));
    LockStock(c, {code});
    Balances b = readBalances(c, code, place);
    if (!b.product) throw RuleViolation(QStringLiteral("紙品資料中沒有紙品代號「%1」, 無法異動庫存!").arg(code));
    std::optional<db::Command> move = moveBalance(b, code, place, quantity);
    if (!move) {
        b.quantities.push_back(RoundStock(quantity));
        move = db::Command{QStringLiteral("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES (?, ?, ?)"),
                           {place, b.quantities.back(), code}};
    }
    c.execAll({*move, writeTotal(code, b.quantities)});
}

void ReverseStock(db::Connection& c, const QString& product, const QString& warehouse, double quantity)
{
    const QString code = product.trimmed(), place = warehouse.trimmed();
    LockStock(c, {code});
    Balances b = readBalances(c, code, place);
    if (!b.product) {
        // A product no longer there: its balance row (if any) still gives the quantity back.
        const db::Rows rows =
            c.query(QStringLiteral("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = ? AND 倉別 = ?"), {code, place});
        if (!rows.empty())
            c.exec(QStringLiteral("UPDATE 紙品倉別 SET 庫存數量 = ? WHERE 紙品代號 = ? AND 倉別 = ?"),
                   {RoundStock(rows.front().number(0) - quantity), code, place});
        RetotalStock(c, code);
        return;
    }
    std::vector<db::Command> commands;
    if (std::optional<db::Command> move = moveBalance(b, code, place, -quantity)) commands.push_back(*move);
    commands.push_back(writeTotal(code, b.quantities));
    c.execAll(commands);
}

void EnsureBalanceRows(db::Connection& c, const std::vector<std::pair<QString, QString>>& places)
{
    for (const auto& [product, warehouse] : places)
        c.exec(QStringLiteral("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) SELECT ?, 0, ? "
                              "WHERE NOT EXISTS (SELECT 1 FROM 紙品倉別 WHERE 紙品代號 = ? AND 倉別 = ?)"),
               {warehouse, product, product, warehouse});
}

namespace {

constexpr qsizetype kMaxCodes = 400;   // bound values of one statement, with room on every engine

db::Command stockReadCommand(const QStringList& codes)
{
    return {QStringLiteral("SELECT p.紙品代號, w.紙品代號, w.倉別, w.庫存數量, p.庫存數量 FROM 紙品資料 p "
                           "LEFT JOIN 紙品倉別 w ON w.紙品代號 = p.紙品代號 WHERE p.紙品代號 IN (%1) "
                           "ORDER BY p.紙品代號, w.倉別")
                .arg(QStringList(codes.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
            db::Params(codes.begin(), codes.end())};
}

void moveOneByOne(db::Connection& c, const std::vector<StockMove>& moves)
{
    QStringList all;
    for (const StockMove& m : moves) all << m.product;
    LockStock(c, all);   // in code order, ahead of the moves' own
    for (const StockMove& m : moves) {
        if (m.reverse) ReverseStock(c, m.product, m.warehouse, m.quantity);
        else PostStock(c, m.product, m.warehouse, m.quantity);
    }
}

// MoveStock written at once, from the rows of `read` when given and it covers every product moved
// (else read here unless `readOnly`); false, with nothing sent, where the moves go one by one.
bool moveAtOnce(db::Connection& c, const std::vector<StockMove>& moves, const StockRead* read, const db::Rows* rows, bool readOnly)
{
    // Refusals and products no longer there go the long way, which says what is wrong where.
    QStringList codes;
    QSet<QString> seen;
    for (const StockMove& m : moves) {
        const QString code = m.product.trimmed();
        if (code.isEmpty() || (!m.reverse && absurdStock(m.quantity))) return false;
        if (!seen.contains(code)) {
            seen.insert(code);
            codes << code;
        }
    }
    if (moves.size() < 2 || codes.size() > kMaxCodes || !c.inTransaction()) return false;

    struct Stock {
        QStringList warehouses;        // a null text never matches
        std::vector<bool> named;
        std::vector<double> quantities, read;   // as moved; as read (a row added: none)
        QVariant total;                // 紙品資料.庫存數量 as read
    };
    std::map<QString, Stock> stock;
    const bool asRead = read && read->command && db::rowsLocked(c, QStringLiteral("紙品資料"), codes) &&
                        std::all_of(codes.begin(), codes.end(), [&](const QString& code) { return read->codes.contains(code); });
    if (!asRead && readOnly) return false;
    db::Rows fresh;
    if (!asRead) {
        LockStock(c, codes);
        const db::Command q = stockReadCommand(codes);
        fresh = c.query(q.sql, q.params);
    }
    for (const db::Row& r : asRead ? *rows : fresh) {
        if (asRead && !seen.contains(r.text(0))) continue;   // read for the caller, not moved
        Stock& s = stock[r.text(0)];
        s.total = r[4];
        if (r.isNull(1)) continue;
        s.warehouses << r.text(2);
        s.named.push_back(!r.isNull(2));
        s.quantities.push_back(r.number(3));
        s.read.push_back(r.isNull(3) ? std::nan("") : r.number(3));   // an empty balance is written
    }
    if (stock.size() != size_t(codes.size())) return false;

    // Each balance and total is written once, as it stands after the last move (a document's lines
    // often share products; an edit takes back and posts again), and only where that differs from
    // what was read: new balance rows, changed balances, then the totals.
    std::vector<std::pair<QString, int>> inserted, changed;   // (product, index in its quantities)
    QStringList totals;
    for (const StockMove& m : moves) {
        const QString code = m.product.trimmed(), place = m.warehouse.trimmed();
        Stock& s = stock[code];
        int here = -1;
        for (int i = 0; i < s.warehouses.size() && here < 0; ++i)
            if (s.named[size_t(i)] && s.warehouses[i] == place) here = i;
        if (here >= 0) {
            double& q = s.quantities[size_t(here)];
            q = RoundStock(q + (m.reverse ? -m.quantity : m.quantity));
            const std::pair<QString, int> row{code, here};
            if (std::find(inserted.begin(), inserted.end(), row) == inserted.end() &&
                std::find(changed.begin(), changed.end(), row) == changed.end())
                changed.push_back(row);
        } else if (!m.reverse) {
            s.warehouses << place;
            s.named.push_back(true);
            s.quantities.push_back(RoundStock(m.quantity));
            inserted.push_back({code, int(s.quantities.size()) - 1});
        }
        if (!totals.contains(code)) totals << code;
    }
    std::vector<db::Params> newRows, balances, sums;
    for (const auto& [code, i] : inserted) newRows.push_back({stock[code].warehouses[i], stock[code].quantities[size_t(i)], code});
    for (const auto& [code, i] : changed)
        if (const Stock& s = stock[code]; s.quantities[size_t(i)] != s.read[size_t(i)])
            balances.push_back({s.quantities[size_t(i)], code, s.warehouses[i]});
    for (const QString& code : totals) {
        const Stock& s = stock[code];
        db::Params sum = writeTotal(code, s.quantities).params;
        if (s.total.isNull() || sum.front().toDouble() != s.total.toDouble()) sums.push_back(std::move(sum));
    }
    std::vector<db::Command> commands = db::insertRows(c, QStringLiteral("紙品倉別"), {QStringLiteral("倉別"), QStringLiteral("庫存數量"), QStringLiteral("紙品代號")}, newRows);
    for (db::Command& u : db::updateRowsAtOnce(c, QStringLiteral("紙品倉別"), {QStringLiteral("庫存數量")}, {QStringLiteral("紙品代號"), QStringLiteral("倉別")}, balances))
        commands.push_back(std::move(u));
    for (db::Command& u : db::updateRowsAtOnce(c, QStringLiteral("紙品資料"), {QStringLiteral("庫存數量")}, {QStringLiteral("紙品代號")}, sums))
        commands.push_back(std::move(u));
    db::execLater(c, commands);   // with the save's next statement
    return true;
}

void moveStock(db::Connection& c, const std::vector<StockMove>& moves, const StockRead* read, const db::Rows* rows)
{
    if (!moveAtOnce(c, moves, read, rows, false)) moveOneByOne(c, moves);
}

} // namespace

void MoveStock(db::Connection& c, const std::vector<StockMove>& moves) { moveStock(c, moves, nullptr, nullptr); }

StockRead StockReadOf(const QStringList& products)
{
    StockRead read;
    QSet<QString> seen;
    for (const QString& product : products) {
        const QString code = product.trimmed();
        if (!seen.contains(code)) {
            seen.insert(code);
            read.codes << code;
        }
    }
    if (read.codes.isEmpty() || read.codes.size() > kMaxCodes) return {};
    read.command = stockReadCommand(read.codes);
    return read;
}

db::Command StockReadOfItems(const db::Command& items, const QStringList& codes)
{
    db::Params params(codes.begin(), codes.end());
    params.insert(params.end(), items.params.begin(), items.params.end());
    // One list of codes, which both engines look up by the index (an OR of two lists is a scan).
    const QString named = codes.isEmpty() ? QString()
                                          : QStringLiteral("VALUES %1 UNION ").arg(QStringList(codes.size(), QStringLiteral("(?)")).join(QStringLiteral(", ")));
    return {QStringLiteral("SELECT p.紙品代號, w.紙品代號, w.倉別, w.庫存數量, p.庫存數量 FROM 紙品資料 p "
                           "LEFT JOIN 紙品倉別 w ON w.紙品代號 = p.紙品代號 WHERE p.紙品代號 IN (%1%2) "
                           "ORDER BY p.紙品代號, w.倉別")
                .arg(named, items.sql),
            params};
}

void MoveStockAsReadOfItems(db::Connection& c, const std::vector<StockMove>& moves, const db::Command& sent, const db::Rows& rows)
{
    QStringList products;
    for (const StockMove& m : moves) products << m.product;
    StockRead read = StockReadOf(products);
    if (read.command) read.command = sent;
    MoveStockAsRead(c, moves, read, rows);
}

void MoveStockAsRead(db::Connection& c, const std::vector<StockMove>& moves, const StockRead& read, const db::Rows& rows)
{
    moveStock(c, moves, &read, &rows);
}

bool MoveStockAtOnceAsRead(db::Connection& c, const std::vector<StockMove>& moves, const StockRead& read, const db::Rows& rows)
{
    return moveAtOnce(c, moves, &read, &rows, true);
}
