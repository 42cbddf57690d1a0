#pragma once
// Products, their classification and the rows of other subsystems that name a product, for the
// product and category tests.
#include "DbFixture.h"
#include "TestText.h"
#include "common/core/Record.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "db/Table.h"
#include <utility>
#include <vector>

namespace pf {

using Values = std::vector<std::pair<QString, QVariant>>;

// A row of `table` with `values`; every other required column gets a value of its kind that no
// other row made here has.
inline void addRow(db::Connection& c, const QString& table, Values values)
{
    static int serial = 0;
    const db::Table& t = db::table(table);
    for (const db::Column& col : t.columns) {
        bool given = false;
        for (const auto& [name, v] : values) given = given || name == col.qname();
        if (given || !col.required) continue;
        ++serial;
        if (col.kind == db::Kind::Date) values.emplace_back(col.qname(), S("1130101"));
        else if (col.isText()) values.emplace_back(col.qname(), LeftBytes(QStringLiteral("R%1").arg(serial), col.bytes ? col.bytes : 20));
        else if (col.isNumber()) values.emplace_back(col.qname(), serial);
    }
    test::InsertRow(c, table, values);
}

inline void addCategory(db::Connection& c, const QString& code, const QString& name)
{
    c.exec(S("INSERT INTO 紙品類別資料 (代號, 類別) VALUES (?, ?)"), {code, name});
}

inline void addBrand(db::Connection& c, const QString& code, const QString& name)
{
    c.exec(S("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES (?, ?)"), {code, name});
}

inline void addCustomer(db::Connection& c, const QString& code)
{
    c.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES (?, ?)"), {code, code});
}

inline void addVendor(db::Connection& c, const QString& code)
{
    c.exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES (?, ?)"), {code, code});
}

inline void addPhrase(db::Connection& c, const QString& code, const QString& category, const QString& content)
{
    c.exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, ?, ?, '')"), {code, category, content});
}

// A product row as the product master stores one.
inline void addProduct(db::Connection& c, const QString& code, const QString& name, const QString& unit = S("令"),
                       const QString& categoryCode = S("01"), const QString& categoryName = S("銅版"))
{
    c.exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 類別代號, 類別, 廠牌, 規格單位, 庫存數量, 長, 寬, 基重, 令重) "
             "VALUES (?, ?, ?, ?, ?, 'A牌', '英吋', 0, 31, 43, 80, 75.84)"),
           {code, name, unit, categoryCode, categoryName});
}

// The record the product master's page gives for a new product.
inline Record productRecord(const QString& code, const QString& name, const QString& unit,
                            const QString& categoryCode = S("01"), const QString& categoryName = S("銅版"))
{
    Record r;
    for (const db::Column& col : db::table(S("紙品資料")).columns) {
        if (col.qname() == S("性質") || col.qname() == S("庫存上限")) continue;
        if (col.isNumber()) r.set(col.qname(), 0.0);
        else r.set(col.qname(), QString());
    }
    r.set(S("紙品代號"), code);
    r.set(S("紙品名稱"), name);
    r.set(S("計價單位"), unit);
    r.set(S("類別代號"), categoryCode);
    r.set(S("類別"), categoryName);
    r.set(S("規格單位"), S("英吋"));
    return r;
}

inline int rowsOf(db::Connection& c, const QString& table, const QString& where = {}, const db::Params& params = {})
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(table, where.isEmpty() ? QString() : S(" WHERE ") + where), params).toInt();
}

} // namespace pf
