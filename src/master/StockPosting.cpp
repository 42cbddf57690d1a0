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

