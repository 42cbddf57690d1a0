/*
 * Inserts single rows into the test database so that a test can state its data in a line each, and
 * counts rows afterwards. Values are bound as parameters, while table names, column names and
 * conditions become part of the SQL text. The add functions do not look for an existing row;
 * setCompany empties its table first.
 */
#pragma once
// Rows the pricing tests start from: products, parties, categories and price-list rows.
#include "DbFixture.h"
#include "TestText.h"
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace pt {

using Values = std::initializer_list<std::pair<const char*, QVariant>>;

// A product row with its code and the given columns.
inline void addProduct(db::Connection& c, const QString& code, Values values)
{
    // Columns and parameters grow together, code first, so the nth placeholder belongs to the nth
    // column. Columns not given are left out of the INSERT, which is how a test gets a product
    // with no unit at all.
    QStringList cols{S("紙品代號")};
    db::Params p{code};
    for (const auto& [col, v] : values) {
        cols << S(col);
        p.push_back(v);
    }
    c.exec(S("INSERT INTO 紙品資料 (%1) VALUES (%2)")
               .arg(cols.join(S(", ")), QStringList(cols.size(), S("?")).join(S(", "))),
           p);
}

inline void addCustomer(db::Connection& c, const QString& code, const QString& shortName, const QString& grade = {})
{
    c.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 等級) VALUES (?, ?, ?)"), {code, shortName, grade});
}

inline void addVendor(db::Connection& c, const QString& code, const QString& shortName)
{
    c.exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES (?, ?)"), {code, shortName});
}

inline void addCategory(db::Connection& c, const QString& code, const QString& name)
{
    c.exec(S("INSERT INTO 紙品類別資料 (代號, 類別) VALUES (?, ?)"), {code, name});
}

inline void addPhrase(db::Connection& c, const QString& code, const QString& category, const QString& content)
{
    c.exec(S("INSERT INTO 片語資料 (代號, 類別, 內容) VALUES (?, ?, ?)"), {code, category, content});
}

inline void addBrand(db::Connection& c, const QString& code, const QString& name)
{
    c.exec(S("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES (?, ?)"), {code, name});
}

inline void setCompany(db::Connection& c, const QString& name)
{
    c.exec(S("DELETE FROM 公司基本資料"));
    c.exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES (?)"), {name});
}

// A price-list row: table, party column value, product, prices in table order, date.
inline void addPrice(db::Connection& c, const char* table, const QString& party, const QString& product,
                     std::initializer_list<double> prices, const QString& date)
{
    const QString t = S(table);
    // Any table whose name does not start with 客戶 is taken as a vendor table.
    const QString partyCol = t.startsWith(S("客戶")) ? S("客戶代號") : S("廠商代號");
    QStringList cols;
    // The suffix decides the price columns; a name without one is the pound table. The caller must
    // pass as many prices as there are columns: three, three, one or two.
    if (t.endsWith(S("_令")))
        cols = {S("折扣前令價"), S("折扣"), S("折扣後令價")};
    else if (t.endsWith(S("_張")))
        cols = {S("折扣前張價"), S("折扣"), S("折扣後張價")};
    else if (t.endsWith(S("_其它")))
        cols = {S("單價")};
    else
        cols = {S("磅價"), S("令價")};
    db::Params p{party, product};
    for (double v : prices) p.emplace_back(v);
    p.emplace_back(date);
    // The repeated part gives one placeholder per price. For the pound table that makes five:
    // party, product, 磅價, 令價 and date.
    c.exec(S("INSERT INTO %1 (%2, 紙品代號, %3, 日期) VALUES (?, ?, %4?)")
               .arg(t, partyCol, cols.join(S(", ")), S("?, ").repeated(int(cols.size()))),
           p);
}

inline int countRows(db::Connection& c, const QString& table, const QString& where = {}, const db::Params& p = {})
{
    // An empty condition counts the whole table; otherwise p fills the placeholders in the
    // condition.
    return c.scalar(S("SELECT COUNT(*) FROM %1%2").arg(table, where.isEmpty() ? QString() : S(" WHERE ") + where), p)
        .toInt();
}

} // namespace pt
