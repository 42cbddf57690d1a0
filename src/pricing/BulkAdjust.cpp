#include "pricing/BulkAdjust.h"
#include "pricing/PriceLookup.h"
#include "admin/SystemSettings.h"
#include "common/core/Text.h"
#include "db/Batch.h"
#include "db/LineMarks.h"
#include "db/OpenLines.h"
#include "master/PaperUnits.h"
#include "pricing/PriceMath.h"
#include <cmath>
#include <map>

namespace pricing {

namespace {

// The line columns a family writes, in the order of the row's prices.
QStringList lineColumns(BulkKind kind)
{
    switch (kind) {
    case BulkKind::Pound: return {Utf8("磅價"), Utf8("單價")};
    case BulkKind::Other: return {Utf8("單價")};
    default: break;
    }
    return {Utf8("折扣前單價"), Utf8("折扣"), Utf8("單價")};
}

QString unitCondition(BulkKind kind, const QString& column)
{
    switch (kind) {
    case BulkKind::Pound: return column + Utf8(" = '磅'");
    case BulkKind::Sheet: return column + Utf8(" = '張'");
    case BulkKind::Other: return column + Utf8(" NOT IN ('令', '張', '磅')");
    default: break;
    }
    return column + Utf8(" = '令'");
}

struct SideTables {
    const char* lines;
    const char* header;
    const char* number;
    const char* source;
    const char* sourceKey;
    const char* sourceDate;
    const char* party;
    const char* partyKey;
    const char* settled;   // the amount received or paid on a line
};

const SideTables& tablesOf(Side side)
{
    static const SideTables sales{"銷貨出庫明細", "銷貨出庫資料", "出庫單號", "銷貨資料", "銷貨單號", "銷貨日期", "客戶資料", "客戶代號", "已收金額"};
    static const SideTables purchase{"進料入庫明細", "進料入庫資料", "入庫單號", "進貨資料", "進貨單號", "進貨日期", "廠商資料", "廠商代號", "已付金額"};
    return side == Side::Sales ? sales : purchase;
}

// Nothing received (paid) on the line `d`: on the sales side the condition of the index of such
// lines by product. An intake line without a paid amount is not known to be unpaid and keeps its price.
QString nothingSettled(Side side)
{
    return side == Side::Sales ? db::SalesLineUnreceived(Utf8("d.")) : Utf8("d.%1 = 0").arg(Utf8(tablesOf(side).settled));
}

// The price-list rows of the adjusted products written together, each product's prices and the
// adjustment date. Many products given the same prices (one new price for a whole selection) are
// written by one statement per few hundred of them (on a server one); the rest many rows a statement
// on a server. A
// product listed twice takes its last prices.
void updatePriceLists(db::Connection& c, const PartyAdjustment& a, const std::vector<AdjustedProduct>& rows)
{
    const QString table = PartyPriceListTable(a.kind, a.side);
    const QStringList cols = PartyPriceListColumns(a.kind);
    std::map<QString, std::vector<double>> last;
    for (const AdjustedProduct& row : rows) {
        std::vector<double> prices;
        for (int i = 0; i < cols.size(); ++i) prices.push_back(i < int(row.prices.size()) ? row.prices[size_t(i)] : 0.0);
        last[row.product] = std::move(prices);
    }
    std::vector<std::pair<std::vector<double>, QStringList>> groups;   // in the order their prices first come
    std::map<std::vector<double>, size_t> groupOf;
    for (const AdjustedProduct& row : rows) {
        const auto found = last.find(row.product);
        if (found == last.end()) continue;   // already placed
        const auto [at, added] = groupOf.emplace(found->second, groups.size());
        if (added) groups.push_back({found->second, {}});
        groups[at->second].second << row.product;
        last.erase(found);
    }
    QStringList where;
    db::Params whereParams;
    if (a.side == Side::Sales) {
        // A price list of a customer who is no longer on file is left alone. Asked of each row
        // written: a list of customers would be walked whole for every product.
        QString onFile = Utf8("EXISTS (SELECT 1 FROM 客戶資料 k WHERE k.客戶代號 = %1.客戶代號").arg(table);
        if (!a.grade.isEmpty()) {
            onFile += Utf8(" AND k.等級 = ?");
            whereParams.emplace_back(a.grade);
        }
        where << onFile + Utf8(")");
    }
    if (!a.party.isEmpty()) {
        where << Utf8("%1.%2 = ?").arg(table, a.side == Side::Sales ? Utf8("客戶代號") : Utf8("廠商代號"));
        whereParams.emplace_back(a.party);
    }
    QStringList sets;
    for (const QString& col : cols + QStringList{Utf8("日期")}) sets << col + Utf8(" = ?");
    const QString byProducts = Utf8("%1.紙品代號 IN (%2)").arg(table, Utf8("%1"));   // the marks of commandsIn
    const QString shared = Utf8("UPDATE %1 SET %2 WHERE %3").arg(kPartyPriceLists(table), sets.join(Utf8(", ")), (QStringList{byProducts} + where).join(Utf8(" AND ")));
    std::vector<db::Command> writes;
    std::vector<db::Params> single;
    for (const auto& [prices, products] : groups) {
        db::Params values(prices.begin(), prices.end());
        values.emplace_back(a.adjustmentDate);
        if (products.size() >= 32) {
            for (db::Command& w : db::commandsInAtOnce(c.engine(), shared, products, values, whereParams)) writes.push_back(std::move(w));
            continue;
        }
        for (const QString& product : products) {
            single.push_back(values);
            single.back().emplace_back(product);
        }
    }
    for (db::Command& w : db::updateRows(c.engine(), table, cols + QStringList{Utf8("日期")}, {Utf8("紙品代號")}, single, where.join(Utf8(" AND ")), whereParams))
        writes.push_back(std::move(w));
    db::execLater(c, writes);
}

using LinesByProduct = std::map<QString, std::vector<db::Row>>;

// The open lines in the range of all the products at once, by product, in document and line order.
LinesByProduct openLines(db::Connection& c, const PartyAdjustment& a, const QStringList& products)
{
    LinesByProduct out;
    if (a.dateTo.isEmpty() || products.isEmpty()) return out;
    const SideTables& t = tablesOf(a.side);
    // A server takes the products as one array: a statement planned once rather than one per 400.
    const bool server = c.engine() == db::Engine::Postgres;
    QString sql = Utf8("SELECT d.%1, d.序, p.發票稅率, d.令數, COALESCE(d.發票號碼, ''), d.紙品代號 FROM %2 d "
                     "JOIN %3 h ON h.%1 = d.%1 JOIN %4 s ON s.%5 = d.%5 JOIN %6 p ON p.%7 = h.%7 "
                     "WHERE d.紙品代號 %11 AND s.%8 >= ? AND s.%8 <= ? AND %9 "
                     "AND NOT %12 AND %10")
                      .arg(Utf8(t.number), Utf8(t.lines), Utf8(t.header), Utf8(t.source), Utf8(t.sourceKey), Utf8(t.party), Utf8(t.partyKey),
                           Utf8(t.sourceDate), unitCondition(a.kind, Utf8("d.計價單位")), nothingSettled(a.side),
                           server ? Utf8("= ANY(CAST(? AS TEXT[]))") : Utf8("IN (%1)"), db::LineNegotiated(Utf8("d.")));
    db::Params p{a.dateFrom, a.dateTo};
    if (a.side == Side::Sales && !a.grade.isEmpty()) {
        sql += Utf8(" AND p.等級 = ?");
        p.emplace_back(a.grade);
    }
    if (!a.party.isEmpty()) {
        sql += Utf8(" AND h.%1 = ?").arg(Utf8(t.partyKey));
        p.emplace_back(a.party);
    }
    sql += Utf8(" ORDER BY d.紙品代號, d.%1, d.序").arg(Utf8(t.number));
    if (server) {
        p.insert(p.begin(), db::textArray(products));
        for (const db::Row& line : c.query(sql, p)) out[line.text(5)].push_back(line);
    } else {
        for (db::Row& line : db::queryIn(c, sql, products, {}, p)) out[line.text(5)].push_back(std::move(line));
    }
    return out;
}

// The product's open lines at the row's prices, among `writes` (the lines' columns, then their keys);
// an invoiced line keeps its price.
void repriceOpenLines(const PartyAdjustment& a, const AdjustedProduct& row, const std::vector<db::Row>& lines, PartyAdjustResult& result,
                      std::vector<db::Params>& writes, const AdjustProgress& progress)
{
    const int columns = int(lineColumns(a.kind).size());
    const double price = row.prices.empty() ? 0 : row.prices.back();
    for (int k = 0; k < int(lines.size()); ++k) {
        if (progress) progress(1, k + 1, int(lines.size()));
        const db::Row& line = lines[k];
        if (!line.text(4).trimmed().isEmpty()) {
            ++result.invoicedKept;
            continue;
        }
        const RepricedAmounts m = RepriceAmounts(price, db::jetVal(line.text(3)), db::jetVal(line.text(2)));
        db::Params u;
        for (int i = 0; i < columns; ++i) u.emplace_back(i < int(row.prices.size()) ? row.prices[size_t(i)] : 0.0);
        u.insert(u.end(), {m.subtotal, m.tax, m.total, line.text(0), line[1]});
        writes.push_back(std::move(u));
        ++result.linesRepriced;
        result.documents.insert(line.text(0).trimmed());
    }
}

} // namespace

QString PartyBulkStampColumn(BulkKind kind)
{
    switch (kind) {
    case BulkKind::Pound: return Utf8("整批磅價調整時間");
    case BulkKind::Sheet: return Utf8("整批張價調整時間");
    case BulkKind::Other: return Utf8("整批其它調整時間");
    default: break;
    }
    return Utf8("整批令價調整時間");
}

QString PartyPriceListTable(BulkKind kind, Side side)
{
    const QString base = side == Side::Sales ? Utf8("客戶牌價明細") : Utf8("廠商牌價明細");
    switch (kind) {
    case BulkKind::Pound: return base;
    case BulkKind::Sheet: return base + Utf8("_張");
    case BulkKind::Other: return base + Utf8("_其它");
    default: break;
    }
    return base + Utf8("_令");
}

QStringList PartyPriceListColumns(BulkKind kind)
{
    switch (kind) {
    case BulkKind::Pound: return {Utf8("磅價"), Utf8("令價")};
    case BulkKind::Sheet: return {Utf8("折扣前張價"), Utf8("折扣"), Utf8("折扣後張價")};
    case BulkKind::Other: return {Utf8("單價")};
    default: break;
    }
    return {Utf8("折扣前令價"), Utf8("折扣"), Utf8("折扣後令價")};
}

RepricedAmounts RepriceAmounts(double price, double quantity, double taxRate)
{
    const double rate = std::nearbyint(taxRate);   // halves to even
    RepricedAmounts m;
    m.subtotal = PricedSubtotal(quantity, price);
    const LineTax t = TaxOfSubtotal(m.subtotal, rate);
    m.tax = t.tax;
    m.total = t.total;
    return m;
}

PartyAdjustResult ApplyPartyAdjustment(db::Connection& c, const PartyAdjustment& a, const std::vector<AdjustedProduct>& rows,
                                       const QString& stamp, const DocumentSettlers& settle, const AdjustProgress& progress)
{
    PartyAdjustment adj = a;
    adj.grade = adj.side == Side::Sales ? a.grade.trimmed() : QString();
    adj.party = a.party.trimmed();
    adj.dateFrom = a.dateFrom.trimmed();
    adj.dateTo = a.dateTo.trimmed();
    PartyAdjustResult result;
    QStringList products;
    for (const AdjustedProduct& row : rows)
        if (!row.product.trimmed().isEmpty()) products << row.product.trimmed();
    products.removeDuplicates();
    db::Transaction tx(c);
    const LinesByProduct lines = openLines(c, adj, products);
    static const std::vector<db::Row> none;
    std::vector<AdjustedProduct> trimmed;
    std::vector<db::Params> lineWrites;
    for (int i = 0; i < int(rows.size()); ++i) {
        if (progress) progress(0, i + 1, int(rows.size()));
        AdjustedProduct row = rows[size_t(i)];
        row.product = row.product.trimmed();
        // A row without a product prices nothing.
        if (row.product.isEmpty()) continue;
        const auto found = lines.find(row.product);
        repriceOpenLines(adj, row, found == lines.end() ? none : found->second, result, lineWrites, progress);
        trimmed.push_back(std::move(row));
    }
    // Written together (many rows a statement on a server); nobody reads their counts.
    updatePriceLists(c, adj, trimmed);
    const SideTables& t = tablesOf(adj.side);
    db::execLater(c, db::updateRowsAtOnce(c, Utf8(t.lines), lineColumns(adj.kind) + QStringList{Utf8("小計"), Utf8("稅額"), Utf8("合計")},
                                          {Utf8(t.number), Utf8("序")}, lineWrites));
    const auto& settleSide = adj.side == Side::Sales ? settle.billing : settle.intake;
    // The touched documents settled together, in a few statements. With none the progress stays as
    // the repricing left it.
    if (const int n = int(result.documents.size()); n > 0) {
        if (progress) progress(2, 0, n);
        settleSide(c, result.documents);
        if (progress) progress(2, n, n);
    }
    if (!rows.empty()) WriteSystemStamp(c, PartyBulkStampColumn(adj.kind), stamp);
    tx.commit();
    return result;
}

std::optional<std::pair<QString, QString>> FindPartyByEntry(db::Connection& c, Side side, const QString& entry)
{
    const SideTables& t = tablesOf(side);
    const QString shortName = side == Side::Sales ? Utf8("客戶簡稱") : Utf8("廠商簡稱");
    QString sql = Utf8("SELECT %1, %2 FROM %3 WHERE %1 = ? OR %2 = ?").arg(Utf8(t.partyKey), shortName, Utf8(t.party));
    db::Params p{entry, entry};
    if (!entry.isEmpty()) {
        sql += Utf8(" OR 索引簡碼 = ?");
        p.emplace_back(entry);
    }
    const db::Rows rows = c.query(sql + Utf8(" ORDER BY %1 LIMIT 1").arg(Utf8(t.partyKey)), p);
    if (rows.empty()) return std::nullopt;
    return std::make_pair(rows.front().text(0).trimmed(), rows.front().text(1).trimmed());
}

} // namespace pricing
