#include "master/StockRebuild.h"
#include "common/core/WorkTable.h"
#include "db/Batch.h"
#include "db/Database.h"
#include "db/Locks.h"
#include "db/StockMarks.h"
#include "master/StockPosting.h"
#include <QHash>
#include <QSet>
#include <QThread>
#include <QTime>
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <iterator>
#include <map>
#include <optional>
#include <cmath>
#include <cstdlib>

namespace {

std::function<void()>& wholeRecountAfterReads()
{
    static std::function<void()> hook;
    return hook;
}

// A sum of stock quantities as the balances keep it: three decimals.
QString rebuildRound3(const QString& e)
{
    return QStringLiteral("CAST(ROUND(CAST(%1 AS NUMERIC), 3) AS DOUBLE PRECISION)").arg(e);
}

struct StockLedgerKind {
    const char* kind;
    const char* view;
    const char* condition;     // on the view's columns; "" for all rows
    const char* number;
    const char* date;
    bool out;                  // the quantity leaves the warehouse
    const char* quantity;
    const char* warehouse;
    const char* counterparty;  // "" for none
    const char* bare;          // the view's rows without the counterparty; "" for the view itself
};

// The two stock logs' views as they stand but for the joins that only name the vendor or customer
// (the embedded engine keeps a view's unused joins and would read the purchase's or sale's header,
// and its customer, for every log row).
const char* const kBarePurchaseLog =
    "(SELECT k.紙品代號, COALESCE(p.紙品名稱, k.紙品名稱) AS 紙品名稱, jet_val(p.庫存數量) AS 庫存數量, "
    "k.進貨單號, k.日期, jet_val(k.數量) AS 數量, k.倉別, k.時間, k.單別 "
    "FROM 進貨加庫存記錄 k LEFT JOIN 紙品資料 p ON p.紙品代號 = k.紙品代號) v";
const char* const kBareSalesLog =
    "(SELECT k.紙品代號, p.紙品名稱, jet_val(p.庫存數量) AS 庫存數量, k.銷貨單號 AS 出庫單號, k.日期 AS 出庫日期, "
    "jet_val(k.數量) AS 數量, k.倉別, k.時間, k.單別 "
    "FROM 銷貨扣庫存記錄 k LEFT JOIN 紙品資料 p ON p.紙品代號 = k.紙品代號) v";

const StockLedgerKind kStockLedgerKinds[] = {
    {"調整入", "盤點記錄表_入庫", "", "入庫單號", "入庫日期", false, "數量", "倉別", "", ""},
    {"調整出", "盤點記錄表_出庫", "", "出庫單號", "出庫日期", true, "數量", "倉別", "", ""},
    {"撥出", "盤點記錄表_撥出", "", "單號", "日期", true, "令數", "撥出倉別", "", ""},
    {"撥入", "盤點記錄表_撥入", "", "單號", "日期", false, "令數", "撥入倉別", "", ""},
    {"借入", "盤點記錄表_借入借出", "借入借出 = '借入' AND 借還 = '借'", "單號", "日期", false, "令數", "倉別", "同業名稱", ""},
    {"借入還", "盤點記錄表_借入借出", "借入借出 = '借入' AND 借還 = '還'", "單號", "日期", true, "令數", "倉別", "同業名稱", ""},
    {"借出", "盤點記錄表_借入借出", "借入借出 = '借出' AND 借還 = '借'", "單號", "日期", true, "令數", "倉別", "同業名稱", ""},
    {"借出還", "盤點記錄表_借入借出", "借入借出 = '借出' AND 借還 = '還'", "單號", "日期", false, "令數", "倉別", "同業名稱", ""},
    {"進貨", "盤點記錄表_進貨", "單別 = '進貨'", "進貨單號", "日期", false, "數量", "倉別", "廠商簡稱", kBarePurchaseLog},
    {"進貨退", "盤點記錄表_進貨", "單別 = '退貨'", "進貨單號", "日期", true, "數量", "倉別", "廠商簡稱", kBarePurchaseLog},
    {"寄存", "盤點記錄表_進貨", "單別 = '寄存'", "進貨單號", "日期", false, "數量", "倉別", "廠商簡稱", kBarePurchaseLog},
    {"銷貨", "盤點記錄表_銷貨", "單別 = '銷貨'", "出庫單號", "出庫日期", true, "數量", "倉別", "客戶簡稱", kBareSalesLog},
    {"銷退", "盤點記錄表_銷貨", "單別 = '銷退'", "出庫單號", "出庫日期", false, "數量", "倉別", "客戶簡稱", kBareSalesLog},
};

// The views' rows for one product's ledger, without the product's columns (its name and stock are
// the same on every row: bound once instead of looked up for each), with the counterparty (`rows`)
// or without it (`bare`, "" for `rows`). 紙品名稱 is the line's own name, which stands in for a
// product not on file (none on a sales log, as in its view).
struct StockLedgerSource {
    const char* view;
    const char* rows;
    const char* bare;
};

const StockLedgerSource kStockLedgerSources[] = {
    {"盤點記錄表_入庫",
     "(SELECT d.紙品代號, d.紙品名稱, h.入庫單號, h.入庫日期, COALESCE(d.數量, 0) AS 數量, h.倉別, d.時間 "
     "FROM 入庫明細 d JOIN 入庫資料 h ON h.入庫單號 = d.入庫單號) v",
     ""},
    {"盤點記錄表_出庫",
     "(SELECT d.紙品代號, d.紙品名稱, h.出庫單號, h.出庫日期, COALESCE(d.數量, 0) AS 數量, h.倉別, d.時間 "
     "FROM 出庫明細 d JOIN 出庫資料 h ON h.出庫單號 = d.出庫單號) v",
     ""},
    {"盤點記錄表_撥出",
     "(SELECT d.紙品代號, d.紙品名稱, h.單號, h.日期, COALESCE(d.令數, 0) AS 令數, d.撥出倉別, d.時間 "
     "FROM 紙品撥入撥出明細 d JOIN 紙品撥入撥出資料 h ON h.單號 = d.單號) v",
     ""},
    {"盤點記錄表_撥入",
     "(SELECT d.紙品代號, d.紙品名稱, h.單號, h.日期, COALESCE(d.令數, 0) AS 令數, d.撥入倉別, d.時間 "
     "FROM 紙品撥入撥出明細 d JOIN 紙品撥入撥出資料 h ON h.單號 = d.單號) v",
     ""},
    {"盤點記錄表_借入借出",
     "(SELECT d.紙品代號, d.紙品名稱, h.單號, h.日期, COALESCE(d.令數, 0) AS 令數, d.倉別, d.時間, h.借入借出, h.借還, d.同業名稱 "
     "FROM 紙品借入借出明細 d JOIN 紙品借入借出資料 h ON h.單號 = d.單號 AND h.借入借出 = d.借入借出 AND h.借還 = d.借還) v",
     ""},
    {"盤點記錄表_進貨",
     "(SELECT k.紙品代號, k.紙品名稱, k.進貨單號, k.日期, jet_val(k.數量) AS 數量, k.倉別, k.時間, k.單別, h.廠商簡稱 "
     "FROM 進貨加庫存記錄 k LEFT JOIN 進貨資料 h ON h.進貨單號 = k.進貨單號) v",
     "(SELECT k.紙品代號, k.紙品名稱, k.進貨單號, k.日期, jet_val(k.數量) AS 數量, k.倉別, k.時間, k.單別 FROM 進貨加庫存記錄 k) v"},
    {"盤點記錄表_銷貨",
     "(SELECT k.紙品代號, CAST(NULL AS TEXT) AS 紙品名稱, k.銷貨單號 AS 出庫單號, k.日期 AS 出庫日期, jet_val(k.數量) AS 數量, k.倉別, "
     "k.時間, k.單別, c.客戶簡稱 FROM 銷貨扣庫存記錄 k LEFT JOIN 銷貨資料 h ON h.銷貨單號 = k.銷貨單號 "
     "LEFT JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號) v",
     "(SELECT k.紙品代號, CAST(NULL AS TEXT) AS 紙品名稱, k.銷貨單號 AS 出庫單號, k.日期 AS 出庫日期, jet_val(k.數量) AS 數量, k.倉別, "
     "k.時間, k.單別 FROM 銷貨扣庫存記錄 k) v"},
};

QString ledgerText(const char* s) { return QString::fromUtf8(s); }

// A ledger kind's signed quantity.
QString ledgerQuantity(const StockLedgerKind& k)
{
    const QString quantity = QStringLiteral("COALESCE(%1, 0)").arg(ledgerText(k.quantity));
    return k.out ? QStringLiteral("0 - ") + quantity : quantity;
}

// A ledger kind's rows, without their counterparty when it is not asked for.
QString ledgerSource(const StockLedgerKind& k, bool counterparties)
{
    return ledgerText(counterparties || !*k.bare ? k.view : k.bare);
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
QString ofMarked(db::Engine e, const QString& select, const QString& from, const QString& where, const QString& tail = {},
                 const QString& marks = QStringLiteral("紙品庫存待核"))
{
    if (e == db::Engine::Postgres)
        return QStringLiteral("SELECT s.* FROM %5 m CROSS JOIN LATERAL (SELECT %1 FROM %2 WHERE %3%4 OFFSET 0) s")
            .arg(select, from, where, tail, marks);
    return QStringLiteral("SELECT %1 FROM %5 m CROSS JOIN %2 WHERE %3%4").arg(select, from, where, tail, marks);
}

// The same count over every sale on the embedded engine: the lines' keys less the deduction rows'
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

// The ledger rows of every product, every kind in one statement (one plan, one round trip): the
// kinds follow one another in their order, as they would inserted one by one.
db::Command rebuildLedgerCommand(const StockRebuild& what)
{
    db::Command cmd{QStringLiteral("INSERT INTO 盤點記錄表 (紙品代號, 紙品名稱, 庫存, 單號, 單別, 日期, 數量, 倉別, 時間, 客戶簡稱, 工作站) "), {}};
    const QString session = WorkSessionKey();
    bool first = true;
    for (const StockLedgerKind& k : kStockLedgerKinds) {
        if (!first) cmd.sql += QStringLiteral(" UNION ALL ");
        first = false;
        cmd.sql += QStringLiteral("SELECT 紙品代號, 紙品名稱, %1, %2, ?, %3, %4, %5, 時間, %6, ? FROM %7 WHERE 紙品代號 IS NOT NULL")
                       .arg(rebuildRound3(QStringLiteral("COALESCE(庫存數量, 0)")), ledgerText(k.number), ledgerText(k.date),
                            ledgerQuantity(k), ledgerText(k.warehouse),
                            what.counterparties && *k.counterparty ? ledgerText(k.counterparty) : QStringLiteral("NULL"),
                            ledgerSource(k, what.counterparties));
        cmd.params.push_back(ledgerText(k.kind));
        cmd.params.push_back(session);
        if (*k.condition) cmd.sql += QStringLiteral(" AND ") + ledgerText(k.condition);
        if (!what.endDate.isEmpty()) {
            cmd.sql += QStringLiteral(" AND COALESCE(%1, '') <= ?").arg(ledgerText(k.date));
            cmd.params.push_back(what.endDate);
        }
    }
    return cmd;
}

// The product's name and stock as stated by its master record (both null when it is not on file).
struct LedgerProduct {
    QVariant name, stock;
};

// The same ledger rows of one product as rebuildLedgerCommand gives, with the product's name and
// stock (after its recount) bound rather than joined to every row, and each document table read once
// for the kinds that share its view (their kind and sign told apart on each row).
db::Command rebuildProductLedger(db::Engine e, const StockRebuild& what, const QString& product, const LedgerProduct& p)
{
    db::Command cmd{QStringLiteral("INSERT INTO 盤點記錄表 (紙品代號, 紙品名稱, 庫存, 單號, 單別, 日期, 數量, 倉別, 時間, 客戶簡稱, 工作站) "), {}};
    const QString session = WorkSessionKey();
    // The server types the bound stock as the product's column; an untyped null would name no jet_val.
    const QString stock = rebuildRound3(e == db::Engine::Postgres ? QStringLiteral("COALESCE(jet_val(CAST(? AS DOUBLE PRECISION)), 0)")
                                                                   : QStringLiteral("COALESCE(jet_val(?), 0)"));
    QStringList parts;
    for (const StockLedgerSource& s : kStockLedgerSources) {
        std::vector<const StockLedgerKind*> kinds;
        for (const StockLedgerKind& k : kStockLedgerKinds)
            if (std::strcmp(k.view, s.view) == 0) kinds.push_back(&k);
        const StockLedgerKind& k = *kinds.front();
        db::Params params{p.name, p.stock};
        QString kind = QStringLiteral("?"), quantity = ledgerQuantity(k), only;
        if (kinds.size() == 1) {
            params.push_back(ledgerText(k.kind));
            only = ledgerText(k.condition);
        } else {
            QStringList conditions;
            kind = quantity = QStringLiteral("CASE");
            for (const StockLedgerKind* one : kinds) {
                const QString c = QStringLiteral("(%1)").arg(ledgerText(one->condition));
                conditions << c;
                kind += QStringLiteral(" WHEN %1 THEN ?").arg(c);
                quantity += QStringLiteral(" WHEN %1 THEN %2").arg(c, ledgerQuantity(*one));
                params.push_back(ledgerText(one->kind));
            }
            kind += QStringLiteral(" END");
            quantity += QStringLiteral(" END");
            only = conditions.join(QStringLiteral(" OR "));
        }
        params.push_back(session);
        params.push_back(product);
        QString part = QStringLiteral("SELECT 紙品代號, COALESCE(?, 紙品名稱), %1, %2, %3, %4, %5, %6, 時間, %7, ? FROM %8 WHERE 紙品代號 = ?")
                           .arg(stock, ledgerText(k.number), kind, ledgerText(k.date), quantity, ledgerText(k.warehouse),
                                what.counterparties && *k.counterparty ? ledgerText(k.counterparty) : QStringLiteral("NULL"),
                                ledgerText(what.counterparties || !*s.bare ? s.rows : s.bare));
        if (!only.isEmpty()) part += QStringLiteral(" AND (%1)").arg(only);
        if (!what.endDate.isEmpty()) {
            part += QStringLiteral(" AND COALESCE(%1, '') <= ?").arg(ledgerText(k.date));
            params.push_back(what.endDate);
        }
        parts << part;
        cmd.params.insert(cmd.params.end(), params.begin(), params.end());
    }
    cmd.sql += parts.join(QStringLiteral(" UNION ALL "));
    return cmd;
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

const RebuildTableSums kRebuildTableSums[] = {
    {"d.紙品代號", "h.倉別", "COALESCE(d.數量, 0)", "入庫明細 d JOIN 入庫資料 h ON h.入庫單號 = d.入庫單號", "", nullptr},
    {"d.紙品代號", "h.倉別", "0 - COALESCE(d.數量, 0)", "出庫明細 d JOIN 出庫資料 h ON h.出庫單號 = d.出庫單號", "", nullptr},
    {"d.紙品代號", "d.倉別",
     "CASE WHEN (h.借入借出 = '借入' AND h.借還 = '借') OR (h.借入借出 = '借出' AND h.借還 = '還') THEN COALESCE(d.令數, 0) "
     "ELSE 0 - COALESCE(d.令數, 0) END",
     "紙品借入借出明細 d JOIN 紙品借入借出資料 h ON h.單號 = d.單號 AND h.借入借出 = d.借入借出 AND h.借還 = d.借還",
     " AND h.借入借出 IN ('借入', '借出') AND h.借還 IN ('借', '還')", nullptr},
    {"d.紙品代號", "d.倉別", "CASE WHEN d.單別 = '退貨' THEN 0 - jet_val(d.數量) ELSE jet_val(d.數量) END", "進貨加庫存記錄 d",
     " AND d.單別 IN ('進貨', '退貨', '寄存')", nullptr},
    {"d.紙品代號", "d.倉別", "CASE WHEN d.單別 = '銷退' THEN jet_val(d.數量) ELSE 0 - jet_val(d.數量) END", "銷貨扣庫存記錄 d",
     " AND d.單別 IN ('銷貨', '銷退')", nullptr},
    // A transfer's line leaves one warehouse and enters the other: both from one read (kept last).
    {"d.紙品代號", "d.撥出倉別", "COALESCE(d.令數, 0)", "紙品撥入撥出明細 d JOIN 紙品撥入撥出資料 h ON h.單號 = d.單號", "", "d.撥入倉別"},
};
constexpr size_t kRebuildTables = std::size(kRebuildTableSums) - 1;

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

// The same sums on the server as one stream in product and warehouse order: each table grouped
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
    const QString fresh = rebuildRound3(QStringLiteral("SUM(q)"));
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
                   .arg(rebuildRound3(QStringLiteral("SUM(q)")), rebuildServerParts(false)));
    } else {
        c.execAll(writes);
    }
    // Totals from the balances now stored, only for the products whose stored total differs (found
    // by one plain grouped read). A product that no movement names keeps its stored total.
    const db::Rows totals = c.query(QStringLiteral(
        "SELECT p.紙品代號, t.t FROM (SELECT 紙品代號, %1 AS t FROM 紙品倉別 GROUP BY 紙品代號) t "
        "JOIN 紙品資料 p ON p.紙品代號 = t.紙品代號 WHERE p.庫存數量 IS NULL OR p.庫存數量 <> t.t")
                                        .arg(rebuildRound3(QStringLiteral("SUM(庫存數量)"))));
    writes.clear();
    for (const db::Row& r : totals)
        writes.push_back({QStringLiteral("UPDATE 紙品資料 SET 庫存數量 = ? WHERE 紙品代號 = ?"), {r[1], r[0]}});
    c.execAll(writes);
}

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
auto rebuildCursorRows(db::Cursor& cur)
{
    return [&cur]() -> const db::Row* { return cur.next() ? &cur.row() : nullptr; };
}
auto rebuildListRows(const db::Rows& rows)
{
    return [&rows, i = size_t(0)]() mutable -> const db::Row* { return i < rows.size() ? &rows[i++] : nullptr; };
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

// What a write of the recount concerns: the product's code is the first value of a removal or an
// insert, the second of an update.
QString rebuildWritten(const db::Command& w) { return (w.sql.startsWith(QLatin1String("UPDATE")) ? w.params[1] : w.params[0]).toString(); }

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

QStringList rebuildMarks(db::Connection& c, const QString& sql)
{
    QStringList out;
    for (const db::Row& r : c.query(sql)) out << r.text(0);
    return out;
}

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
    std::vector<db::Command> done = db::commandsIn(QStringLiteral("DELETE FROM 紙品庫存待核 WHERE 紙品代號 IN (%1)"), products);
    for (db::Command& d : db::commandsIn(QStringLiteral("DELETE FROM 銷貨扣庫存待核 WHERE 銷貨單號 IN (%1)"), sales)) done.push_back(std::move(d));
    c.execAll(done);
}

// Beyond this many marked products (or sales) the recount sums every movement instead: reading
// each one's movements through its indexes then costs more than reading them all in order.
constexpr qint64 kMarkedRecountLimit = 20000;

// ---- beside the saves --------------------------------------------------------------------------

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

// Products marked but not on file (a code left in the movements) have no row to lock: recounted
// with every other writer waiting, their marks gone with them.
void rebuildUnlocked(db::Connection& c, const QStringList& products, bool everyMark)
{
    if (products.isEmpty() && !everyMark) return;
    db::Transaction tx(c);
    rebuildListed(c, StockRebuild{}, products);
    std::vector<db::Command> done = db::commandsIn(QStringLiteral("DELETE FROM 紙品庫存待核 WHERE 紙品代號 IN (%1)"), products);
    if (everyMark) done.push_back({QStringLiteral("DELETE FROM 紙品庫存全部待核"), {}});
    c.execAll(done);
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
        const QStringList locked = db::lockRowsNow(c, QStringLiteral("紙品資料"), QStringLiteral("紙品代號"), batch);
        const QSet<QString> held(locked.begin(), locked.end());
        for (const QString& p : batch)
            if (!held.contains(p)) unlocked << p;
        if (!locked.isEmpty()) rebuildRecountMarkedSums(c, &held, std::pair{batch.front(), batch.back()});
        std::vector<db::Command> done = db::commandsIn(QStringLiteral("DELETE FROM 紙品庫存待核 WHERE 紙品代號 IN (%1)"), locked);
        if (from + kMarkedBatch >= products.size())
            for (db::Command& d : db::commandsIn(QStringLiteral("DELETE FROM 銷貨扣庫存待核 WHERE 銷貨單號 IN (%1)"), sales)) done.push_back(std::move(d));
        c.execAll(done);
        tx.commit();
    }
    rebuildUnlocked(c, unlocked, false);
}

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

// Reads for a long job on connections of their own, in threads of their own (at most `most`, each
// opens and closes its own; on `c`, one after another, where no other connection can be opened): once every reader's
// connection is open `opened` runs here (opening one can take a while: nothing is held meanwhile),
// then each reader calls `start` on its connection and `ready` runs here once every one has; then `tasks` are taken in
// order by the free readers, their results handed to `use` on this thread in the tasks' order, and
// each reader calls `end`. A failure is thrown here once the tasks before it are used; the readers
// then stop.
template <class Result>
void readBeside(db::Connection& c, size_t tasks, size_t most, const std::function<void()>& opened, const std::function<void(db::Connection&)>& start,
                const std::function<void()>& ready,
                const std::function<Result(db::Connection&, size_t)>& read, const std::function<void(size_t, Result&)>& use,
                const std::function<void(db::Connection&)>& end)
{
    const size_t readers = std::min(tasks, most);
    if (!db::canOpenAnother(c) || tasks < 2) {
        opened();
        ready();
        for (size_t i = 0; i < tasks; ++i) {
            Result r = read(c, i);
            use(i, r);
        }
        return;
    }
    std::mutex m;
    std::condition_variable changed;
    std::vector<std::optional<Result>> results(tasks);
    std::vector<std::exception_ptr> failures(tasks);
    std::exception_ptr startFailure;
    size_t next = 0, open = 0, started = 0;
    bool stop = false, go = false;
    std::vector<std::thread> threads;
    for (size_t t = 0; t < readers; ++t)
        threads.emplace_back([&] {
            std::unique_ptr<db::Connection> own;
            const auto failed = [&] {
                std::lock_guard<std::mutex> g(m);
                if (!startFailure) startFailure = std::current_exception();
                stop = true;
            };
            try {
                own = db::openAnother(c);
            } catch (...) {
                failed();
            }
            {
                std::unique_lock<std::mutex> g(m);
                ++open;
                changed.notify_all();
                changed.wait(g, [&] { return go || stop; });
            }
            try {
                if (own && !stop) start(*own);
            } catch (...) {
                failed();
            }
            {
                std::lock_guard<std::mutex> g(m);
                ++started;
                changed.notify_all();
            }
            for (;;) {
                size_t i;
                {
                    std::lock_guard<std::mutex> g(m);
                    if (stop || next == tasks) break;
                    i = next++;
                }
                std::optional<Result> got;
                std::exception_ptr failed;
                try {
                    got = read(*own, i);
                } catch (...) {
                    failed = std::current_exception();
                }
                std::lock_guard<std::mutex> g(m);
                results[i] = std::move(got);
                failures[i] = failed;
                if (failed) stop = true;
                changed.notify_all();
            }
            try {
                if (own) end(*own);
            } catch (...) {
            }
            own.reset();
        });
    std::exception_ptr failure;
    {
        std::unique_lock<std::mutex> g(m);
        changed.wait(g, [&] { return open == readers; });
        failure = startFailure;
    }
    if (!failure) {
        try {
            opened();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    {
        std::unique_lock<std::mutex> g(m);
        if (failure) stop = true;
        go = true;
        changed.notify_all();
        changed.wait(g, [&] { return started == readers; });
        if (!failure) failure = startFailure;
    }
    if (!failure) {
        try {
            ready();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    for (size_t i = 0; i < tasks && !failure; ++i) {
        std::optional<Result> got;
        {
            std::unique_lock<std::mutex> g(m);
            changed.wait(g, [&] { return results[i] || failures[i] || (stop && i >= next); });
            if (failures[i]) failure = failures[i];
            else if (!results[i]) break;
            else got = std::move(results[i]);
            results[i].reset();
        }
        if (failure) break;
        try {
            use(i, *got);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    {
        std::lock_guard<std::mutex> g(m);
        stop = true;
    }
    for (std::thread& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);
}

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
    QStringList batch, unlocked;
    for (auto it = byProduct.begin(); it != byProduct.end(); ++it) {
        batch << it->first;
        if (batch.size() < kRecountBatch && std::next(it) != byProduct.end()) continue;
        db::Transaction tx(c, db::Writes::Declared);
        const QStringList locked = db::lockRowsNow(c, QStringLiteral("紙品資料"), QStringLiteral("紙品代號"), batch);
        const QSet<QString> held(locked.begin(), locked.end());
        QSet<QString> moved;
        for (const db::Row& m : db::queryInAtOnce(c, QStringLiteral("SELECT 紙品代號 FROM 紙品庫存待核 WHERE 紙品代號 IN (%1)"), locked))
            moved.insert(m.text(0));
        std::vector<db::Command> now;
        QStringList since;
        for (const QString& p : batch) {
            if (!held.contains(p)) unlocked << p;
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
        // afresh (from its movements, under its lock).
        if (!since.isEmpty()) {
            QStringList afresh;
            for (const db::Row& r : db::queryInAtOnce(c, QStringLiteral("SELECT DISTINCT 紙品代號 FROM 紙品倉別 WHERE 紙品代號 IN (%1) "
                                                                        "AND (庫存數量 = 0 OR 庫存數量 IS NULL)"),
                                                      since))
                afresh << r.text(0);
            rebuildListed(c, StockRebuild{}, afresh);
        }
        // Each of them now stands as its movements give it (the writes marked theirs again).
        c.execAll(db::commandsInAtOnce(c.engine(), QStringLiteral("DELETE FROM 紙品庫存待核 WHERE 紙品代號 IN (%1)"), locked));
        tx.commit();
        batch.clear();
    }
    rebuildUnlocked(c, unlocked, true);
}


} // namespace

QStringList StockMovementKinds()
{
    QStringList out;
    for (const StockLedgerKind& k : kStockLedgerKinds) out << ledgerText(k.kind);
    return out;
}

void RebuildStockFromMovements(db::Connection& c, const StockRebuild& what)
{
    if (what.products) {
        // Beside the saves: the products locked, in code order, before anything is read.
        db::Transaction tx(c, db::Writes::Declared);
        LockStock(c, *what.products);
        if (what.ledger) ClearWorkTable(c, QStringLiteral("盤點記錄表"));
        rebuildListed(c, what, *what.products);
        tx.commit();
        return;
    }
    const auto whole = [&](db::Connection& on) {
        const db::Row marks = on.query(QStringLiteral("SELECT (SELECT COUNT(*) FROM 紙品庫存全部待核), (SELECT COUNT(*) FROM 紙品庫存待核), "
                                                      "(SELECT COUNT(*) FROM 銷貨扣庫存待核)"))
                                  .front();
        return what.everyMovement || marks.number(0) != 0 || qint64(marks.number(1)) > kMarkedRecountLimit ||
               qint64(marks.number(2)) > kMarkedRecountLimit;
    };
    if (c.inTransaction()) {
        // Inside the caller's transaction (a repair, a clearing): all at once, as the caller asked.
        db::Transaction tx(c);
        if (what.ledger) ClearWorkTable(c, QStringLiteral("盤點記錄表"));
        if (whole(c)) rebuildRecountAllAtOnce(c);
        else rebuildRecountMarked(c);
        if (what.ledger) {
            const db::Command ledger = rebuildLedgerCommand(what);
            c.exec(ledger.sql, ledger.params);
        }
        tx.commit();
        return;
    }
    {
        // One recount of every product at a time: each reads the marks of what moved while it works.
        db::JobLock one(c, QStringLiteral("庫存重算"));
        if (whole(c)) rebuildRecountAllBeside(c);
        else rebuildRecountMarkedBeside(c);
    }
    if (what.ledger) {
        db::Transaction tx(c, db::Writes::WorkTables);
        ClearWorkTable(c, QStringLiteral("盤點記錄表"));
        const db::Command ledger = rebuildLedgerCommand(what);
        c.exec(ledger.sql, ledger.params);
        tx.commit();
    }
}

void SetWholeRecountAfterReads(std::function<void()> hook) { wholeRecountAfterReads() = std::move(hook); }

void MarkStockForWholeRecount(db::Connection& c) { c.exec(db::MarkEveryProductSql()); }

void RecountProductStock(db::Connection& c, const QString& product, bool ledger)
{
    StockRebuild what;
    what.products = QStringList{product.trimmed()};
    what.ledger = ledger;
    RebuildStockFromMovements(c, what);
}
