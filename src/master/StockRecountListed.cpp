// The recount of listed products, in a transaction that has them locked.
#include "db/Batch.h"
#include "db/Database.h"
#include "master/StockPosting.h"
#include "master/StockRebuild.h"
#include "master/StockRecount.h"
#include "master/StockRecountLedger.h"
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

namespace stock_recount {

namespace {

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

} // namespace

// The listed products recounted inside the open transaction (which has them locked): the lacking
// deduction rows of their sales lines repaired, then each one's sums read from the documents' tables
// as for every product, through their product indexes, compared with its balances, and only the
// balances that differ written; with the ledger their movements too.
void rebuildListed(db::Connection& c, const StockRebuild& what, const QStringList& codes)
{
    // Planned once for any product: the ledger's statement alone takes longer to plan than to run.
    db::useKeptPlans(c);
    QStringList products;
    QSet<QString> listed;
    for (const QString& code : codes)
        if (const QString product = code.trimmed(); !product.isEmpty() && !listed.contains(product)) {
            listed.insert(product);
            products << product;
        }
    std::vector<db::Command> lacking, repairs, reads, writes;
    for (const QString& product : products) {
        lacking.push_back(rebuildLackingOne(c.engine(), product));
        reads.push_back(rebuildOneStored(product));
        for (const RebuildTableSums& t : kRebuildTableSums) reads.push_back({rebuildTableSums(t, true), {product}});
    }
    if (products.isEmpty()) return;
    const std::vector<db::Rows> lack = c.queryAll(lacking);
    for (qsizetype i = 0; i < products.size(); ++i)
        if (!lack[size_t(i)].empty()) repairs.push_back(rebuildRepairSalesDeductions(&products[i]));
    c.execAll(repairs);
    const std::vector<db::Rows> found = c.queryAll(reads);
    constexpr size_t stride = 1 + std::size(kRebuildTableSums);
    std::vector<LedgerProduct> after;
    for (qsizetype i = 0; i < products.size(); ++i) {
        StockSums sums;
        for (size_t t = 0; t < std::size(kRebuildTableSums); ++t)
            for (const db::Row& r : found[size_t(i) * stride + 1 + t]) sums.add(t, r);
        after.push_back(rebuildRecountOne(writes, products[i], sums.balances(products[i]), found[size_t(i) * stride]));
    }
    if (what.ledger)
        for (qsizetype i = 0; i < products.size(); ++i)
            writes.push_back(rebuildProductLedger(c.engine(), what, products[i], after[size_t(i)]));
    c.execAll(writes);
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
