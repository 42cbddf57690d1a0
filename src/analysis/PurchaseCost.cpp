#include "analysis/PurchaseCost.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "db/Batch.h"
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

std::optional<double> MovingAverageCost(const std::vector<Batch>& batches, double quantity)
{
    double rest = quantity, amount = 0;
    for (const Batch& b : batches) {
        if (b.quantity < rest) {
            amount += b.price * b.quantity;
            // As the quantities give it: 1.1 less 1 is just above 0.1 in binary, and a last batch of
            // 0.1 would no longer cover it.
            rest = SumWithoutNoise(rest - b.quantity);
            continue;
        }
        amount += b.price * rest;
        return RoundTo(amount / quantity, 2);
    }
    return std::nullopt;
}

namespace {

// The batches of the products `codes` (returns are none; one without its intake document neither),
// by trimmed code, newest first: by intake date (none the oldest), intake number, and for
// DateNumberAndPurchase the purchase number, each descending; then by line, in the document's order.
QHash<QString, std::vector<Batch>> BatchesNewestFirst(db::Connection& c, const QStringList& codes, BatchOrder order)
{
    struct Read {
        QString code, date, number, purchase;
        Batch batch;
        qlonglong line = 0;
    };
    std::vector<Read> batchesRead;
    QStringList numbers;
    for (const db::Row& b : db::queryInAtOnce(c, QStringLiteral("SELECT 紙品代號, 入庫單號, 進貨單號, 令數, 小計, 單價, 序 FROM 進料入庫明細 "
                                                                "WHERE COALESCE(單別, '') <> '退貨' AND 紙品代號 IN (%1)"),
                                              codes)) {
        if (b.isNull(1)) continue;   // no intake document
        const double reams = b.number(3);
        batchesRead.push_back({b.text(0).trimmed(), {}, b.text(1), b.text(2), {reams, reams != 0 ? b.number(4) / reams : b.number(5)},
                               qlonglong(b.number(6))});
        numbers << b.text(1);
    }
    numbers.removeDuplicates();
    numbers.sort();   // in key order: each statement of keys then reads its own stretch of the index
    // The dates of those batches' intake documents alone, read apart from the batches: the batch
    // reads then come from an index alone, instead of a seek into the documents per batch.
    QHash<QString, QString> dates;
    for (const db::Row& d : db::queryInAtOnce(c, QStringLiteral("SELECT 入庫單號, COALESCE(入庫日期, '') FROM 進料入庫資料 WHERE 入庫單號 IN (%1)"),
                                              numbers))
        dates.insert(d.text(0), d.text(1));
    QHash<QString, std::vector<Read>> read;
    for (Read& r : batchesRead) {
        const auto date = dates.constFind(r.number);
        if (date == dates.constEnd()) continue;
        r.date = *date;
        read[r.code].push_back(std::move(r));
    }
    const bool byPurchase = order == BatchOrder::DateNumberAndPurchase;
    QHash<QString, std::vector<Batch>> batches;
    for (auto it = read.begin(); it != read.end(); ++it) {
        std::vector<Read>& rs = it.value();
        // Batches the order leaves tied (two lines of one intake) come in the intake document's line
        // order: the same walk on either engine.
        std::stable_sort(rs.begin(), rs.end(), [byPurchase](const Read& x, const Read& y) {
            if (x.date != y.date) return x.date > y.date;
            if (x.number != y.number) return x.number > y.number;
            if (byPurchase && x.purchase != y.purchase) return x.purchase > y.purchase;
            return x.line < y.line;
        });
        std::vector<Batch>& out = batches[it.key()];
        out.reserve(rs.size());
        for (const Read& r : rs) out.push_back(r.batch);
    }
    return batches;
}

} // namespace

void ReadNewestBatchPrices(db::Connection& c, const std::function<void(const QString& product, double price)>& take)
{
    db::Cursor kept(c, QStringLiteral("SELECT 紙品代號, 進價 FROM 紙品最近進價 WHERE 進價 IS NOT NULL"));
    while (kept.next()) take(kept.row().text(0), kept.row().number(1));
}

std::unordered_map<QString, double> NewestBatchPrices(db::Connection& c)
{
    std::unordered_map<QString, double> prices;
    ReadNewestBatchPrices(c, [&prices](const QString& product, double price) { prices.emplace(product, price); });
    return prices;
}

CostBuild BuildPurchaseCostTable(db::Connection& c, const SalesLineFilter& f, BatchOrder order)
{
    // The lines of 銷貨業績統計1 read from its tables, with the columns used: through the view each
    // line also read its customer's row and its newest batch, a year's lines over many pages.
    db::Params params;
    QStringList branches;
    const bool parties = !f.customer.isEmpty() || !f.salesman.isEmpty();
    for (const bool bySale : {true, false}) {
        QString sql = QStringLiteral("SELECT d.紙品代號, d.銷貨單號 AS 銷貨單號, d.銷貨序, jet_val(d.令數), jet_val(p.進貨牌價), %1 AS 銷貨日期, "
                                     "d.出庫單號 AS 出庫單號, d.序 AS 出庫序 ")
                          .arg(bySale ? QStringLiteral("s.銷貨日期") : QStringLiteral("o.出庫日期"));
        // One after the other: each appends its values to the parameters.
        sql += PricedLinesFrom(bySale, parties) + PricedLinesDated(bySale, f.dateFrom, f.dateTo, params);
        sql += PricedLineConditions(f, params);
        branches << sql;
    }
    // In one order on both engines: of the lines sharing a sale line, the first is kept below.
    const db::Rows lines = c.query(branches.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 銷貨日期, ") +
                                       db::nullsAsEmbedded({QStringLiteral("銷貨單號")}, c.engine()) + QStringLiteral(", 出庫單號, 出庫序"),
                                   params);
    // The products sold, taken from the lines read, so that the priced lines are read once.
    QStringList products;
    QSet<QString> seen;
    for (const db::Row& l : lines)
        if (!l.isNull(0) && !seen.contains(l.text(0))) {
            seen.insert(l.text(0));
            products << l.text(0);
        }
    // Each product's lines in its newest intake document, the one 紙品最近進價 names (by trimmed code;
    // two codes of one trimmed code count as two lines). Where that document has one line of the
    // product and it holds a line's quantity, the line's cost is that batch's price, as it is on
    // the product's whole list of batches; most lines are costed so, from an index alone. The other
    // products' batches are read whole.
    struct Newest {
        Batch batch;
        int lines = 0;
    };
    QHash<QString, Newest> newest;
    QHash<QString, QStringList> codesOf;   // the codes read of a trimmed code
    // In key order: on the embedded engine the codes go a few hundred to a statement, each of which
    // then seeks in its own stretch of the indexes instead of all over them.
    products.sort();
    for (const QString& code : std::as_const(products)) {
        QStringList& codes = codesOf[code.trimmed()];
        codes << code;
        if (codes.size() == 2) newest[code.trimmed()].lines = 2;
    }
    for (const db::Row& b : db::queryInAtOnce(c, QStringLiteral("SELECT k.紙品代號, b.令數, b.小計, b.單價 FROM 紙品最近進價 k "
                                                                "JOIN 進料入庫明細 b ON b.紙品代號 = k.紙品代號 AND b.入庫單號 = k.入庫單號 "
                                                                "WHERE COALESCE(b.單別, '') <> '退貨' AND k.紙品代號 IN (%1)"),
                                              products)) {
        Newest& n = newest[b.text(0).trimmed()];
        const double reams = b.number(1);
        n.batch = {reams, reams != 0 ? b.number(2) / reams : b.number(3)};
        ++n.lines;
    }
    // The lines left for their products' whole lists of batches, and those products.
    std::vector<std::optional<double>> costs(size_t(lines.size()));
    std::vector<bool> skipped(size_t(lines.size()), false), later(size_t(lines.size()), false);
    QStringList rest;
    QSet<QString> restSeen;
    for (int i = 0; i < lines.size(); ++i) {
        const db::Row& l = lines[i];
        const double quantity = l.number(3);
        const QString product = l.text(0).trimmed();
        const auto found = newest.constFind(product);
        if (found == newest.constEnd()) continue;   // no batch: the list price
        if (found->lines == 1 && quantity == 0) {
            skipped[size_t(i)] = true;
        } else if (found->lines == 1 && found->batch.quantity >= quantity) {
            costs[size_t(i)] = MovingAverageCost({found->batch}, quantity);
        } else {
            later[size_t(i)] = true;
            if (!restSeen.contains(product)) {
                restSeen.insert(product);
                rest << codesOf.value(product);
            }
        }
    }
    if (!rest.isEmpty()) {
        rest.sort();
        const QHash<QString, std::vector<Batch>> batches = BatchesNewestFirst(c, rest, order);
        for (int i = 0; i < lines.size(); ++i) {
            if (!later[size_t(i)]) continue;
            const double quantity = lines[i].number(3);
            const auto found = batches.constFind(lines[i].text(0).trimmed());
            const bool hasBatches = found != batches.constEnd() && !found->empty();
            if (quantity == 0 && hasBatches) skipped[size_t(i)] = true;
            else if (hasBatches) costs[size_t(i)] = MovingAverageCost(*found, quantity);
        }
    }

    const QString session = WorkSessionKey();
    CostBuild result;
    std::vector<db::Params> inserts;
    // The views take a line's cost by its sale line. Shipment lines without a sale number can share
    // one (the same 銷貨序 on two shipments): the first met, in date order, is kept for them all.
    QSet<std::pair<QString, qlonglong>> written;
    for (int i = 0; i < lines.size(); ++i) {
        const db::Row& l = lines[i];
        if (skipped[size_t(i)]) {
            // Nothing sold to average over: the margin views fall back on the last batch.
            ++result.skipped;
            continue;
        }
        const QString number = l.text(1).trimmed();
        const qlonglong seq = qlonglong(l.number(2));
        if (written.contains({number, seq})) continue;
        written.insert({number, seq});
        const std::optional<double>& cost = costs[size_t(i)];
        inserts.push_back({session, l.text(0).trimmed(), number, seq, cost ? *cost : l.number(4)});
        ++result.lines;
    }
    // Lines left without a cost (none sold) still count as built: without any row of this
    // workstation the margin reports would list none of them on moving averages. The marker names no
    // sales line, and its empty cost is what a missing row gives.
    if (result.lines == 0 && result.skipped > 0) inserts.push_back({session, QVariant(), QStringLiteral(""), 0, QVariant()});
    db::Transaction tx(c, db::Writes::WorkTables);
    ClearWorkTable(c, QStringLiteral("紙品進貨單價_tmp"));
    c.execAll(db::insertRows(c, QStringLiteral("紙品進貨單價_tmp"),
                             {QStringLiteral("工作站"), QStringLiteral("紙品代號"), QStringLiteral("銷貨單號"), QStringLiteral("序"), QStringLiteral("進貨單價")},
                             inserts));
    tx.commit();
    return result;
}

bool ReadLastTransactionCost(db::Connection& c)
{
    const db::Rows rows = c.query(QStringLiteral("SELECT 結轉成本 FROM 公司基本資料 LIMIT 1"));
    return !rows.empty() && rows.front().number(0) == 1;
}

void SaveLastTransactionCost(db::Connection& c, bool lastTransaction)
{
    db::Transaction tx(c);
    c.exec(QStringLiteral("UPDATE 公司基本資料 SET 結轉成本 = ?"), {lastTransaction ? 1 : 0});
    tx.commit();
}
