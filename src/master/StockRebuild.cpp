#include "master/StockRebuild.h"
#include "common/core/WorkTable.h"
#include "db/Database.h"
#include <QSet>
#include <QTime>

namespace {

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
};

const StockLedgerKind kStockLedgerKinds[] = {
    {"調整入", "盤點記錄表_入庫", "", "入庫單號", "入庫日期", false, "數量", "倉別", ""},
    {"調整出", "盤點記錄表_出庫", "", "出庫單號", "出庫日期", true, "數量", "倉別", ""},
    {"撥出", "盤點記錄表_撥出", "", "單號", "日期", true, "令數", "撥出倉別", ""},
    {"撥入", "盤點記錄表_撥入", "", "單號", "日期", false, "令數", "撥入倉別", ""},
    {"借入", "盤點記錄表_借入借出", "借入借出 = '借入' AND 借還 = '借'", "單號", "日期", false, "令數", "倉別", "同業名稱"},
    {"借入還", "盤點記錄表_借入借出", "借入借出 = '借入' AND 借還 = '還'", "單號", "日期", true, "令數", "倉別", "同業名稱"},
    {"借出", "盤點記錄表_借入借出", "借入借出 = '借出' AND 借還 = '借'", "單號", "日期", true, "令數", "倉別", "同業名稱"},
    {"借出還", "盤點記錄表_借入借出", "借入借出 = '借出' AND 借還 = '還'", "單號", "日期", false, "令數", "倉別", "同業名稱"},
    {"進貨", "盤點記錄表_進貨", "單別 = '進貨'", "進貨單號", "日期", false, "數量", "倉別", "廠商簡稱"},
    {"進貨退", "盤點記錄表_進貨", "單別 = '退貨'", "進貨單號", "日期", true, "數量", "倉別", "廠商簡稱"},
    {"銷貨", "盤點記錄表_銷貨", "單別 = '銷貨'", "出庫單號", "出庫日期", true, "數量", "倉別", "客戶簡稱"},
    {"銷退", "盤點記錄表_銷貨", "單別 = '銷退'", "出庫單號", "出庫日期", false, "數量", "倉別", "客戶簡稱"},
};

QString ledgerText(const char* s) { return QString::fromUtf8(s); }

// Sales lines (of one product, or all) without a deduction row get one for the whole line.
void rebuildRepairSalesDeductions(db::Connection& c, const QString* product)
{
    const QString lacking = QStringLiteral(
        "FROM 銷貨明細 d JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號 "
        "WHERE NOT EXISTS (SELECT 1 FROM 銷貨扣庫存記錄 k WHERE k.銷貨單號 = d.銷貨單號 AND k.銷貨序 = d.序)");
    // Over every sale the lines are looked for by a plain read first (the server reads them in
    // parallel, which an INSERT ... SELECT does not); there is usually none.
    if (!product && db::jetVal(c.scalar(QStringLiteral("SELECT COUNT(*) ") + lacking)) == 0) return;
    QString sql = QStringLiteral(
        "INSERT INTO 銷貨扣庫存記錄 (日期, 紙品代號, 單位, 倉別, 時間, 銷貨序, 單別, 序, 銷貨單號, 令, 張, 數量) "
        "SELECT TRIM(h.銷貨日期), TRIM(d.紙品代號1), TRIM(d.單位), TRIM(h.倉別), ?, d.序, TRIM(h.單別), d.序, "
        "TRIM(d.銷貨單號), d.令, d.張, d.令數 ") + lacking;
    db::Params params{QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))};
    if (product) {
        // The line's stock item is 紙品代號1; the product master's recount also takes the lines sold
        // under the product's own code.
        sql += QStringLiteral(" AND (d.紙品代號1 = ? OR d.紙品代號 = ?)");
        params.push_back(*product);
        params.push_back(*product);
    }
    c.exec(sql, params);
}

void rebuildFillLedger(db::Connection& c, const StockRebuild& what, const QString* product)
{
    for (const StockLedgerKind& k : kStockLedgerKinds) {
        const QString quantity = QStringLiteral("COALESCE(%1, 0)").arg(ledgerText(k.quantity));
        QString sql = QStringLiteral(
                          "INSERT INTO 盤點記錄表 (紙品代號, 紙品名稱, 庫存, 單號, 單別, 日期, 數量, 倉別, 時間, 客戶簡稱, 工作站) "
                          "SELECT 紙品代號, 紙品名稱, %1, %2, ?, %3, %4, %5, 時間, %6, ? FROM %7 WHERE 紙品代號 IS NOT NULL")
                          .arg(rebuildRound3(QStringLiteral("COALESCE(庫存數量, 0)")), ledgerText(k.number), ledgerText(k.date),
                               k.out ? QStringLiteral("0 - ") + quantity : quantity, ledgerText(k.warehouse),
                               what.counterparties && *k.counterparty ? ledgerText(k.counterparty) : QStringLiteral("NULL"),
                               ledgerText(k.view));
        db::Params params{ledgerText(k.kind), WorkSessionKey()};
        if (*k.condition) sql += QStringLiteral(" AND ") + ledgerText(k.condition);
        if (product) {
            sql += QStringLiteral(" AND 紙品代號 = ?");
            params.push_back(*product);
        }
        if (!what.endDate.isEmpty()) {
            sql += QStringLiteral(" AND COALESCE(%1, '') <= ?").arg(ledgerText(k.date));
            params.push_back(what.endDate);
        }
        c.exec(sql, params);
    }
}

const QString kRebuildBalanceSums = QStringLiteral(
    "SELECT 紙品代號, COALESCE(倉別, '') AS 倉別, %1 AS 數量 FROM 紙品異動數量 WHERE %2 "
    "GROUP BY 紙品代號, COALESCE(倉別, '')");

void rebuildRecountOne(db::Connection& c, const QString& product)
{
    c.exec(QStringLiteral("DELETE FROM 紙品倉別 WHERE 紙品代號 = ?"), {product});
    const qlonglong balances =
        c.exec(QStringLiteral("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) ") +
                   kRebuildBalanceSums.arg(rebuildRound3(QStringLiteral("SUM(數量)")), QStringLiteral("紙品代號 = ?")),
               {product});
    // A product that no movement names keeps its stored total.
    if (balances == 0) return;
    const double total =
        db::jetVal(c.scalar(QStringLiteral("SELECT %1 FROM 紙品倉別 WHERE 紙品代號 = ?")
                                .arg(rebuildRound3(QStringLiteral("COALESCE(SUM(庫存數量), 0)"))),
                            {product}));
    c.exec(QStringLiteral("UPDATE 紙品資料 SET 庫存數量 = ? WHERE 紙品代號 = ? AND (庫存數量 IS NULL OR 庫存數量 <> ?)"),
           {total, product, total});
}

// Every product's balance per warehouse, summed from the documents' own tables: the movements
// the saved query 紙品異動數量 lists, each kind summed per product and warehouse before the kinds
// are added up, so that the two stock logs are read in the order of their (紙品代號, 倉別, 單別,
// 數量) index and not sorted.
const QString kRebuildAllBalances = QStringLiteral(
    "SELECT 紙品代號, COALESCE(倉別, '') AS 倉別, %1 AS 數量 FROM (\n"
    "  SELECT d.紙品代號, h.倉別, SUM(COALESCE(d.數量, 0)) AS q FROM 入庫明細 d JOIN 入庫資料 h ON h.入庫單號 = d.入庫單號\n"
    "  WHERE d.紙品代號 IS NOT NULL GROUP BY d.紙品代號, h.倉別\n"
    "  UNION ALL SELECT d.紙品代號, h.倉別, SUM(0 - COALESCE(d.數量, 0)) FROM 出庫明細 d JOIN 出庫資料 h ON h.出庫單號 = d.出庫單號\n"
    "  WHERE d.紙品代號 IS NOT NULL GROUP BY d.紙品代號, h.倉別\n"
    "  UNION ALL SELECT d.紙品代號, d.撥出倉別, SUM(0 - COALESCE(d.令數, 0)) FROM 紙品撥入撥出明細 d JOIN 紙品撥入撥出資料 h ON h.單號 = d.單號\n"
    "  WHERE d.紙品代號 IS NOT NULL GROUP BY d.紙品代號, d.撥出倉別\n"
    "  UNION ALL SELECT d.紙品代號, d.撥入倉別, SUM(COALESCE(d.令數, 0)) FROM 紙品撥入撥出明細 d JOIN 紙品撥入撥出資料 h ON h.單號 = d.單號\n"
    "  WHERE d.紙品代號 IS NOT NULL GROUP BY d.紙品代號, d.撥入倉別\n"
    "  UNION ALL SELECT d.紙品代號, d.倉別, SUM(CASE WHEN (h.借入借出 = '借入' AND h.借還 = '借') OR (h.借入借出 = '借出' AND h.借還 = '還')\n"
    "                                          THEN COALESCE(d.令數, 0) ELSE 0 - COALESCE(d.令數, 0) END)\n"
    "  FROM 紙品借入借出明細 d JOIN 紙品借入借出資料 h ON h.單號 = d.單號 AND h.借入借出 = d.借入借出 AND h.借還 = d.借還\n"
    "  WHERE d.紙品代號 IS NOT NULL AND h.借入借出 IN ('借入', '借出') AND h.借還 IN ('借', '還') GROUP BY d.紙品代號, d.倉別\n"
    "  UNION ALL SELECT k.紙品代號, k.倉別, SUM(CASE WHEN k.單別 = '進貨' THEN jet_val(k.數量) ELSE 0 - jet_val(k.數量) END)\n"
    "  FROM 進貨加庫存記錄 k WHERE k.紙品代號 IS NOT NULL AND k.單別 IN ('進貨', '退貨') GROUP BY k.紙品代號, k.倉別\n"
    "  UNION ALL SELECT k.紙品代號, k.倉別, SUM(CASE WHEN k.單別 = '銷退' THEN jet_val(k.數量) ELSE 0 - jet_val(k.數量) END)\n"
    "  FROM 銷貨扣庫存記錄 k WHERE k.紙品代號 IS NOT NULL AND k.單別 IN ('銷貨', '銷退') GROUP BY k.紙品代號, k.倉別\n"
    ") m GROUP BY 紙品代號, COALESCE(倉別, '')");

void rebuildRecountAll(db::Connection& c)
{
    c.exec(QStringLiteral("DELETE FROM 紙品倉別"));
    c.exec(QStringLiteral("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) ") +
           kRebuildAllBalances.arg(rebuildRound3(QStringLiteral("SUM(q)"))));
    // Totals from the balances just written, only for the products whose stored total differs
    // (found in one grouped pass). A product that no movement names keeps its stored total.
    const QString sum = rebuildRound3(QStringLiteral("SUM(w.庫存數量)"));
    c.exec(QStringLiteral("UPDATE 紙品資料 SET 庫存數量 = COALESCE((SELECT %1 FROM 紙品倉別 w WHERE w.紙品代號 = 紙品資料.紙品代號), 0) "
                          "WHERE 紙品代號 IN (SELECT w.紙品代號 FROM 紙品倉別 w JOIN 紙品資料 p ON p.紙品代號 = w.紙品代號 "
                          "GROUP BY w.紙品代號, p.庫存數量 HAVING p.庫存數量 IS NULL OR p.庫存數量 <> COALESCE(%1, 0))")
               .arg(sum));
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
    db::Transaction tx(c);
    if (what.ledger) ClearWorkTable(c, QStringLiteral("盤點記錄表"));
    if (!what.products) {
        rebuildRepairSalesDeductions(c, nullptr);
        rebuildRecountAll(c);
        if (what.ledger) rebuildFillLedger(c, what, nullptr);
    } else {
        QSet<QString> done;
        for (const QString& code : *what.products) {
            const QString product = code.trimmed();
            if (product.isEmpty() || done.contains(product)) continue;
            done.insert(product);
            rebuildRepairSalesDeductions(c, &product);
            rebuildRecountOne(c, product);
            if (what.ledger) rebuildFillLedger(c, what, &product);
        }
    }
    tx.commit();
}

void RecountProductStock(db::Connection& c, const QString& product)
{
    StockRebuild what;
    what.products = QStringList{product.trimmed()};
    what.ledger = true;
    RebuildStockFromMovements(c, what);
}
