// The recount of the products marked since the last look (db/StockMarks.h), in the caller's
// transaction or beside the saves.
#include "db/Batch.h"
#include "db/Database.h"
#include "db/Locks.h"
#include "master/StockRebuild.h"
#include "master/StockRecount.h"
#include <QSet>
#include <algorithm>
#include <optional>

namespace stock_recount {

namespace {

// The marked products recounted as every product is: their sums, balances and totals read together
// (each through the product's index), compared, and only the differing rows written (with `only`,
// only those of its products).
void rebuildRecountMarkedSums(db::Connection& c, const QSet<QString>* only = nullptr,
                              const std::optional<std::pair<QString, QString>>& range = std::nullopt)
{
    const db::Engine e = c.engine();
    std::vector<db::Command> reads;
    for (const RebuildTableSums& t : kRebuildTableSums) reads.push_back({rebuildMarkedTableSums(t, e), {}});
    reads.push_back({ofMarked(e, QStringLiteral("w.紙品代號, w.倉別, w.庫存數量"), QStringLiteral("紙品倉別 w"), QStringLiteral("w.紙品代號 = m.紙品代號")), {}});
    reads.push_back({ofMarked(e, QStringLiteral("p.紙品代號, p.庫存數量"), QStringLiteral("紙品資料 p"), QStringLiteral("p.紙品代號 = m.紙品代號")), {}});
    // A part of the marks (`range`, the first and last code in the engine's order): the driving table.
    if (range)
        for (db::Command& r : reads) {
            r.sql.replace(QStringLiteral("FROM 紙品庫存待核 m"), QStringLiteral("FROM (SELECT 紙品代號 FROM 紙品庫存待核 WHERE 紙品代號 >= ? AND 紙品代號 <= ?) m"));
            r.params = {range->first, range->second};
        }
    const std::vector<db::Rows> found = c.queryAll(reads);
    StockSums sums;
    for (size_t i = 0; i < std::size(kRebuildTableSums); ++i)
        for (const db::Row& r : found[i]) sums.add(i, r);
    std::vector<db::Command> writes;
    sums.compare(rebuildListRows(found[std::size(kRebuildTableSums)]), writes);
    rebuildTotals(sums, rebuildListRows(found[std::size(kRebuildTableSums) + 1]), writes);
    if (only) writes.erase(std::remove_if(writes.begin(), writes.end(), [&](const db::Command& w) { return !only->contains(rebuildWritten(w)); }),
                           writes.end());
    c.execAll(writes);
}

} // namespace

// The recount of every product where marks say it may differ (db/StockMarks.h): the lines of the
// marked sales without a deduction row get one first (the rows added mark their products), then
// the marked products' figures are recounted; the marks read go. What it writes is what a recount
// from every movement writes.
void rebuildRecountMarked(db::Connection& c)
{
    const db::Engine e = c.engine();
    const QStringList sales = rebuildMarks(c, QStringLiteral("SELECT 銷貨單號 FROM 銷貨扣庫存待核"));
    if (!sales.isEmpty()) {
        const QString repair = kRebuildRepairInto + ofMarked(e, kRebuildRepairColumns, kRebuildLackingFrom,
                                                             QStringLiteral("d.銷貨單號 = m.銷貨單號 AND ") + kRebuildLackingWhere, {},
                                                             QStringLiteral("銷貨扣庫存待核"));
        c.exec(repair, {rebuildRepairTime()});
    }
    const QStringList products = rebuildMarks(c, QStringLiteral("SELECT 紙品代號 FROM 紙品庫存待核"));
    if (!products.isEmpty()) rebuildRecountMarkedSums(c);
    c.execAll(clearedMarks(products, sales));
}

// The marked sales' lines that lack a deduction row get theirs while every other writer waits: their
// sales and products are not the recount's to lock. The rows are movements: their products are
// recounted in the same transaction, so that no balance is left behind them. The saves write those
// rows themselves, so a read usually finds none and nothing waits.
void rebuildRepairMarkedSales(db::Connection& c, const QStringList& sales)
{
    if (sales.isEmpty()) return;
    const db::Engine e = c.engine();
    const auto lacking = [&](const QString& select) {
        return ofMarked(e, select, kRebuildLackingFrom, QStringLiteral("d.銷貨單號 = m.銷貨單號 AND ") + kRebuildLackingWhere, {},
                        QStringLiteral("銷貨扣庫存待核"));
    };
    if (db::jetVal(c.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) x").arg(lacking(QStringLiteral("d.序"))))) == 0) return;
    db::Transaction tx(c);
    QStringList products;
    for (const db::Row& r : c.query(lacking(QStringLiteral("TRIM(d.紙品代號1) AS 紙品代號")))) products << r.text(0);
    c.exec(kRebuildRepairInto + lacking(kRebuildRepairColumns), {rebuildRepairTime()});
    rebuildListed(c, StockRebuild{}, products);
    tx.commit();
}

// Marked products a transaction of their recount looks at at most.
constexpr qsizetype kMarkedBatch = 500;

// The recount of the marked products beside the saves: the marks read, the products locked (a save
// of one waits, and one that saved before has its movements read), recounted and their marks gone.
void rebuildRecountMarkedBeside(db::Connection& c)
{
    const QStringList sales = rebuildMarks(c, QStringLiteral("SELECT 銷貨單號 FROM 銷貨扣庫存待核"));
    rebuildRepairMarkedSales(c, sales);
    QStringList unlocked;
    QStringList products = rebuildMarks(c, QStringLiteral("SELECT 紙品代號 FROM 紙品庫存待核 ORDER BY 紙品代號"));
    // A few hundred at a time: a save that meets one waits for about that many products' reads.
    for (qsizetype from = 0; from < products.size() || from == 0; from += kMarkedBatch) {
        const QStringList batch = products.mid(from, kMarkedBatch);
        db::Transaction tx(c, db::Writes::Declared);
        const LockedBatch held = lockBatch(c, batch, unlocked);
        if (!held.locked.isEmpty()) rebuildRecountMarkedSums(c, &held.held, std::pair{batch.front(), batch.back()});
        c.execAll(clearedMarks(held.locked, from + kMarkedBatch >= products.size() ? sales : QStringList()));
        tx.commit();
    }
    rebuildUnlocked(c, unlocked, false);
}

} // namespace stock_recount
