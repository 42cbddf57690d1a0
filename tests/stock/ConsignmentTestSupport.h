#pragma once
// Consignment items, customers' balances and documents for the consignment tests.
#include "DbFixture.h"
#include "DocumentTemplates.h"
#include "StockTestSupport.h"
#include "stock/ConsignmentDocuments.h"
#include "stock/ConsignmentItems.h"
#include <cmath>

namespace cs {

// The products of sk::prepare as consignment items (P01 令, P02 磅, P03 張, P04 令) and two
// customers, C01 大同 and C02 中華.
inline void prepare(db::Connection& c)
{
    sk::prepare(c);
    ImportProductsAsConsignmentItems(c);
    for (auto [code, name] : {std::pair{"C01", "大同"}, std::pair{"C02", "中華"}})
        c.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES (?, ?)"), {S(code), S(name)});
}

inline QString customerName(const QString& code) { return code == S("C01") ? S("大同") : code == S("C02") ? S("中華") : QString(); }

inline QString productName(db::Connection& c, const QString& code)
{
    return c.scalar(S("SELECT 紙品名稱 FROM 寄庫庫存資料 WHERE 紙品代號 = ?"), {code}).toString().trimmed();
}

// A consignment document as its window hands it to the save.
inline DocumentModel document(db::Connection& c, const QString& customer, const QString& product, const QVariant& reams,
                              const QVariant& sheets, const QString& date = S("1131205"))
{
    DocumentModel d;
    d.header[S("日期")] = date;
    d.header[S("客戶代號")] = customer;
    d.header[S("客戶簡稱")] = customerName(customer);
    d.header[S("紙品代號")] = product;
    d.header[S("紙品名稱")] = productName(c, product);
    d.header[S("令")] = reams;
    d.header[S("張")] = sheets;
    d.header[S("備註")] = S("測試");
    return d;
}

// "寄 <customer> <product>" = 令數 of every balance row.
inline test::Balances balances(db::Connection& c)
{
    test::Balances out;
    for (const db::Row& r : c.query(S("SELECT 客戶代號, 紙品代號, 令數 FROM 寄庫客戶庫存明細")))
        if (std::fabs(r.number(2)) > 1e-9) out[S("寄 %1 %2").arg(r.text(0).trimmed(), r.text(1).trimmed())] = r.number(2);
    return out;
}

// "" when every balance equals what its customer's documents give and no warehouse stock exists.
inline QString balancesMatchDocuments(db::Connection& c)
{
    QStringList out;
    for (const db::Row& r : c.query(S("SELECT 客戶代號, 紙品代號, 庫存 FROM 寄庫庫存不符合")))
        out << S("balance %1 %2 should be %3").arg(r.text(0), r.text(1), r.text(2));
    // A document whose customer and item have no balance row at all.
    for (const db::Row& r : c.query(S("SELECT COALESCE(客戶代號, ''), 紙品代號 FROM 盤點記錄表_寄庫入庫 UNION "
                                      "SELECT COALESCE(客戶代號, ''), 紙品代號 FROM 盤點記錄表_寄庫出庫")))
        if (c.query(S("SELECT 1 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = ? AND 紙品代號 = ?"), {r.text(0), r.text(1)}).empty())
            out << S("no balance row for %1 %2").arg(r.text(0), r.text(1));
    return out.join(S("; "));
}

inline QString noWarehouseStock(db::Connection& c)
{
    const double moved = db::jetVal(c.scalar(S("SELECT COUNT(*) FROM 紙品倉別"))) +
                         db::jetVal(c.scalar(S("SELECT SUM(ABS(COALESCE(庫存數量, 0))) FROM 紙品資料")));
    return moved == 0 ? QString() : S("warehouse stock moved");
}

inline std::vector<std::function<QString(db::Connection&)>> invariants() { return {balancesMatchDocuments, noWarehouseStock}; }

} // namespace cs
