// The recount of listed products, in a transaction that has them locked.
#include "db/Batch.h"
#include "db/Database.h"
#include "db/Locks.h"
#include "master/StockPosting.h"
#include "master/StockRebuild.h"
#include "master/StockRecount.h"
#include "master/StockRecountLedger.h"
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <utility>

namespace stock_recount {

// Whether a product has sale or return lines without a deduction row: the lines of each of its two
// codes found from that code's index alone (their rows are read only for a line without one). On the
// embedded engine a line's row is looked for first among the product's own rows, which lie together
// in their index; only a line not found there is looked up by its key over every sale (a row of
// another code counts too).
db::Command rebuildLackingOne(db::Engine e, const QString& product)
{
    const QString lacking =
        e == db::Engine::SQLite
            ? QStringLiteral("FROM ") + kRebuildLackingFrom +
                  QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM 銷貨扣庫存記錄 k WHERE k.紙品代號 = ? AND k.銷貨單號 = d.銷貨單號 "
                                 "AND k.銷貨序 = d.序) AND ") +
                  kRebuildLackingWhere
            : kRebuildLacking;
    const db::Params params = e == db::Engine::SQLite ? db::Params{product, product, product, product} : db::Params{product, product};
    return {QStringLiteral("SELECT 1 ") + lacking + QStringLiteral(" AND d.紙品代號1 = ? UNION ALL SELECT 1 ") + lacking +
                QStringLiteral(" AND d.紙品代號 = ? LIMIT 1"),
            params};
}

namespace {

// A product's balances by warehouse.
using ListedBalances = std::vector<std::pair<QString, double>>;

// The product's stored balances (kind 1: warehouse, quantity) and its master record (kind 2: name,
// stored total).
db::Command rebuildOneStored(const QString& product)
{
    return {QStringLiteral("SELECT 1 AS k, 倉別, 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = ? "
                           "UNION ALL SELECT 2, 紙品名稱, 庫存數量 FROM 紙品資料 WHERE 紙品代號 = ?"),
            {product, product}};
}

// The writes that bring one product's stored balances and total to its recounted ones (`fresh`, by
// warehouse in order, then `storedRows`): only the rows that differ. A product that no movement
// names keeps its stored total. Gives the product's master record as the writes leave it.
LedgerProduct rebuildRecountOne(std::vector<db::Command>& out, const QString& product, const std::vector<std::pair<QString, double>>& fresh,
                                const db::Rows& storedRows)
{
    QHash<QString, QVariant> stored;
    std::optional<QVariant> total;
    LedgerProduct after;
    for (const db::Row& r : storedRows) {
        if (int(r.number(0)) == 1) stored.insert(r[1].toString(), r[2]);
        else {
            total = r[2];
            after = {r[1], r[2]};
        }
    }
    const auto differs = [](const QVariant& a, double b) { return a.isNull() || a.toDouble() != b; };
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        const auto f = std::find_if(fresh.cbegin(), fresh.cend(), [&](const auto& w) { return w.first == it.key(); });
        if (f == fresh.cend())
            out.push_back({QStringLiteral("DELETE FROM 紙品倉別 WHERE 紙品代號 = ? AND 倉別 = ?"), {product, it.key()}});
        else if (differs(it.value(), f->second))
            out.push_back({QStringLiteral("UPDATE 紙品倉別 SET 庫存數量 = ? WHERE 紙品代號 = ? AND 倉別 = ?"), {f->second, product, it.key()}});
    }
    double sum = 0;
    for (const auto& [warehouse, quantity] : fresh) {
        sum += quantity;
        if (!stored.contains(warehouse))
            out.push_back({QStringLiteral("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) VALUES (?, ?, ?)"), {product, warehouse, quantity}});
    }
    if (total && !fresh.empty()) {
        const double t = RoundStock(sum);
        if (differs(*total, t)) {
            out.push_back({QStringLiteral("UPDATE 紙品資料 SET 庫存數量 = ? WHERE 紙品代號 = ?"), {t, product}});
            after.stock = t;
        }
    }
    return after;
}

// The codes trimmed, each once, in their order.
QStringList listedProducts(const QStringList& codes)
{
    QStringList products;
    QSet<QString> listed;
    for (const QString& code : codes)
        if (const QString product = code.trimmed(); !product.isEmpty() && !listed.contains(product)) {
            listed.insert(product);
            products << product;
        }
    return products;
}

// The reads of each product's sums of its movements, by table.
std::vector<db::Command> listedSumReads(const QStringList& products)
{
    std::vector<db::Command> reads;
    for (const QString& product : products)
        for (const RebuildTableSums& t : kRebuildTableSums) reads.push_back({rebuildTableSums(t, true), {product}});
    return reads;
}

// Each product's balances as its movements give them, by warehouse, from the rows of
// listedSumReads starting at `found`.
std::vector<ListedBalances> listedSumsFrom(const QStringList& products, std::vector<db::Rows>::const_iterator found)
{
    constexpr size_t stride = std::size(kRebuildTableSums);
    std::vector<ListedBalances> out;
    for (qsizetype i = 0; i < products.size(); ++i) {
        StockSums sums;
        for (size_t t = 0; t < stride; ++t)
            for (const db::Row& r : found[qsizetype(size_t(i) * stride + t)]) sums.add(t, r);
        out.push_back(sums.balances(products[i]));
    }
    return out;
}

// Each product's balances as its movements give them, by warehouse.
std::vector<ListedBalances> listedSums(db::Connection& c, const QStringList& products)
{
    const std::vector<db::Rows> found = c.queryAll(listedSumReads(products));
    return listedSumsFrom(products, found.cbegin());
}

std::vector<db::Command> listedStoredReads(const QStringList& products)
{
    std::vector<db::Command> reads;
    for (const QString& product : products) reads.push_back(rebuildOneStored(product));
    return reads;
}

// The writes bringing the products' stored balances and totals (`stored`, the rows of
// listedStoredReads) to `fresh`; with the ledger their movements too.
void writeListedFrom(db::Connection& c, const StockRebuild& what, const QStringList& products, const std::vector<ListedBalances>& fresh,
                     const std::vector<db::Rows>& stored)
{
    std::vector<db::Command> writes;
    std::vector<LedgerProduct> after;
    for (qsizetype i = 0; i < products.size(); ++i) after.push_back(rebuildRecountOne(writes, products[i], fresh[size_t(i)], stored[size_t(i)]));
    if (what.ledger)
        for (qsizetype i = 0; i < products.size(); ++i)
            writes.push_back(rebuildProductLedger(c.engine(), what, products[i], after[size_t(i)]));
    c.execAll(writes);
}

// The same with the stored balances and totals read now.
void writeListed(db::Connection& c, const StockRebuild& what, const QStringList& products, const std::vector<ListedBalances>& fresh)
{
    writeListedFrom(c, what, products, fresh, c.queryAll(listedStoredReads(products)));
}

} // namespace

// The listed products recounted inside the open transaction (which has them locked): the lacking
// deduction rows of their sales lines repaired, then each one's sums read from the documents' tables
// as for every product, through their product indexes, compared with its balances, and only the
// balances that differ written; with the ledger their movements too.
void rebuildListed(db::Connection& c, const StockRebuild& what, const QStringList& codes)
{
    // Planned once for any product: the ledger's statement alone takes longer to plan than to run.
    db::useKeptPlans(c);
    const QStringList products = listedProducts(codes);
    if (products.isEmpty()) return;
    // Whether lines lack their deduction row, the sums and the stored figures, read at once; the
    // sums are read again after a repair.
    std::vector<db::Command> reads;
    for (const QString& product : products) reads.push_back(rebuildLackingOne(c.engine(), product));
    const std::vector<db::Command> sumReads = listedSumReads(products), storedReads = listedStoredReads(products);
    reads.insert(reads.end(), sumReads.begin(), sumReads.end());
    reads.insert(reads.end(), storedReads.begin(), storedReads.end());
    std::vector<db::Rows> got = c.queryAll(reads);
    const auto sumsAt = got.begin() + products.size(), storedAt = sumsAt + qsizetype(sumReads.size());
    std::vector<db::Command> repairs;
    for (qsizetype i = 0; i < products.size(); ++i)
        if (!got[size_t(i)].empty()) repairs.push_back(rebuildRepairSalesDeductions(&products[i]));
    const std::vector<db::Rows> stored(std::make_move_iterator(storedAt), std::make_move_iterator(got.end()));
    if (repairs.empty()) {
        writeListedFrom(c, what, products, listedSumsFrom(products, sumsAt), stored);
        return;
    }
    c.execAll(repairs);
    writeListedFrom(c, what, products, listedSums(c, products), stored);
}

// Their movements are read with nothing held; a product a save moved meanwhile is marked, and is read
// again. Those still moving after a few rounds are recounted under their locks, one at a time. Their
// sales lines' deduction rows are the whole recount's reads' to find lacking (a sale saved since is
// marked for the recount of the marked products). Those no longer on file go to `unlocked`.
void rebuildListedBeside(db::Connection& c, const QStringList& codes, QStringList& unlocked)
{
    constexpr int kRounds = 3;
    db::useKeptPlans(c);
    QStringList products = listedProducts(codes);
    for (int round = 1; round <= kRounds && !products.isEmpty(); ++round) {
        const QStringList read = std::exchange(products, {});
        const std::vector<ListedBalances> sums = listedSums(c, read);
        if (afreshRecountAfterReads()) afreshRecountAfterReads()();
        db::Transaction tx(c, db::Writes::Declared);
        QStringList busy;
        const QStringList locked = db::lockFreeRowsNow(c, QStringLiteral("紙品資料"), QStringLiteral("紙品代號"), read, busy);
        QSet<QString> moved(busy.begin(), busy.end());
        for (const db::Row& m : db::queryInAtOnce(c, QStringLiteral("SELECT 紙品代號 FROM 紙品庫存待核 WHERE 紙品代號 IN (%1)"), locked))
            moved.insert(m.text(0));
        QStringList now;
        std::vector<ListedBalances> fresh;
        for (qsizetype i = 0; i < read.size(); ++i) {
            if (moved.contains(read[i])) products << read[i];
            else if (!locked.contains(read[i])) unlocked << read[i];
            else {
                now << read[i];
                fresh.push_back(sums[size_t(i)]);
            }
        }
        writeListed(c, StockRebuild{}, now, fresh);
        // Their marks are the writes' own.
        c.execAll(clearedMarks(now));
        tx.commit();
    }
    // One a transaction: a save of it waits for its own movements' read alone.
    for (const QString& product : products) {
        db::Transaction tx(c, db::Writes::Declared);
        const LockedBatch held = lockBatch(c, {product}, unlocked);
        writeListed(c, StockRebuild{}, held.locked, listedSums(c, held.locked));
        c.execAll(clearedMarks(held.locked));
        tx.commit();
    }
}

// Products marked but not on file (a code left in the movements) have no row to lock: recounted
// with every other writer waiting, their marks gone with them. The mark of every product alone
// goes beside the saves (none of them writes it).
void rebuildUnlocked(db::Connection& c, const QStringList& products, bool everyMark)
{
    if (products.isEmpty() && !everyMark) return;
    db::Transaction tx(c, products.isEmpty() ? db::Writes::Declared : db::Writes::Any);
    if (!products.isEmpty()) rebuildListed(c, StockRebuild{}, products);
    std::vector<db::Command> done = clearedMarks(products);
    if (everyMark) done.push_back({QStringLiteral("DELETE FROM 紙品庫存全部待核"), {}});
    c.execAll(done);
    tx.commit();
}

} // namespace stock_recount
