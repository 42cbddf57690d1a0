// The recount of every product from every movement in one transaction (the caller's, or one that
// has every other writer waiting).
#include "db/Database.h"
#include "master/StockPosting.h"
#include "master/StockRecount.h"
#include <map>

namespace stock_recount {

namespace {

// The sales lines lacking their deduction row counted over every sale on the embedded engine: the lines' keys less the deduction rows'
// keys, both read in order from their indexes and merged (the ORDER BY), instead of a look-up per
// line; only the few keys left meet their documents.
const QString kRebuildLackingMerged = QStringLiteral(
    "SELECT COUNT(*) FROM (SELECT 銷貨單號, 序 FROM 銷貨明細 EXCEPT SELECT 銷貨單號, 銷貨序 FROM 銷貨扣庫存記錄 ORDER BY 1, 2) x "
    "CROSS JOIN 銷貨資料 h WHERE h.銷貨單號 = x.銷貨單號 AND TRIM(h.單別) IN ('銷貨', '銷退')");

// On the server the lines without a row are found first (a join of the two keys, in parallel when
// the planner chooses so) and only those meet their documents: joined to the documents first, the
// server misjudges how many sales there are and looks up every line's rows one by one.
const QString kRebuildLackingOnServer = QStringLiteral(
    "SELECT COUNT(*) FROM (SELECT d.銷貨單號 FROM 銷貨明細 d WHERE NOT EXISTS (SELECT 1 FROM 銷貨扣庫存記錄 k "
    "WHERE k.銷貨單號 = d.銷貨單號 AND k.銷貨序 = d.序) OFFSET 0) x "
    "JOIN 銷貨資料 h ON h.銷貨單號 = x.銷貨單號 WHERE TRIM(h.單別) IN ('銷貨', '銷退')");

// The sums of kRebuildTableSums on the server as one stream in product and warehouse order: each table grouped
// on its own (the stock logs straight from their covering index, in its order), with the stored
// balances (`stored`) beside them as parts that moved nothing, merged in that order and grouped
// again, so that nothing is hashed or sorted whole. Every part's columns are typed alike, which lets
// the server merge the parts in order. Columns: product, warehouse, quantity, stored balance, 1 for
// a movement's part.
QString rebuildServerParts(bool stored)
{
    QStringList parts;
    const auto part = [&](const RebuildTableSums& t, const char* warehouse, const QString& quantity) {
        parts << QStringLiteral("SELECT %1, %2, CAST(SUM(%3) AS DOUBLE PRECISION), CAST(NULL AS DOUBLE PRECISION), 1 FROM %4 "
                                "WHERE %1 IS NOT NULL%5 GROUP BY %1, %2")
                     .arg(QString::fromUtf8(t.product), QString::fromUtf8(warehouse), quantity, QString::fromUtf8(t.from),
                          QString::fromUtf8(t.also));
    };
    for (const RebuildTableSums& t : kRebuildTableSums) {
        const QString quantity = QString::fromUtf8(t.quantity);
        if (!t.into) part(t, t.warehouse, quantity);
        else {
            part(t, t.warehouse, QStringLiteral("0 - ") + quantity);
            part(t, t.into, quantity);
        }
    }
    if (stored) parts << QStringLiteral("SELECT 紙品代號, 倉別, CAST(0 AS DOUBLE PRECISION), 庫存數量, 0 FROM 紙品倉別");
    return QStringLiteral("(%1) m(紙品代號, 倉別, q, w, n)").arg(parts.join(QStringLiteral(" UNION ALL ")));
}

// The balances that differ from their sums: a sum without its balance, a balance no movement
// names, a balance of another quantity; and every one of the warehouse "" and of none, which the
// stream keeps apart (a movement without a warehouse counts in ""): they are put together here.
// Columns: product, warehouse, sum, sum rounded, stored balance, movement parts, stored rows.
QString rebuildServerChanges()
{
    const QString fresh = rebuildRound3(db::Engine::Postgres, QStringLiteral("SUM(q)"));
    return QStringLiteral("SELECT 紙品代號, 倉別, SUM(q), %1, MAX(w), SUM(n), SUM(1 - n) FROM %2 GROUP BY 紙品代號, 倉別 "
                          "HAVING 倉別 IS NULL OR 倉別 = '' OR SUM(n) = 0 OR SUM(1 - n) = 0 OR MAX(w) IS NULL OR MAX(w) <> %1")
        .arg(fresh, rebuildServerParts(true));
}

// Beyond this many changed balances the server rewrites them all at once.
constexpr qsizetype kRebuildRowByRow = 20000;

void rebuildRecountAllOnServer(db::Connection& c)
{
    // The stream is read as one ordered pass: a hash of every product's groups costs several times that.
    c.exec(QStringLiteral("SET LOCAL enable_hashagg = off"));
    const db::Rows changes = c.query(rebuildServerChanges());
    c.exec(QStringLiteral("SET LOCAL enable_hashagg TO DEFAULT"));
    struct Balance {
        QVariant fresh, stored;
        double sum = 0;
        int parts = 0;          // groups of movements summed into `sum`
        bool hasStored = false;
    };
    std::vector<db::Command> writes;
    const auto write = [&](const QVariant& product, const QVariant& warehouse, const Balance& b) {
        if (b.parts == 0)
            writes.push_back({QStringLiteral("DELETE FROM 紙品倉別 WHERE 紙品代號 = ? AND 倉別 = ?"), {product, warehouse}});
        else if (!b.hasStored)
            writes.push_back({QStringLiteral("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) VALUES (?, ?, ?)"), {product, warehouse, b.fresh}});
        else if (b.stored.isNull() || b.stored.toDouble() != b.fresh.toDouble())
            writes.push_back({QStringLiteral("UPDATE 紙品倉別 SET 庫存數量 = ? WHERE 紙品代號 = ? AND 倉別 = ?"), {b.fresh, product, warehouse}});
    };
    std::map<QString, Balance> none;   // by product: the warehouse "" with the movements of none
    for (const db::Row& r : changes) {
        Balance b;
        if (r.number(5) > 0) {
            b.fresh = r[3];
            b.sum = r.number(2);
            b.parts = 1;
        }
        if (r.number(6) > 0) {
            b.hasStored = true;
            b.stored = r[4];
        }
        if (!r.isNull(1) && !r.text(1).isEmpty()) {
            write(r[0], r[1], b);
            continue;
        }
        Balance& e = none[r.text(0)];
        if (b.parts) {
            e.fresh = b.fresh;
            e.sum += b.sum;
            ++e.parts;
        }
        if (b.hasStored) {
            e.hasStored = true;
            e.stored = b.stored;
        }
    }
    for (auto& [product, b] : none) {
        if (b.parts > 1) b.fresh = RoundStock(b.sum);
        write(product, QStringLiteral(""), b);
    }
    if (qsizetype(writes.size()) > kRebuildRowByRow) {
        c.exec(QStringLiteral("DELETE FROM 紙品倉別"));
        c.exec(QStringLiteral("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) SELECT 紙品代號, COALESCE(倉別, ''), %1 FROM %2 "
                              "GROUP BY 紙品代號, COALESCE(倉別, '')")
                   .arg(rebuildRound3(db::Engine::Postgres, QStringLiteral("SUM(q)")), rebuildServerParts(false)));
    } else {
        c.execAll(writes);
    }
    // Totals from the balances now stored, only for the products whose stored total differs (found
    // by one plain grouped read). A product that no movement names keeps its stored total.
    const db::Rows totals = c.query(QStringLiteral(
        "SELECT p.紙品代號, t.t FROM (SELECT 紙品代號, %1 AS t FROM 紙品倉別 GROUP BY 紙品代號) t "
        "JOIN 紙品資料 p ON p.紙品代號 = t.紙品代號 WHERE p.庫存數量 IS NULL OR p.庫存數量 <> t.t")
                                        .arg(rebuildRound3(db::Engine::Postgres, QStringLiteral("SUM(庫存數量)"))));
    writes.clear();
    for (const db::Row& r : totals)
        writes.push_back({QStringLiteral("UPDATE 紙品資料 SET 庫存數量 = ? WHERE 紙品代號 = ?"), {r[1], r[0]}});
    c.execAll(writes);
}

void rebuildRecountAll(db::Connection& c)
{
    StockSums sums;
    for (size_t i = 0; i < std::size(kRebuildTableSums); ++i) {
        db::Cursor cur(c, rebuildTableSums(kRebuildTableSums[i], false));
        while (cur.next()) sums.add(i, cur.row());
    }
    std::vector<db::Command> writes;
    {
        db::Cursor stored(c, QStringLiteral("SELECT 紙品代號, 倉別, 庫存數量 FROM 紙品倉別"));
        sums.compare(rebuildCursorRows(stored), writes);
    }
    {
        db::Cursor products(c, QStringLiteral("SELECT 紙品代號, 庫存數量 FROM 紙品資料"));
        rebuildTotals(sums, rebuildCursorRows(products), writes);
    }
    c.execAll(writes);
}

} // namespace

// The whole recount in the caller's transaction, as one.
void rebuildRecountAllAtOnce(db::Connection& c)
{
    // The server's sums and joins over every movement stay in memory, each read in one pass: the
    // parallel plans hash or sort their parts again, which costs more than they share out.
    if (c.engine() == db::Engine::Postgres)
        c.execScript(QStringLiteral("SET LOCAL work_mem = '256MB'; SET LOCAL max_parallel_workers_per_gather = 0"));
    // Over every sale the lines are looked for by a plain read first; there is usually none.
    if (db::jetVal(c.scalar(c.engine() == db::Engine::SQLite ? kRebuildLackingMerged : kRebuildLackingOnServer)) != 0) {
        const db::Command repair = rebuildRepairSalesDeductions(nullptr);
        c.exec(repair.sql, repair.params);
    }
    if (c.engine() == db::Engine::SQLite) rebuildRecountAll(c);
    else rebuildRecountAllOnServer(c);
    // Every product now stands as its movements give it, whatever was marked.
    c.execAll({{QStringLiteral("DELETE FROM 紙品庫存待核"), {}}, {QStringLiteral("DELETE FROM 銷貨扣庫存待核"), {}},
               {QStringLiteral("DELETE FROM 紙品庫存全部待核"), {}}});
}

} // namespace stock_recount
