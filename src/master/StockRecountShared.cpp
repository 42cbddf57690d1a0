// What the recount's strategies share (master/StockRecount.h).
#include "master/StockRecount.h"
#include "db/Batch.h"
#include "db/Database.h"
#include "db/Locks.h"
#include <QTime>

namespace stock_recount {

std::function<void()>& wholeRecountAfterReads()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& afreshRecountAfterReads()
{
    static std::function<void()> hook;
    return hook;
}

// A sum of stock quantities as the balances keep it: three decimals.
QString rebuildRound3(db::Engine engine, const QString& e)
{
    return db::roundedSql(engine, e, 3);
}

const QString kRebuildLackingFrom = QStringLiteral("銷貨明細 d JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號");
const QString kRebuildLackingWhere = QStringLiteral(
    "TRIM(h.單別) IN ('銷貨', '銷退') "
    "AND NOT EXISTS (SELECT 1 FROM 銷貨扣庫存記錄 k WHERE k.銷貨單號 = d.銷貨單號 AND k.銷貨序 = d.序)");
const QString kRebuildLacking = QStringLiteral("FROM ") + kRebuildLackingFrom + QStringLiteral(" WHERE ") + kRebuildLackingWhere;

// `select` of `from` for each mark m of `marks` (紙品庫存待核, or 銷貨扣庫存待核), `where` naming it
// (m.紙品代號, m.銷貨單號), `tail` a GROUP BY: the marks read first, and each one's rows found through
// the indexes of its key (a join that either planner could otherwise turn round, reading a whole
// table to meet a few marks).
QString ofMarked(db::Engine e, const QString& select, const QString& from, const QString& where, const QString& tail,
                 const QString& marks)
{
    if (e == db::Engine::Postgres)
        return QStringLiteral("SELECT s.* FROM %5 m CROSS JOIN LATERAL (SELECT %1 FROM %2 WHERE %3%4 OFFSET 0) s")
            .arg(select, from, where, tail, marks);
    return QStringLiteral("SELECT %1 FROM %5 m CROSS JOIN %2 WHERE %3%4").arg(select, from, where, tail, marks);
}

// The columns of the deduction row that a lacking sales line d of its sale h gets, after the time.
const QString kRebuildRepairColumns = QStringLiteral(
    "TRIM(h.銷貨日期), TRIM(d.紙品代號1), TRIM(d.單位), TRIM(h.倉別), ?, d.序, TRIM(h.單別), d.序, TRIM(d.銷貨單號), d.令, d.張, d.令數");
const QString kRebuildRepairInto =
    QStringLiteral("INSERT INTO 銷貨扣庫存記錄 (日期, 紙品代號, 單位, 倉別, 時間, 銷貨序, 單別, 序, 銷貨單號, 令, 張, 數量) ");

QString rebuildRepairTime() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }

// Sale and return lines (of one product, or all) without a deduction row get one for the whole
// line; consignment lines never move warehouse stock.
db::Command rebuildRepairSalesDeductions(const QString* product)
{
    db::Command cmd{kRebuildRepairInto + QStringLiteral("SELECT ") + kRebuildRepairColumns + QStringLiteral(" ") + kRebuildLacking,
                    {rebuildRepairTime()}};
    if (product) {
        // The line's stock item is 紙品代號1; the product master's recount also takes the lines sold
        // under the product's own code.
        cmd.sql += QStringLiteral(" AND (d.紙品代號1 = ? OR d.紙品代號 = ?)");
        cmd.params.push_back(*product);
        cmd.params.push_back(*product);
    }
    return cmd;
}

QString rebuildTableSums(const RebuildTableSums& t, bool oneProduct)
{
    const QString product = QString::fromUtf8(t.product),
                  keys = product + QStringLiteral(", ") + QString::fromUtf8(t.warehouse) +
                         (t.into ? QStringLiteral(", ") + QString::fromUtf8(t.into) : QString());
    return QStringLiteral("SELECT %1, SUM(%2) FROM %3 WHERE %4 IS NOT NULL%5%6 GROUP BY %1")
        .arg(keys, QString::fromUtf8(t.quantity), QString::fromUtf8(t.from), product,
             oneProduct ? QStringLiteral(" AND %1 = ?").arg(product) : QString(), QString::fromUtf8(t.also));
}

// The same sums of the marked products (紙品庫存待核).
QString rebuildMarkedTableSums(const RebuildTableSums& t, db::Engine e)
{
    const QString product = QString::fromUtf8(t.product),
                  keys = product + QStringLiteral(", ") + QString::fromUtf8(t.warehouse) +
                         (t.into ? QStringLiteral(", ") + QString::fromUtf8(t.into) : QString());
    return ofMarked(e, QStringLiteral("%1, SUM(%2)").arg(keys, QString::fromUtf8(t.quantity)), QString::fromUtf8(t.from),
                    product + QStringLiteral(" = m.紙品代號") + QString::fromUtf8(t.also), QStringLiteral(" GROUP BY ") + keys);
}

// What a write of the recount concerns: the product's code is the first value of a removal or an
// insert, the second of an update.
QString rebuildWritten(const db::Command& w) { return (w.sql.startsWith(QLatin1String("UPDATE")) ? w.params[1] : w.params[0]).toString(); }

QStringList rebuildMarks(db::Connection& c, const QString& sql)
{
    QStringList out;
    for (const db::Row& r : c.query(sql)) out << r.text(0);
    return out;
}


std::vector<db::Command> clearedMarks(const QStringList& products, const QStringList& sales)
{
    std::vector<db::Command> done = db::commandsIn(QStringLiteral("DELETE FROM 紙品庫存待核 WHERE 紙品代號 IN (%1)"), products);
    for (db::Command& d : db::commandsIn(QStringLiteral("DELETE FROM 銷貨扣庫存待核 WHERE 銷貨單號 IN (%1)"), sales)) done.push_back(std::move(d));
    return done;
}

LockedBatch lockBatch(db::Connection& c, const QStringList& batch, QStringList& unlocked)
{
    LockedBatch out;
    out.locked = db::lockRowsNow(c, QStringLiteral("紙品資料"), QStringLiteral("紙品代號"), batch);
    out.held = QSet<QString>(out.locked.begin(), out.locked.end());
    for (const QString& p : batch)
        if (!out.held.contains(p)) unlocked << p;
    return out;
}
} // namespace stock_recount
