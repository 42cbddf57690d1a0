// The movement ledger of the stock recount (master/StockRecountLedger.h).
#include "master/StockRecountLedger.h"
#include "common/core/WorkTable.h"
#include "db/Database.h"
#include "master/StockRebuild.h"
#include "master/StockRecount.h"
#include <cstring>
#include <vector>

namespace stock_recount {

namespace {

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
     "(SELECT d.紙品代號, d.紙品名稱, h.單號, h.日期, " ZELVORA_PEER_LINE_STOCK_SQL " AS 令數, d.倉別, d.時間, h.借入借出, h.借還, d.同業名稱 "
     "FROM 紙品借入借出明細 d JOIN 紙品借入借出資料 h ON h.單號 = d.單號 AND h.借入借出 = d.借入借出 AND h.借還 = d.借還 "
     "LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號) v",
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

} // namespace

// The ledger rows of every product, every kind in one statement (one plan, one round trip): the
// kinds follow one another in their order, as they would inserted one by one.
db::Command rebuildLedgerCommand(db::Engine e, const StockRebuild& what)
{
    db::Command cmd{QStringLiteral("INSERT INTO 盤點記錄表 (紙品代號, 紙品名稱, 庫存, 單號, 單別, 日期, 數量, 倉別, 時間, 客戶簡稱, 工作站) "), {}};
    const QString session = WorkSessionKey();
    bool first = true;
    for (const StockLedgerKind& k : kStockLedgerKinds) {
        if (!first) cmd.sql += QStringLiteral(" UNION ALL ");
        first = false;
        cmd.sql += QStringLiteral("SELECT 紙品代號, 紙品名稱, %1, %2, ?, %3, %4, %5, 時間, %6, ? FROM %7 WHERE 紙品代號 IS NOT NULL")
                       .arg(rebuildRound3(e, QStringLiteral("COALESCE(庫存數量, 0)")), ledgerText(k.number), ledgerText(k.date),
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

// The same ledger rows of one product as rebuildLedgerCommand gives, with the product's name and
// stock (after its recount) bound rather than joined to every row, and each document table read once
// for the kinds that share its view (their kind and sign told apart on each row).
db::Command rebuildProductLedger(db::Engine e, const StockRebuild& what, const QString& product, const LedgerProduct& p)
{
    db::Command cmd{QStringLiteral("INSERT INTO 盤點記錄表 (紙品代號, 紙品名稱, 庫存, 單號, 單別, 日期, 數量, 倉別, 時間, 客戶簡稱, 工作站) "), {}};
    const QString session = WorkSessionKey();
    // The server types the bound stock as the product's column; an untyped null would name no jet_val.
    const QString stock = rebuildRound3(e, e == db::Engine::Postgres ? QStringLiteral("COALESCE(jet_val(CAST(? AS DOUBLE PRECISION)), 0)")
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

} // namespace stock_recount

QStringList StockMovementKinds()
{
    QStringList out;
    for (const stock_recount::StockLedgerKind& k : stock_recount::kStockLedgerKinds) out << stock_recount::ledgerText(k.kind);
    return out;
}
