#include "master/StockPosting.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "db/Database.h"
#include <QDateTime>

namespace {

bool productExists(db::Connection& c, const QString& product)
{
    return !c.query(QStringLiteral("SELECT 紙品代號 FROM 紙品資料 WHERE 紙品代號 = ?"), {product}).empty();
}

// Moves the balance row of (product, warehouse) by `delta`; false when there is no row.
bool moveBalance(db::Connection& c, const QString& product, const QString& warehouse, double delta)
{
    const db::Rows rows =
        c.query(QStringLiteral("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = ? AND 倉別 = ?"), {product, warehouse});
    if (rows.empty()) return false;
    c.exec(QStringLiteral("UPDATE 紙品倉別 SET 庫存數量 = ? WHERE 紙品代號 = ? AND 倉別 = ?"),
           {RoundStock(rows.front().number(0) + delta), product, warehouse});
    return true;
}

// A quantity rounded to three decimals in SQL, on both engines.
QString round3(const QString& e)
{
    return QStringLiteral("CAST(ROUND(CAST(%1 AS NUMERIC), 3) AS DOUBLE PRECISION)").arg(e);
}

// One kind of movement in the ledger: the saved query, its extra condition, the columns that give
// the number, date, quantity and warehouse, the kind's name and its sign.
struct LedgerKind {
    const char* source;
    const char* condition;   // "" or "AND ..."
    const char* number;
    const char* date;
    const char* quantity;
    const char* warehouse;
    const char* kind;
    bool minus;
};

const LedgerKind kLedgerKinds[] = {
    {"盤點記錄表_入庫", "", "入庫單號", "入庫日期", "數量", "倉別", "調整入", false},
    {"盤點記錄表_出庫", "", "出庫單號", "出庫日期", "數量", "倉別", "調整出", true},
    {"盤點記錄表_撥出", "", "單號", "日期", "令數", "撥出倉別", "撥出", true},
    {"盤點記錄表_撥入", "", "單號", "日期", "令數", "撥入倉別", "撥入", false},
    {"盤點記錄表_借入借出", "AND 借入借出 = '借入' AND 借還 = '借'", "單號", "日期", "令數", "倉別", "借入", false},
    {"盤點記錄表_借入借出", "AND 借入借出 = '借入' AND 借還 = '還'", "單號", "日期", "令數", "倉別", "借入還", true},
    {"盤點記錄表_借入借出", "AND 借入借出 = '借出' AND 借還 = '借'", "單號", "日期", "令數", "倉別", "借出", true},
    {"盤點記錄表_借入借出", "AND 借入借出 = '借出' AND 借還 = '還'", "單號", "日期", "令數", "倉別", "借出還", false},
    {"盤點記錄表_進貨", "AND 單別 = '進貨'", "進貨單號", "日期", "數量", "倉別", "進貨", false},
    {"盤點記錄表_進貨", "AND 單別 = '退貨'", "進貨單號", "日期", "數量", "倉別", "進貨退", true},
    {"盤點記錄表_銷貨", "AND 單別 = '銷貨'", "出庫單號", "出庫日期", "數量", "倉別", "銷貨", true},
    {"盤點記錄表_銷貨", "AND 單別 = '銷退'", "出庫單號", "出庫日期", "數量", "倉別", "銷退", false},
};

// Sales lines of the product without a stock-deduction row get one: the whole line from the
// header's warehouse.
void addMissingDeductions(db::Connection& c, const QString& product)
{
    const db::Rows lines = c.query(QStringLiteral(
        "SELECT d.銷貨單號, d.序, d.紙品代號1, d.單位, d.令, d.張, d.令數, h.銷貨日期, h.倉別, h.單別 "
        "FROM 銷貨明細 d JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號 "
        "WHERE d.紙品代號 = ? AND NOT EXISTS (SELECT 1 FROM 銷貨扣庫存記錄 k "
        "WHERE k.銷貨單號 = d.銷貨單號 AND k.銷貨序 = d.序) ORDER BY d.銷貨單號, d.序"),
        {product});
    if (lines.empty()) return;
    const QString now = db::localNow().toString(QStringLiteral("HH:mm:ss"));
    for (const db::Row& l : lines) {
        c.exec(QStringLiteral("INSERT INTO 銷貨扣庫存記錄 (日期, 紙品代號, 單位, 倉別, 時間, 銷貨序, 單別, 序, 銷貨單號, 令, 張, 數量) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {l.text(7).trimmed(), l.text(2).trimmed(), l.text(3).trimmed(), l.text(8).trimmed(), now,
                qlonglong(l.number(1)), l.text(9).trimmed(), qlonglong(l.number(1)), l.text(0).trimmed(), l.number(4),
                l.number(5), l.number(6)});
    }
}

// This workstation's ledger holds the product's movements of every kind.
void rebuildLedger(db::Connection& c, const QString& product)
{
    ClearWorkTable(c, QStringLiteral("盤點記錄表"));
    const QString session = WorkSessionKey();
    for (const LedgerKind& k : kLedgerKinds) {
        const QString quantity = QString::fromUtf8(k.quantity);
        c.exec(QStringLiteral("INSERT INTO 盤點記錄表 (紙品代號, 紙品名稱, 庫存, 單號, 單別, 日期, 數量, 倉別, 時間, 工作站) "
                              "SELECT 紙品代號, 紙品名稱, %1, %2, '%3', %4, %5, %6, 時間, ? FROM %7 WHERE 紙品代號 = ? %8")
                   .arg(round3(QStringLiteral("COALESCE(庫存數量, 0)")), QString::fromUtf8(k.number),
                        QString::fromUtf8(k.kind), QString::fromUtf8(k.date),
                        k.minus ? QStringLiteral("0 - ") + quantity : quantity, QString::fromUtf8(k.warehouse),
                        QString::fromUtf8(k.source), QString::fromUtf8(k.condition)),
               {session, product});
    }
}

} // namespace

double RoundStock(double value)
{
    const double rounded = db::jetVal(db::jetFormat(value, QStringLiteral("0.000")));
    return rounded == 0.0 ? 0.0 : rounded;
}

double RetotalStock(db::Connection& c, const QString& product)
{
    const QString code = product.trimmed();
    double total = 0;
    for (const db::Row& r : c.query(QStringLiteral("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = ?"), {code}))
        total += r.number(0);
    // The sum as the balances give it, without the noise of binary fractions.
    total = NumberToText(total).toDouble();
    c.exec(QStringLiteral("UPDATE 紙品資料 SET 庫存數量 = ? WHERE 紙品代號 = ?"), {total, code});
    return total;
}

void PostStock(db::Connection& c, const QString& product, const QString& warehouse, double quantity)
{
    const QString code = product.trimmed(), place = warehouse.trimmed();
    if (code.isEmpty()) throw RuleViolation(QStringLiteral("明細的紙品代號不可為空白, 無法異動庫存!"));
    if (!productExists(c, code))
        throw RuleViolation(QStringLiteral("紙品資料中沒有紙品代號「%1」, 無法異動庫存!").arg(code));
    if (!moveBalance(c, code, place, quantity))
        c.exec(QStringLiteral("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES (?, ?, ?)"),
               {place, RoundStock(quantity), code});
    RetotalStock(c, code);
}

void ReverseStock(db::Connection& c, const QString& product, const QString& warehouse, double quantity)
{
    const QString code = product.trimmed();
    moveBalance(c, code, warehouse.trimmed(), -quantity);
    RetotalStock(c, code);
}

void RecountProductStock(db::Connection& c, const QString& product)
{
    const QString code = product.trimmed();
    db::Transaction tx(c);
    addMissingDeductions(c, code);
    rebuildLedger(c, code);
    c.exec(QStringLiteral("DELETE FROM 紙品倉別 WHERE 紙品代號 = ?"), {code});
    const db::Rows balances = c.query(
        QStringLiteral("SELECT COALESCE(倉別, ''), %1 FROM 紙品異動數量 WHERE 紙品代號 = ? GROUP BY COALESCE(倉別, '') "
                       "ORDER BY 1")
            .arg(round3(QStringLiteral("SUM(數量)"))),
        {code});
    double total = 0;
    for (const db::Row& b : balances) {
        c.exec(QStringLiteral("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES (?, ?, ?)"), {b.text(0), b.number(1), code});
        total += b.number(1);
    }
    if (!balances.empty()) {
        total = RoundStock(total);
        const db::Rows stored = c.query(QStringLiteral("SELECT 庫存數量 FROM 紙品資料 WHERE 紙品代號 = ?"), {code});
        if (!stored.empty() && (stored.front().isNull(0) || stored.front().number(0) != total))
            c.exec(QStringLiteral("UPDATE 紙品資料 SET 庫存數量 = ? WHERE 紙品代號 = ?"), {total, code});
    }
    tx.commit();
}
