/*
 * Writes and reads the stock tables with plain SQL, apart from the posting code, so a test can set
 * up a state and check the result independently. Nothing here keeps a product's total in step with
 * its balances: addProduct starts it at 0 and setBalance leaves it alone.
 */
#pragma once
// Products, warehouses and stock for the tests of stock documents.
#include "db/Database.h"

namespace st {

inline void addProduct(db::Connection& c, const QString& code, const QString& name = {})
{
    c.exec(QStringLiteral("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 庫存數量) VALUES (?, ?, 0)"), {code, name});
}

inline void addWarehouse(db::Connection& c, const QString& code, const QString& name)
{
    // The name goes into 內容, the column TestDocument.cpp looks a warehouse up by.
    c.exec(QStringLiteral("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, '03-倉別', ?, '')"), {code, name});
}

inline void setBalance(db::Connection& c, const QString& product, const QString& warehouse, double balance)
{
    c.exec(QStringLiteral("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES (?, ?, ?)"), {warehouse, balance, product});
}

// The stored balance as text; "(none)" without a row.
inline QString balance(db::Connection& c, const QString& product, const QString& warehouse)
{
    const db::Rows r = c.query(QStringLiteral("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = ? AND 倉別 = ?"), {product, warehouse});
    return r.empty() ? QStringLiteral("(none)") : r[0].text(0);
}

inline double total(db::Connection& c, const QString& product)
{
    return c.scalar(QStringLiteral("SELECT 庫存數量 FROM 紙品資料 WHERE 紙品代號 = ?"), {product}).toDouble();
}

} // namespace st
