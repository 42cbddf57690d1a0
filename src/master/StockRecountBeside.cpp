// The recount of every product from every movement beside the saves.
#include "db/Batch.h"
#include "db/Database.h"
#include "db/Locks.h"
#include "db/StockMarks.h"
#include "master/StockRecountReaders.h"
#include "master/StockPosting.h"
#include "master/StockRebuild.h"
#include "master/StockRecount.h"
#include <QSet>
#include <QThread>
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

namespace stock_recount {

namespace {

// Readers a long job reads beside the saves with: half the machine's cores, from one to eight.
size_t rebuildReaders() { return size_t(std::clamp(QThread::idealThreadCount() / 2, 1, 8)); }

// At most `pieces - 1` values of `column` that cut `table` into about even parts (from a few hundred
// of its rows picked at random), ascending in the database's own order and each once: the bounds
// of ranges that the engine's comparisons share out with no row in two and none left out.
QStringList rebuildSplitCodes(db::Connection& c, const QString& table, const QString& column, size_t pieces)
{
    if (pieces < 2) return {};
    constexpr int kSampled = 400;
    QString sample;
    db::Params params;
    if (c.engine() == db::Engine::SQLite) {
        // Each end by itself: together in one aggregate they would read the whole table.
        const db::Row ends = c.query(QStringLiteral("SELECT (SELECT MIN(rowid) FROM %1), (SELECT MAX(rowid) FROM %1)").arg(table)).front();
        if (ends.isNull(0)) return {};
        const qint64 low = qint64(ends.number(0)), high = qint64(ends.number(1));
        QStringList marks;
        quint64 x = 0x9E3779B97F4A7C15ull;
        for (int i = 0; i < kSampled; ++i) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            params.push_back(low + qint64(x % quint64(high - low + 1)));
            marks << QStringLiteral("?");
        }
        sample = QStringLiteral("SELECT %2 FROM %1 WHERE rowid IN (%3) AND %2 IS NOT NULL ORDER BY %2").arg(table, column, marks.join(QStringLiteral(", ")));
    } else {
        // A share of the table's pages that holds about as many rows (of a table never analysed, its
        // rows guessed from its size).
        const double rows = db::jetVal(c.scalar(QStringLiteral("SELECT CASE WHEN reltuples >= 0 THEN reltuples ELSE pg_relation_size(oid) / 8192 * 50 END "
                                                               "FROM pg_class WHERE oid = '%1'::regclass")
                                                    .arg(table)));
        const double percent = rows > kSampled ? std::max(100.0 * kSampled / rows, 0.001) : 100.0;
        sample = QStringLiteral("SELECT %2 FROM %1 TABLESAMPLE SYSTEM (%3) REPEATABLE (7) WHERE %2 IS NOT NULL ORDER BY %2")
                     .arg(table, column, QString::number(percent, 'f', 6));
    }
    QStringList codes;
    for (const db::Row& r : c.query(sample, params)) codes << r.text(0);
    QStringList bounds;
    for (size_t k = 1; k < pieces; ++k) {
        const qsizetype at = qsizetype(k * size_t(codes.size()) / pieces);
        if (at < codes.size() && at > 0 && (bounds.isEmpty() || bounds.back() != codes[at])) bounds << codes[at];
    }
    return bounds;
}

// The range `piece` of those the bounds cut: from bounds[piece - 1] (none for the first) up to before
// bounds[piece] (none for the last), as a condition on `column` beginning with AND, its values in `params`.
QString rebuildRange(const QString& column, const QStringList& bounds, size_t piece, db::Params& params)
{
    QString condition;
    if (piece > 0) {
        condition += QStringLiteral(" AND %1 >= ?").arg(column);
        params.push_back(bounds[qsizetype(piece) - 1]);
    }
    if (piece < size_t(bounds.size())) {
        condition += QStringLiteral(" AND %1 < ?").arg(column);
        params.push_back(bounds[qsizetype(piece)]);
    }
    return condition;
}

// The count of sales lines lacking their deduction row over the sales of one range of numbers.
db::Command rebuildLackingPiece(db::Engine e, const QStringList& bounds, size_t piece)
{
    db::Params params;
    if (e == db::Engine::SQLite) {
        const QString lines = rebuildRange(QStringLiteral("銷貨單號"), bounds, piece, params);
        const QString rows = rebuildRange(QStringLiteral("銷貨單號"), bounds, piece, params);
        return {QStringLiteral("SELECT COUNT(*) FROM (SELECT 銷貨單號, 序 FROM 銷貨明細 WHERE 1 = 1%1 EXCEPT SELECT 銷貨單號, 銷貨序 "
                               "FROM 銷貨扣庫存記錄 WHERE 1 = 1%2 ORDER BY 1, 2) x CROSS JOIN 銷貨資料 h "
                               "WHERE h.銷貨單號 = x.銷貨單號 AND TRIM(h.單別) IN ('銷貨', '銷退')")
                    .arg(lines, rows),
                params};
    }
    const QString lines = rebuildRange(QStringLiteral("d.銷貨單號"), bounds, piece, params);
    return {QStringLiteral("SELECT COUNT(*) FROM (SELECT d.銷貨單號 FROM 銷貨明細 d WHERE 1 = 1%1 AND NOT EXISTS (SELECT 1 FROM "
                           "銷貨扣庫存記錄 k WHERE k.銷貨單號 = d.銷貨單號 AND k.銷貨序 = d.序) OFFSET 0) x "
                           "JOIN 銷貨資料 h ON h.銷貨單號 = x.銷貨單號 WHERE TRIM(h.單別) IN ('銷貨', '銷退')")
                .arg(lines),
            params};
}

// What the whole recount finds in one range of products (its movements summed, compared with its
// balances and totals: the writes that bring them to the sums, each balance written as read and as
// written, the products written that a movement names) or in one range of sales (lines lacking
// their deduction row).
struct RecountPiece {
    std::vector<db::Command> writes;
    std::vector<StockFix> fixes;
    QSet<QString> moving;
    bool lacking = false;
};

// One range of products recounted on a reader's connection: every table's sums, the balances and
// the totals of the range read through their product indexes and compared there.
RecountPiece rebuildRecountPiece(db::Connection& r, const QStringList& bounds, size_t piece)
{
    RecountPiece out;
    StockSums sums;
    for (size_t t = 0; t < std::size(kRebuildTableSums); ++t) {
        db::Params params;
        QString sql = rebuildTableSums(kRebuildTableSums[t], false);
        sql.insert(sql.indexOf(QStringLiteral(" GROUP BY ")), rebuildRange(QString::fromUtf8(kRebuildTableSums[t].product), bounds, piece, params));
        db::Cursor cur(r, sql, params);
        while (cur.next()) sums.add(t, cur.row());
    }
    {
        db::Params params;
        const QString range = rebuildRange(QStringLiteral("紙品代號"), bounds, piece, params);
        db::Cursor stored(r, QStringLiteral("SELECT 紙品代號, 倉別, 庫存數量 FROM 紙品倉別 WHERE 1 = 1") + range, params);
        sums.compare(rebuildCursorRows(stored), out.writes, &out.fixes);
    }
    {
        db::Params params;
        const QString range = rebuildRange(QStringLiteral("紙品代號"), bounds, piece, params);
        db::Cursor products(r, QStringLiteral("SELECT 紙品代號, 庫存數量 FROM 紙品資料 WHERE 1 = 1") + range, params);
        rebuildTotals(sums, rebuildCursorRows(products), out.writes);
    }
    for (const db::Command& w : out.writes)
        if (const QString p = rebuildWritten(w); sums.total(p)) out.moving.insert(p);
    return out;
}

// Products a transaction of the whole recount brings up to date at most: a save that meets one of
// them waits for about that many products' writes.
constexpr qsizetype kRecountBatch = 500;
// Products a save held when their batch came: looked at again in rounds of this many, waited for
// after this many rounds.
constexpr qsizetype kBusyBatch = 20;
constexpr int kBusyRounds = 3;

// Brings the marked products of a batch (locked, moved by saves since the recount's reads) from the
// balances they have now by what the reads found them to lack: a save moves a balance and its
// movements alike, so what the balance lacked it still lacks. Their totals become the sums of their
// balances, for a product the reads found moving.
void rebuildMovedSince(db::Connection& c, const QStringList& products, const std::map<QString, std::vector<StockFix>>& fixes,
                       const QSet<QString>& moving)
{
    if (products.isEmpty()) return;
    std::map<std::pair<QString, QString>, std::optional<double>> now;   // (product, warehouse) -> quantity
    for (const db::Row& r : db::queryInAtOnce(c, QStringLiteral("SELECT 紙品代號, 倉別, 庫存數量 FROM 紙品倉別 WHERE 紙品代號 IN (%1)"), products))
        now[{r.text(0), r.text(1)}] = r.number(2);
    std::vector<db::Command> writes;
    for (const QString& p : products) {
        const auto f = fixes.find(p);
        if (f != fixes.end())
            for (const StockFix& x : f->second) {
                auto& q = now[{p, x.warehouse}];
                const double target = RoundStock((q ? *q : 0) + (x.written ? *x.written : 0) - x.read);
                writes.push_back(q ? db::Command{QStringLiteral("UPDATE 紙品倉別 SET 庫存數量 = ? WHERE 紙品代號 = ? AND 倉別 = ?"), {target, p, x.warehouse}}
                                   : db::Command{QStringLiteral("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) VALUES (?, ?, ?)"), {p, x.warehouse, target}});
                q = target;
            }
        if (!moving.contains(p)) continue;
        double total = 0;
        for (auto it = now.lower_bound({p, QString()}); it != now.end() && it->first.first == p; ++it) total += it->second ? *it->second : 0;
        writes.push_back({QStringLiteral("UPDATE 紙品資料 SET 庫存數量 = ? WHERE 紙品代號 = ?"), {RoundStock(total), p}});
    }
    c.execAll(writes);
}

} // namespace

// The recount of every product from every movement beside the saves. With no save under way every
// mark goes, every product is marked (a recount broken off leaves them all to the next) and the
// readers take one state of the database (on connections of their own, in threads); then the
// movements are summed and compared with the balances outside any transaction. Then the products to
// write and those marked since (a save moved them), a few thousand a transaction under their locks:
// the others written as compared, those moved since brought from their balances by what they lacked.
// The products not on file, and the mark of every product, go last, with every other writer
// waiting; sales lines found without their deduction row make it the recount of everything at once.
void rebuildRecountAllBeside(db::Connection& c)
{
    const db::Engine e = c.engine();
    // The reads: the products in ranges of about even movements (the sales' stock log's rows), each
    // range summed and compared by a reader of its own, and the sales lines without their deduction
    // row in ranges of the sales; every piece read in the order of its indexes.
    const size_t readers = rebuildReaders();
    const QStringList products = rebuildSplitCodes(c, QStringLiteral("銷貨扣庫存記錄"), QStringLiteral("紙品代號"), 3 * readers);
    const QStringList sales = rebuildSplitCodes(c, QStringLiteral("銷貨資料"), QStringLiteral("銷貨單號"), 2 * readers);
    const size_t productPieces = size_t(products.size()) + 1, pieces = productPieces + size_t(sales.size()) + 1;

    // With every other writer waiting: the marks cleared, and each reader's state taken (the
    // embedded engine's read transactions begin under the write lock; the server's take the state
    // one of them exports, the database as it stands with no save under way).
    // The connections are opened first, with nothing held.
    std::optional<db::Transaction> clearing;
    std::unique_ptr<db::Connection> exporter;
    if (e == db::Engine::Postgres && db::canOpenAnother(c)) exporter = db::openAnother(c);
    QString state;
    std::vector<db::Command> writes;
    std::vector<StockFix> fixes;
    QSet<QString> moving;
    bool lacking = false;
    readBeside<RecountPiece>(
        c, pieces, readers,
        [&] {
            clearing.emplace(c);
            c.execAll({{QStringLiteral("DELETE FROM 紙品庫存待核"), {}}, {QStringLiteral("DELETE FROM 銷貨扣庫存待核"), {}}, {db::MarkEveryProductSql(), {}}});
            if (exporter) {
                exporter->execScript(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
                state = exporter->scalar(QStringLiteral("SELECT pg_export_snapshot()")).toString();
            }
        },
        [&](db::Connection& r) {
            if (r.engine() == db::Engine::SQLite) {
                r.execScript(QStringLiteral("BEGIN"));
                r.query(QStringLiteral("SELECT COUNT(*) FROM main.sqlite_master"));
            } else {
                r.execScript(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY; SET TRANSACTION SNAPSHOT '%1'").arg(state));
            }
        },
        [&] {
            if (exporter) exporter->rollback();
            clearing->commit();
            clearing.reset();
        },
        [&](db::Connection& r, size_t i) {
            if (i < productPieces) return rebuildRecountPiece(r, products, i);
            const db::Command count = rebuildLackingPiece(e, sales, i - productPieces);
            RecountPiece found;
            found.lacking = db::jetVal(r.scalar(count.sql, count.params)) != 0;
            return found;
        },
        [&](size_t, RecountPiece& found) {
            std::move(found.writes.begin(), found.writes.end(), std::back_inserter(writes));
            std::move(found.fixes.begin(), found.fixes.end(), std::back_inserter(fixes));
            moving.unite(found.moving);
            lacking = lacking || found.lacking;
        },
        [](db::Connection& r) { r.rollback(); });
    clearing.reset();
    if (wholeRecountAfterReads()) wholeRecountAfterReads()();
    if (lacking) {
        // Sales lines without their deduction row (none, as the saves write): repaired and
        // everything recounted with every other writer waiting.
        db::Transaction tx(c);
        rebuildRecountAllAtOnce(c);
        tx.commit();
        return;
    }
    std::map<QString, std::vector<db::Command>> byProduct;
    for (db::Command& w : writes) byProduct[rebuildWritten(w)].push_back(std::move(w));
    std::map<QString, std::vector<StockFix>> fixed;
    for (StockFix& f : fixes) fixed[f.product].push_back(std::move(f));
    // A product a save moved since the reads that they found right is locked and looked at with the
    // others, with nothing to write of the reads' own.
    for (const QString& p : rebuildMarks(c, QStringLiteral("SELECT 紙品代號 FROM 紙品庫存待核"))) byProduct[p];
    // A transaction locks those of its products no save holds and leaves the others to a later one,
    // so that it never waits while holding the rest; those still held after a few rounds are waited
    // for a few at a time.
    QStringList unlocked, later, afresh;
    const auto recount = [&](const QStringList& batch, bool wait) {
        db::Transaction tx(c, db::Writes::Declared);
        QStringList busy;
        const QStringList locked = wait ? db::lockRowsNow(c, QStringLiteral("紙品資料"), QStringLiteral("紙品代號"), batch)
                                        : db::lockFreeRowsNow(c, QStringLiteral("紙品資料"), QStringLiteral("紙品代號"), batch, busy);
        const QSet<QString> held(locked.begin(), locked.end()), deferred(busy.begin(), busy.end());
        QSet<QString> moved;
        for (const db::Row& m : db::queryInAtOnce(c, QStringLiteral("SELECT 紙品代號 FROM 紙品庫存待核 WHERE 紙品代號 IN (%1)"), locked))
            moved.insert(m.text(0));
        std::vector<db::Command> now;
        QStringList since;
        for (const QString& p : batch) {
            if (deferred.contains(p)) later << p;
            else if (!held.contains(p)) unlocked << p;
            else if (moved.contains(p)) {
                since << p;
            } else {
                for (db::Command& w : byProduct[p]) now.push_back(std::move(w));
            }
        }
        c.execAll(now);
        rebuildMovedSince(c, since, fixed, moving);
        // A save moves a balance and its movements alike, except that a balance whose last movement it
        // took out stays, at nothing, where the movements have none: such a product is recounted
        // afresh from its movements, once the batch has let go of them.
        if (!since.isEmpty())
            for (const db::Row& r : db::queryInAtOnce(c, QStringLiteral("SELECT DISTINCT 紙品代號 FROM 紙品倉別 WHERE 紙品代號 IN (%1) "
                                                                        "AND (庫存數量 = 0 OR 庫存數量 IS NULL)"),
                                                      since))
                afresh << r.text(0);
        // Each of them now stands as its movements give it (the writes marked theirs again).
        c.execAll(db::commandsInAtOnce(c.engine(), QStringLiteral("DELETE FROM 紙品庫存待核 WHERE 紙品代號 IN (%1)"), locked));
        tx.commit();
    };
    QStringList batch;
    for (auto it = byProduct.begin(); it != byProduct.end(); ++it) {
        batch << it->first;
        if (batch.size() < kRecountBatch && std::next(it) != byProduct.end()) continue;
        recount(batch, false);
        batch.clear();
    }
    for (int round = 1; !later.isEmpty(); ++round) {
        const QStringList again = std::exchange(later, {});
        for (qsizetype from = 0; from < again.size(); from += kBusyBatch) recount(again.mid(from, kBusyBatch), round > kBusyRounds);
    }
    rebuildListedBeside(c, afresh, unlocked);
    rebuildUnlocked(c, unlocked, true);
}

} // namespace stock_recount
