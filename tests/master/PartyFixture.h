#pragma once
// Rows for the customer and vendor tests: parties, products, categories, and rows of any described
// table that name a party, with a snapshot of tables to prove that a refused write changed nothing.
#include "DbFixture.h"
#include "db/Database.h"
#include "db/Table.h"
#include "master/PartyRules.h"
#include <QStringList>
#include <algorithm>

namespace party {

// A row of `table` whose `column` holds `value` (and whose other given columns hold theirs); every
// other required column of the description gets a value of its own ("R1", "R2", ... or a number).
inline void insertRow(db::Connection& c, const char* table, const QStringList& columns, const db::Params& values)
{
    static int serial = 0;
    QStringList cols = columns;
    db::Params p = values;
    const db::Table& t = db::table(S(table));
    for (const db::Column& col : t.columns) {
        if (!col.required || col.kind == db::Kind::AutoId || cols.contains(col.qname())) continue;
        cols << col.qname();
        ++serial;
        p.push_back(col.isNumber() ? QVariant(serial) : QVariant(S("R%1").arg(serial)));
    }
    if (t.perSession) {
        cols << S(db::kSessionColumn);
        p.push_back(S("TESTPC\\tester"));
    }
    test::InsertRow(c, S(table), cols, p);
}

inline void addCustomer(db::Connection& c, const QString& code, const QString& name, const QString& extraColumn = {},
                        const QString& extraValue = {})
{
    QStringList cols{S("客戶代號"), S("客戶簡稱"), S("客戶全銜"), S("建檔日期"), S("業務員代號"), S("業務員名稱")};
    db::Params p{code, name, name + S("股份有限公司"), S("1130101"), QString(), QString()};
    if (!extraColumn.isEmpty()) {
        const qsizetype i = cols.indexOf(extraColumn);
        if (i >= 0) p[size_t(i)] = extraValue;
        else {
            cols << extraColumn;
            p.push_back(extraValue);
        }
    }
    insertRow(c, "客戶資料", cols, p);
}

inline void addVendor(db::Connection& c, const QString& code, const QString& name, const QString& extraColumn = {},
                      const QString& extraValue = {})
{
    QStringList cols{S("廠商代號"), S("廠商簡稱"), S("廠商全銜"), S("建檔日期")};
    db::Params p{code, name, name + S("紙業"), S("1130101")};
    if (!extraColumn.isEmpty()) {
        cols << extraColumn;
        p.push_back(extraValue);
    }
    insertRow(c, "廠商資料", cols, p);
}

// A product with its pricing unit (a null QVariant: none) and list prices.
struct Product {
    const char* code;
    QVariant unit;
    double perPoundSale, sale, saleBefore, saleDiscount;
    double perPoundBuy, buy, buyBefore, buyDiscount;
};

inline void addProduct(db::Connection& c, const Product& p)
{
    c.exec(S("INSERT INTO 紙品資料 (紙品代號, 計價單位, 每磅售價, 銷貨牌價, 折扣前銷貨牌價, 銷貨牌價折扣, 每磅進價, 進貨牌價, "
             "折扣前進貨牌價, 進貨牌價折扣) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {S(p.code), p.unit, p.perPoundSale, p.sale, p.saleBefore, p.saleDiscount, p.perPoundBuy, p.buy, p.buyBefore,
            p.buyDiscount});
}

inline void addCategory(db::Connection& c, const QString& code, const QString& name)
{
    c.exec(S("INSERT INTO 紙品類別資料 (代號, 類別) VALUES (?, ?)"), {code, name});
}

// One row per table of `copies` naming `code` (with `name` where the table keeps one).
inline void referEverywhere(db::Connection& c, const PartyCodeCopies& copies, const QString& code,
                            const QString& name)
{
    for (const PartyCodeCopy& k : copies) {
        QStringList cols{S(k.codeColumn)};
        db::Params p{code};
        if (k.nameColumn) {
            cols << S(k.nameColumn);
            p.push_back(name);
        }
        insertRow(c, k.table, cols, p);
    }
}

// The master table and every table of its cascade, each once.
inline QStringList cascadeTables(const QString& master, const PartyCodeCopies& copies)
{
    QStringList tables{master};
    for (const PartyCodeCopy& k : copies)
        if (!tables.contains(S(k.table))) tables << S(k.table);
    return tables;
}

inline int rowsWhere(db::Connection& c, const char* table, const char* column, const QString& value)
{
    return c.scalar(S("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(db::sqlName(table), db::sqlName(column)), {value})
        .toInt();
}

// Every row of the tables, as text, sorted: equal snapshots mean nothing changed.
inline QStringList snapshot(db::Connection& c, const QStringList& tables)
{
    QStringList out;
    for (const QString& t : tables) {
        for (const db::Row& r : c.query(S("SELECT * FROM %1").arg(db::sqlName(t)))) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) cells << (r.isNull(i) ? S("<null>") : r.text(i));
            out << t + S(": ") + cells.join(S("|"));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace party
