#pragma once
// The recount of stock, stock logs and consignment balances from the documents themselves, and the
// kept figures to compare with it: shared by the random sequences through the domain functions and
// through the document windows.
#include "TestText.h"
#include "db/Database.h"
#include "stock/ConsignmentPosting.h"
#include "stock/PeerLending.h"
#include <cmath>
#include <map>
#include <set>

namespace recount {

inline bool near(double a, double b) { return std::fabs(a - b) < 0.0005; }

inline QString describe(const std::map<QString, double>& kept, const std::map<QString, double>& counted)
{
    QStringList out;
    std::set<QString> names;
    for (const auto& [n, v] : kept) names.insert(n);
    for (const auto& [n, v] : counted) names.insert(n);
    for (const QString& n : names) {
        const double a = kept.count(n) ? kept.at(n) : 0, b = counted.count(n) ? counted.at(n) : 0;
        if (!near(a, b)) out << S("%1 kept %2, counted %3").arg(n).arg(a).arg(b);
    }
    return out.join(S("; "));
}

// ---- the recount, from the documents ----------------------------------------------------------------

// Stock per "product/warehouse" from every document's lines and the stock logs of sales and purchases.
inline std::map<QString, double> countedStock(db::Connection& c)
{
    std::map<QString, double> out;
    const auto add = [&](const QString& product, const QString& warehouse, double q) { out[product.trimmed() + S("/") + warehouse.trimmed()] += q; };
    for (const db::Row& r : c.query(S("SELECT d.紙品代號, h.倉別, d.數量 FROM 入庫明細 d JOIN 入庫資料 h ON h.入庫單號 = d.入庫單號"))) add(r.text(0), r.text(1), r.number(2));
    for (const db::Row& r : c.query(S("SELECT d.紙品代號, h.倉別, d.數量 FROM 出庫明細 d JOIN 出庫資料 h ON h.出庫單號 = d.出庫單號"))) add(r.text(0), r.text(1), -r.number(2));
    for (const db::Row& r : c.query(S("SELECT d.紙品代號, d.撥出倉別, d.撥入倉別, d.令數 FROM 紙品撥入撥出明細 d JOIN 紙品撥入撥出資料 h ON h.單號 = d.單號"))) {
        add(r.text(0), r.text(1), -r.number(3));
        add(r.text(0), r.text(2), r.number(3));
    }
    for (const db::Row& r : c.query(S("SELECT d.紙品代號, d.倉別, d.令, d.張, d.令數, p.計價單位, h.借入借出, h.借還 FROM 紙品借入借出明細 d "
                                      "JOIN 紙品借入借出資料 h ON h.單號 = d.單號 AND h.借入借出 = d.借入借出 AND h.借還 = d.借還 "
                                      "LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號"))) {
        const int sign = (r.text(6) == S("借入")) == (r.text(7) == S("借")) ? 1 : -1;
        add(r.text(0), r.text(1), sign * PeerLineStockQuantity(r.number(2), r.number(3), r.number(4), r.text(5)));
    }
    for (const db::Row& r : c.query(S("SELECT 紙品代號, 倉別, 單別, 數量 FROM 進貨加庫存記錄")))
        add(r.text(0), r.text(1), (r.text(2) == S("退貨") ? -1 : 1) * r.number(3));
    for (const db::Row& r : c.query(S("SELECT 紙品代號, 倉別, 單別, 數量 FROM 銷貨扣庫存記錄")))
        add(r.text(0), r.text(1), (r.text(2) == S("銷退") ? 1 : -1) * r.number(3));
    return out;
}

inline std::map<QString, double> keptStock(db::Connection& c)
{
    std::map<QString, double> out;
    for (const db::Row& r : c.query(S("SELECT 紙品代號, 倉別, 庫存數量 FROM 紙品倉別"))) out[r.text(0) + S("/") + r.text(1)] += r.number(2);
    return out;
}

// The stock logs against the lines they stand for: each purchase line's own rows (its stock item,
// its document's kind) add up to its 令數, or to nothing once a put-away's rows (of an intake
// document) stand in their place; each sale or return line's deduction rows likewise, and no
// other sales line has any; no log row outlives its line.
inline QString logsAgainstLines(db::Connection& c)
{
    QStringList out;
    for (const db::Row& r : c.query(S("SELECT d.進貨單號, d.序, d.令數, "
                                      "(SELECT COALESCE(SUM(k.數量), 0) FROM 進貨加庫存記錄 k WHERE k.進貨單號 = d.進貨單號 AND k.進貨序 = d.序 "
                                      "AND COALESCE(k.入庫單號, '') = '' AND k.紙品代號 = d.紙品代號1 AND k.單別 = h.單別), "
                                      "(SELECT COUNT(*) FROM 進貨加庫存記錄 k WHERE k.進貨單號 = d.進貨單號 AND k.進貨序 = d.序 "
                                      "AND COALESCE(k.入庫單號, '') = '' AND (k.紙品代號 <> d.紙品代號1 OR k.單別 <> h.單別)), "
                                      "(SELECT COUNT(*) FROM 進貨加庫存記錄 k WHERE k.進貨單號 = d.進貨單號 AND k.進貨序 = d.序 AND COALESCE(k.入庫單號, '') <> '') "
                                      "FROM 進貨明細 d JOIN 進貨資料 h ON h.進貨單號 = d.進貨單號")))
        if (!near(r.number(5) > 0 ? 0.0 : r.number(2), r.number(3)) || r.number(4) != 0)
            out << S("purchase %1/%2: 令數 %3, logged %4 (+%5 rows of another item or kind)").arg(r.text(0)).arg(r.number(1)).arg(r.number(2)).arg(r.number(3)).arg(r.number(4));
    if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM 進貨加庫存記錄 k WHERE NOT EXISTS (SELECT 1 FROM 進貨明細 d WHERE d.進貨單號 = k.進貨單號 AND d.序 = k.進貨序)"))) != 0)
        out << S("purchase log rows without their line");
    for (const db::Row& r : c.query(S("SELECT d.銷貨單號, d.序, h.單別, d.令數, "
                                      "(SELECT COALESCE(SUM(k.數量), 0) FROM 銷貨扣庫存記錄 k WHERE k.銷貨單號 = d.銷貨單號 AND k.銷貨序 = d.序 "
                                      "AND k.紙品代號 = d.紙品代號1 AND k.單別 = h.單別), "
                                      "(SELECT COUNT(*) FROM 銷貨扣庫存記錄 k WHERE k.銷貨單號 = d.銷貨單號 AND k.銷貨序 = d.序) "
                                      "FROM 銷貨明細 d JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號"))) {
        const bool moves = r.text(2) == S("銷貨") || r.text(2) == S("銷退");
        if (moves ? !near(r.number(3), r.number(4)) : r.number(5) != 0)
            out << S("sale %1/%2 (%3): 令數 %4, deducted %5 in %6 rows").arg(r.text(0)).arg(r.number(1)).arg(r.text(2)).arg(r.number(3)).arg(r.number(4)).arg(r.number(5));
    }
    if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM 銷貨扣庫存記錄 k WHERE NOT EXISTS (SELECT 1 FROM 銷貨明細 d WHERE d.銷貨單號 = k.銷貨單號 AND d.序 = k.銷貨序)"))) != 0)
        out << S("deduction rows without their line");
    return out.join(S("\n"));
}

// Consigned stock per "customer/item" from the consignment documents, against the balances; and each
// consignment line of a sale has its one document, of its customer, item and quantity.
inline QString consignmentAgainstDocuments(db::Connection& c)
{
    std::map<QString, double> counted, kept;
    for (const char* table : {"寄庫入庫資料", "寄庫出庫資料"})
        for (const db::Row& r : c.query(S("SELECT d.客戶代號, d.紙品代號, d.令, d.張, i.計價單位 FROM %1 d LEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = d.紙品代號").arg(S(table))))
            counted[r.text(0) + S("/") + r.text(1)] += (S(table) == S("寄庫入庫資料") ? 1 : -1) * ConsignmentQuantity(r.number(2), r.number(3), r.text(4));
    for (const db::Row& r : c.query(S("SELECT 客戶代號, 紙品代號, 令數 FROM 寄庫客戶庫存明細"))) kept[r.text(0) + S("/") + r.text(1)] += r.number(2);
    QStringList out;
    const QString balances = describe(kept, counted);
    if (!balances.isEmpty()) out << S("consignment balances: ") + balances;
    for (const auto& [kind, table] : {std::pair{"寄入", "寄庫入庫資料"}, std::pair{"寄出", "寄庫出庫資料"}})
        for (const db::Row& r : c.query(S("SELECT d.銷貨單號, d.序, "
                                          "(SELECT COUNT(*) FROM %1 x WHERE x.銷貨單號 = d.銷貨單號 AND x.銷貨序 = d.序 AND x.客戶代號 = h.客戶代號 "
                                          "AND x.紙品代號 = d.紙品代號1 AND x.令 = d.令 AND x.張 = d.張), "
                                          "(SELECT COUNT(*) FROM %1 x WHERE x.銷貨單號 = d.銷貨單號 AND x.銷貨序 = d.序) "
                                          "FROM 銷貨明細 d JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號 WHERE h.單別 = ?").arg(S(table)), {S(kind)}))
            if (r.number(2) != 1 || r.number(3) != 1)
                out << S("sale %1/%2 (%3): %4 matching consignment documents of %5").arg(r.text(0)).arg(r.number(1)).arg(S(kind)).arg(r.number(2)).arg(r.number(3));
    for (const char* table : {"寄庫入庫資料", "寄庫出庫資料"}) {
        if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM (SELECT 銷貨單號, 銷貨序 FROM %1 WHERE COALESCE(銷貨單號, '') <> '' "
                                  "GROUP BY 銷貨單號, 銷貨序 HAVING COUNT(*) > 1) x").arg(S(table)))) != 0)
            out << S("%1: a sales line with two documents").arg(S(table));
        if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM %1 x WHERE COALESCE(x.銷貨單號, '') <> '' AND NOT EXISTS (SELECT 1 FROM 銷貨明細 d "
                                  "WHERE d.銷貨單號 = x.銷貨單號 AND d.序 = x.銷貨序)").arg(S(table)))) != 0)
            out << S("%1 of a sales line no longer there").arg(S(table));
    }
    return out.join(S("\n"));
}

// Everything the recount here compares; "" when every kept figure equals it.
inline QString drift(db::Connection& c)
{
    QStringList out;
    const QString stock = describe(keptStock(c), countedStock(c));
    if (!stock.isEmpty()) out << S("stock: ") + stock;
    for (const db::Row& r : c.query(S("SELECT p.紙品代號, p.庫存數量, (SELECT COALESCE(SUM(w.庫存數量), 0) FROM 紙品倉別 w WHERE w.紙品代號 = p.紙品代號) FROM 紙品資料 p")))
        if (!near(r.number(1), r.number(2))) out << S("total of %1: %2, its balances %3").arg(r.text(0)).arg(r.number(1)).arg(r.number(2));
    for (const QString& s : {logsAgainstLines(c), consignmentAgainstDocuments(c)})
        if (!s.isEmpty()) out << s;
    return out.join(S("\n"));
}

// Every kept figure of the database, to see that a refused step changed none.
inline QString keptFigures(db::Connection& c)
{
    QStringList out;
    for (const char* sql : {"SELECT 紙品代號, 倉別, 庫存數量 FROM 紙品倉別 ORDER BY 紙品代號, 倉別", "SELECT 紙品代號, 庫存數量 FROM 紙品資料 ORDER BY 紙品代號",
                            "SELECT 客戶代號, 紙品代號, 令數 FROM 寄庫客戶庫存明細 ORDER BY 客戶代號, 紙品代號"})
        for (const db::Row& r : c.query(S(sql))) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) cells << r.text(i);
            out << cells.join(S(" "));
        }
    return out.join(S("\n"));
}

} // namespace recount
