#pragma once
// What the stock recount's strategies share (master/StockRebuild.cpp chooses among them): the sums
// of the movements per product and warehouse and the writes that bring the stored balances and
// totals to them, the sales lines lacking their deduction row and its repair, the marks, the lock
// of a batch of products. Each strategy has a file of its own:
//   StockRecountListed.cpp  the listed products, in a transaction that has them locked
//   StockRecountMarked.cpp  the marked products, in the caller's transaction or beside the saves
//   StockRecountAtOnce.cpp  every product from every movement, in one transaction
//   StockRecountBeside.cpp  every product from every movement, beside the saves
// The movement ledger is StockRecountLedger.h's.
#include "db/Database.h"
#include "db/PeerStockQuantity.h"
#include "master/StockPosting.h"
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

struct StockRebuild;

namespace stock_recount {

// The test seams SetWholeRecountAfterReads and SetAfreshRecountAfterReads set.
std::function<void()>& wholeRecountAfterReads();
std::function<void()>& afreshRecountAfterReads();

QString rebuildRound3(db::Engine engine, const QString& e);

// The sales and return lines without a deduction row: their tables (d the line, h the sale), the
// condition on them, both after a FROM.
extern const QString kRebuildLackingFrom;
extern const QString kRebuildLackingWhere;
extern const QString kRebuildLacking;
QString ofMarked(db::Engine e, const QString& select, const QString& from, const QString& where, const QString& tail = {},
                 const QString& marks = QStringLiteral("紙品庫存待核"));
extern const QString kRebuildRepairColumns;
extern const QString kRebuildRepairInto;
QString rebuildRepairTime();
db::Command rebuildRepairSalesDeductions(const QString* product);
// A row when the product has sale or return lines without a deduction row, under either of its codes.
db::Command rebuildLackingOne(db::Engine e, const QString& product);

// Every product's balance per warehouse, summed from the documents' own tables: the movements
// the saved query 紙品異動數量 lists, without the joins it makes for the ledger. Each statement reads
// one table grouped by product and warehouse (the two stock logs through their covering index, in
// its order); the sums are merged in memory. The condition on one product goes beside the
// product's column, left out for every product.
struct RebuildTableSums {
    const char* product;
    const char* warehouse;   // a transfer: the warehouse the paper leaves
    const char* quantity;    // signed: + into the warehouse; a transfer's unsigned
    const char* from;
    const char* also;        // further conditions, "" for none
    const char* into;        // a transfer only: the warehouse the paper enters
};

inline constexpr RebuildTableSums kRebuildTableSums[] = {
    {"d.紙品代號", "h.倉別", "COALESCE(d.數量, 0)", "入庫明細 d JOIN 入庫資料 h ON h.入庫單號 = d.入庫單號", "", nullptr},
    {"d.紙品代號", "h.倉別", "0 - COALESCE(d.數量, 0)", "出庫明細 d JOIN 出庫資料 h ON h.出庫單號 = d.出庫單號", "", nullptr},
    {"d.紙品代號", "d.倉別",
     "CASE WHEN (h.借入借出 = '借入' AND h.借還 = '借') OR (h.借入借出 = '借出' AND h.借還 = '還') THEN " ZELVORA_PEER_LINE_STOCK_SQL " "
     "ELSE 0 - " ZELVORA_PEER_LINE_STOCK_SQL " END",
     "紙品借入借出明細 d JOIN 紙品借入借出資料 h ON h.單號 = d.單號 AND h.借入借出 = d.借入借出 AND h.借還 = d.借還 "
     "LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號",
     " AND h.借入借出 IN ('借入', '借出') AND h.借還 IN ('借', '還')", nullptr},
    {"d.紙品代號", "d.倉別", "CASE WHEN d.單別 = '退貨' THEN 0 - jet_val(d.數量) ELSE jet_val(d.數量) END", "進貨加庫存記錄 d",
     " AND d.單別 IN ('進貨', '退貨', '寄存')", nullptr},
    {"d.紙品代號", "d.倉別", "CASE WHEN d.單別 = '銷退' THEN jet_val(d.數量) ELSE 0 - jet_val(d.數量) END", "銷貨扣庫存記錄 d",
     " AND d.單別 IN ('銷貨', '銷退')", nullptr},
    // A transfer's line leaves one warehouse and enters the other: both from one read (kept last).
    {"d.紙品代號", "d.撥出倉別", "COALESCE(d.令數, 0)", "紙品撥入撥出明細 d JOIN 紙品撥入撥出資料 h ON h.單號 = d.單號", "", "d.撥入倉別"},
};
constexpr size_t kRebuildTables = std::size(kRebuildTableSums) - 1;


QString rebuildTableSums(const RebuildTableSums& t, bool oneProduct);
QString rebuildMarkedTableSums(const RebuildTableSums& t, db::Engine e);

// A balance the recount writes: as read and as written (none: removed).
struct StockFix {
    QString product, warehouse;
    double read = 0;
    std::optional<double> written;
};

// The sums of every product that moved, per warehouse ("" for none), as they are merged from the
// tables' reads; then compared with the stored balances.
class StockSums {
public:
    // One row of the table read `table` of kRebuildTableSums.
    void add(size_t table, const db::Row& r)
    {
        const QString product = r[0].toString();
        if (table < kRebuildTables) {
            add(product, r[1], r.number(2));
            return;
        }
        add(product, r[1], 0 - r.number(3));
        add(product, r[2], r.number(3));
    }

    void add(const QString& product, const QVariant& warehouse, double quantity)
    {
        // The reads come grouped by product: the last one found is usually the one wanted.
        if (m_last < 0 || m_products[size_t(m_last)].code != product) {
            auto it = m_index.constFind(product);
            if (it == m_index.cend()) {
                it = m_index.insert(product, int(m_products.size()));
                m_products.push_back({product, {}});
            }
            m_last = it.value();
        }
        balanceOf(m_products[size_t(m_last)], warehouse.isNull() ? QString() : warehouse.toString()).sum += quantity;
    }

    // Writes the stored balances (product, warehouse, quantity rows; `next` gives each, then null)
    // that differ from the sums, removes those no movement names, adds the missing ones.
    // With `moved`, each balance written is recorded there too: its product, warehouse, the quantity
    // read and the one it is written to (none: removed).
    template <class Next>
    void compare(Next next, std::vector<db::Command>& writes, std::vector<StockFix>* moved = nullptr)
    {
        for (Product& p : m_products)
            for (Balance& b : p.balances) b.fresh = RoundStock(b.sum);
        while (const db::Row* row = next()) {
            const db::Row& r = *row;
            const QString product = r[0].toString(), warehouse = r[1].toString();
            Balance* b = find(product, warehouse);
            if (!b) {
                writes.push_back({QStringLiteral("DELETE FROM 紙品倉別 WHERE 紙品代號 = ? AND 倉別 = ?"), {product, warehouse}});
                if (moved) moved->push_back({product, warehouse, r.number(2), std::nullopt});
            } else {
                b->stored = true;
                if (r[2].isNull() || r[2].toDouble() != b->fresh) {
                    writes.push_back({QStringLiteral("UPDATE 紙品倉別 SET 庫存數量 = ? WHERE 紙品代號 = ? AND 倉別 = ?"),
                                      {b->fresh, product, warehouse}});
                    if (moved) moved->push_back({product, warehouse, r.number(2), b->fresh});
                }
            }
        }
        for (const Product& p : m_products)
            for (const Balance& b : p.balances)
                if (!b.stored) {
                    writes.push_back({QStringLiteral("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) VALUES (?, ?, ?)"),
                                      {p.code, b.warehouse, b.fresh}});
                    if (moved) moved->push_back({p.code, b.warehouse, 0, b.fresh});
                }
    }

    // One product's recounted balances by warehouse ("" for none), in the warehouses' order.
    std::vector<std::pair<QString, double>> balances(const QString& product) const
    {
        std::vector<std::pair<QString, double>> out;
        const auto it = m_index.constFind(product);
        if (it == m_index.cend()) return out;
        for (const Balance& b : m_products[size_t(it.value())].balances)
            out.emplace_back(b.warehouse.isNull() ? QStringLiteral("") : b.warehouse, RoundStock(b.sum));
        std::sort(out.begin(), out.end());
        return out;
    }

    // Each product's total as its recounted balances give it, after compare(); nullopt for a
    // product that no movement names.
    std::optional<double> total(const QString& product) const
    {
        const auto it = m_index.constFind(product);
        if (it == m_index.cend()) return std::nullopt;
        double sum = 0;
        for (const Balance& b : m_products[size_t(it.value())].balances) sum += b.fresh;
        return RoundStock(sum);
    }

private:
    struct Balance {
        QString warehouse;
        double sum = 0, fresh = 0;
        bool stored = false;
    };
    struct Product {
        QString code;
        std::vector<Balance> balances;   // a product moves in a few warehouses: looked through in turn
    };

    static Balance* balanceIn(Product& p, const QString& warehouse)
    {
        for (Balance& b : p.balances)
            if (b.warehouse == warehouse) return &b;
        return nullptr;
    }
    static Balance& balanceOf(Product& p, const QString& warehouse)
    {
        if (Balance* b = balanceIn(p, warehouse)) return *b;
        p.balances.push_back({warehouse});
        return p.balances.back();
    }
    Balance* find(const QString& product, const QString& warehouse)
    {
        const auto it = m_index.constFind(product);
        return it == m_index.cend() ? nullptr : balanceIn(m_products[size_t(it.value())], warehouse);
    }

    QHash<QString, int> m_index;
    std::vector<Product> m_products;
    int m_last = -1;
};

// Product totals from the recounted balances (`next` gives each product's code and stored total,
// then null), written where the stored total differs. A product that no movement names keeps its
// stored total.
template <class Next>
void rebuildTotals(const StockSums& sums, Next next, std::vector<db::Command>& writes)
{
    while (const db::Row* row = next()) {
        const db::Row& r = *row;
        const std::optional<double> total = sums.total(r[0].toString());
        if (total && (r[1].isNull() || r[1].toDouble() != *total))
            writes.push_back({QStringLiteral("UPDATE 紙品資料 SET 庫存數量 = ? WHERE 紙品代號 = ?"), {*total, r[0]}});
    }
}

// Rows of a cursor as compare() and rebuildTotals() take them.
inline auto rebuildCursorRows(db::Cursor& cur)
{
    return [&cur]() -> const db::Row* { return cur.next() ? &cur.row() : nullptr; };
}
inline auto rebuildListRows(const db::Rows& rows)
{
    return [&rows, i = size_t(0)]() mutable -> const db::Row* { return i < rows.size() ? &rows[i++] : nullptr; };
}

QString rebuildWritten(const db::Command& w);
QStringList rebuildMarks(db::Connection& c, const QString& sql);
// The statements that clear the marks of these products (紙品庫存待核) and sales (銷貨扣庫存待核).
std::vector<db::Command> clearedMarks(const QStringList& products, const QStringList& sales = {});

// A batch of products locked at once (their rows of 紙品資料: a save of one waits, and one that
// saved before has its movements read): those on file. The others have no row to lock: they are
// added to `unlocked`, in the batch's order.
struct LockedBatch {
    QStringList locked;
    QSet<QString> held;
};
LockedBatch lockBatch(db::Connection& c, const QStringList& batch, QStringList& unlocked);
// ---- the strategies -------------------------------------------------------------------------------

void rebuildListed(db::Connection& c, const StockRebuild& what, const QStringList& codes);
// The listed products recounted from their movements, read before their locks are taken.
void rebuildListedBeside(db::Connection& c, const QStringList& codes, QStringList& unlocked);
void rebuildUnlocked(db::Connection& c, const QStringList& products, bool everyMark);
void rebuildRecountMarked(db::Connection& c);
void rebuildRecountMarkedBeside(db::Connection& c);
void rebuildRecountAllAtOnce(db::Connection& c);
void rebuildRecountAllBeside(db::Connection& c);

} // namespace stock_recount
