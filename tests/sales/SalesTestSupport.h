#pragma once
// Products, warehouses, customers, accounts and sales documents for the tests of the sales save,
// and what must hold after every step: stock = movements, deduction rows = lines, consignment
// balances = consignment documents, billing headers = their lines, vouchers = their billing.
#include "DbFixture.h"
#include "DocumentTemplates.h"
#include "Invariants.h"
#include "StockChecks.h"
#include "TestText.h"
#include "common/core/globals.h"
#include "sales/SalesDocument.h"
#include "stock/ConsignmentPosting.h"
#include <cmath>

namespace st {

inline const QString kDate = QStringLiteral("1131202");
inline const QString kMonth = QStringLiteral("11312");

// P01 道林紙 (令, 令重 20), P02 銅版紙 (磅, 令重 20), P03 牛皮紙 (張); warehouses A, B; customers C01
// 甲紙行 (tax 5 %) and C02 乙印刷 (tax 0); the sales accounts; C01's ream price of P01: 900 (1000 at 90 %).
inline void prepare(db::Connection& c)
{
    struct Product {
        const char* code;
        const char* name;
        const char* unit;
        double poundPrice;
    };
    for (const Product& p : {Product{"P01", "道林紙", "令", 0}, Product{"P02", "銅版紙", "磅", 9}, Product{"P03", "牛皮紙", "張", 0}})
        c.exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 長, 寬, 基重, 令重, 廠牌, 規格單位, 每磅售價, 每磅加價, 庫存數量, 捲筒) "
                 "VALUES (?, ?, ?, 31, 43, 80, 20, '正隆', '台尺', ?, 0.5, 0, 0)"),
               {S(p.code), S(p.name), S(p.unit), p.poundPrice});
    int i = 0;
    for (const char* w : {"A", "B"})
        c.exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, '03-倉別', ?, '')"), {S("03-00%1").arg(++i), S(w)});
    c.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率, 結帳日) VALUES ('C01', '甲紙行', 5, '25'), ('C02', '乙印刷', 0, '')"));
    c.exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('1201', '應收帳款'), ('4101', '銷貨收入'), ('2301', '銷項稅額')"));
    c.exec(S("INSERT INTO 客戶牌價明細_令 (客戶代號, 紙品代號, 日期, 折扣前令價, 折扣, 折扣後令價) VALUES ('C01', 'P01', '1130101', 1000, 90, 900)"));
}

struct Line {
    const char* product;
    double reams = 0, sheets = 0;
    double unitPrice = 100;
};

inline DocumentValues lineValues(const Line& l)
{
    const QString code = S(l.product);
    const QString name = code == S("P01") ? S("道林紙") : code == S("P02") ? S("銅版紙") : S("牛皮紙");
    return {{S("紙品代號"), code}, {S("紙品名稱"), name}, {S("紙品代號1"), code}, {S("紙品名稱1"), name},
            {S("單位"), S("令")}, {S("令"), l.reams}, {S("張"), l.sheets},
            {S("令數"), std::round((l.reams + l.sheets / 500.0) * 1000) / 1000}, {S("單價"), l.unitPrice},
            {S("令重"), 20.0}};
}

inline DocumentModel sale(const char* kind, const std::vector<Line>& lines, const char* customer = "C01",
                          const char* warehouse = "A")
{
    DocumentModel d;
    d.header[S("銷貨日期")] = kDate;
    d.header[S("請款年月")] = kMonth;
    d.header[S("單別")] = S(kind);
    d.header[S("客戶代號")] = S(customer);
    d.header[S("倉別")] = S(warehouse);
    d.header[S("不批價")] = 0;
    d.header[S("回簽")] = S("0");
    for (const Line& l : lines) d.addLine(lineValues(l));
    return d;
}

// The warehouses a line takes from.
inline void split(DocumentLine& l, const std::vector<std::pair<const char*, double>>& parts)
{
    QVariantList list;
    for (const auto& [warehouse, quantity] : parts) list << QVariantMap{{S("倉別"), S(warehouse)}, {S("數量"), quantity}};
    l.choices[kSplitChoice] = list;
}

inline bool near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// ---- what must hold ---------------------------------------------------------------------------------

inline QString stockEqualsMovements(db::Connection& c) { return test::StockEqualsMovementView(c); }
inline QString rebuildChangesNothing(db::Connection& c) { return test::RecountChangesNothing(c); }

// Every sale or return line's deduction rows add up to its 令數; other lines have none.
inline QString deductionsEqualLines(db::Connection& c)
{
    QStringList out;
    for (const db::Row& r : c.query(S("SELECT d.銷貨單號, d.序, h.單別, d.令數, "
                                      "(SELECT COALESCE(SUM(k.數量), 0) FROM 銷貨扣庫存記錄 k WHERE k.銷貨單號 = d.銷貨單號 AND k.銷貨序 = d.序), "
                                      "(SELECT COUNT(*) FROM 銷貨扣庫存記錄 k WHERE k.銷貨單號 = d.銷貨單號 AND k.銷貨序 = d.序) "
                                      "FROM 銷貨明細 d JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號"))) {
        const bool stock = r.text(2) == S("銷貨") || r.text(2) == S("銷退");
        if (stock ? !near(r.number(3), r.number(4)) || r.number(5) == 0 : r.number(5) != 0)
            out << S("%1/%2: 令數 %3, deducted %4").arg(r.text(0)).arg(r.number(1)).arg(r.number(3)).arg(r.number(4));
    }
    if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM 銷貨扣庫存記錄 k WHERE NOT EXISTS (SELECT 1 FROM 銷貨明細 d "
                              "WHERE d.銷貨單號 = k.銷貨單號 AND d.序 = k.銷貨序)"))) != 0)
        out << S("deduction rows without their line");
    if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM 記錄_銷貨 g WHERE NOT EXISTS (SELECT 1 FROM 銷貨資料 h WHERE h.銷貨單號 = g.銷貨單號)"))) != 0)
        out << S("edit-log rows without their document");
    if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM (SELECT 銷貨單號, 序 FROM 記錄_銷貨 GROUP BY 銷貨單號, 序 HAVING COUNT(*) > 1) x"))) != 0)
        out << S("an edit-log entry numbered twice");
    return out.join(S("; "));
}

// Every consignment balance equals what the consignment documents post, by the posting's own rule.
inline QString consignmentEqualsDocuments(db::Connection& c)
{
    std::map<QString, double> posted, stored;
    for (const char* table : {"寄庫入庫資料", "寄庫出庫資料"})
        for (const db::Row& r : c.query(S("SELECT d.客戶代號, d.紙品代號, d.令, d.張, i.計價單位 FROM %1 d "
                                          "LEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = d.紙品代號").arg(S(table))))
            posted[r.text(0) + S("/") + r.text(1)] +=
                (S(table) == S("寄庫入庫資料") ? 1 : -1) * ConsignmentQuantity(r.number(2), r.number(3), r.text(4));
    for (const db::Row& r : c.query(S("SELECT 客戶代號, 紙品代號, 令數 FROM 寄庫客戶庫存明細")))
        stored[r.text(0) + S("/") + r.text(1)] += r.number(2);
    QStringList out;
    for (const auto& [k, v] : posted)
        if (!near(stored[k], v)) out << S("%1: %2 / %3").arg(k).arg(stored[k]).arg(v);
    for (const auto& [k, v] : stored)
        if (!posted.count(k) && !near(v, 0)) out << S("%1: %2 without documents").arg(k).arg(v);
    // The documents of sales lines belong to consignment lines of their kind, or to sale and return
    // lines (made from the line or kept in the consignment windows).
    for (const auto& [table, kind] : {std::pair{"寄庫入庫資料", "寄入"}, std::pair{"寄庫出庫資料", "寄出"}})
        if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM %1 k WHERE COALESCE(k.銷貨單號, '') <> '' AND NOT EXISTS ("
                                  "SELECT 1 FROM 銷貨明細 d JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號 "
                                  "WHERE d.銷貨單號 = k.銷貨單號 AND d.序 = k.銷貨序 AND h.單別 IN (?, '銷貨', '銷退'))").arg(S(table)),
                                {S(kind)})) != 0)
            out << S("%1 without its line").arg(S(table));
    return out.join(S("; "));
}

// Every billing header holds the signed sums of its lines (returns subtract), has lines, and has
// its voucher exactly when 稅後金額 is not 0: balanced, 1201 = 稅後金額, 4101 = 總計, 2301 = 稅額.
inline QString billingMatchesLines(db::Connection& c)
{
    QStringList out;
    for (const db::Row& h : c.query(S("SELECT 出庫單號, 總計, 稅額, 稅後金額 FROM 銷貨出庫資料"))) {
        const QString n = h.text(0);
        const db::Row s = c.query(S("SELECT COALESCE(SUM(CASE WHEN 單別 = '銷退' THEN -小計 ELSE 小計 END), 0), "
                                    "COALESCE(SUM(CASE WHEN 單別 = '銷退' THEN -稅額 ELSE 稅額 END), 0), "
                                    "COALESCE(SUM(CASE WHEN 單別 = '銷退' THEN -合計 ELSE 合計 END), 0), COUNT(*) "
                                    "FROM 銷貨出庫明細 WHERE 出庫單號 = ?"),
                                  {n})
                              .front();
        if (s.number(3) == 0) out << n + S(" has no lines");
        if (!near(h.number(1), s.number(0)) || !near(h.number(2), s.number(1)) || !near(h.number(3), s.number(2)))
            out << S("%1: header %2/%3/%4, lines %5/%6/%7").arg(n).arg(h.number(1)).arg(h.number(2)).arg(h.number(3))
                       .arg(s.number(0)).arg(s.number(1)).arg(s.number(2));
        const db::Rows v = c.query(S("SELECT v.ID, "
                                     "COALESCE(SUM(CASE WHEN d.借方代號 = '1201' THEN d.借方金額 ELSE 0 END), 0), "
                                     "COALESCE(SUM(CASE WHEN d.貸方代號 = '4101' THEN d.貸方金額 ELSE 0 END), 0), "
                                     "COALESCE(SUM(CASE WHEN d.貸方代號 = '2301' THEN d.貸方金額 ELSE 0 END), 0), "
                                     "COALESCE(SUM(d.借方金額), 0), COALESCE(SUM(d.貸方金額), 0) "
                                     "FROM 轉帳傳票作業 v LEFT JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ? GROUP BY v.ID"),
                                   {S("銷貨") + n});
        if (near(h.number(3), 0)) {
            if (!v.empty()) out << n + S(": a voucher for a total of 0");
            continue;
        }
        if (v.size() != 1) {
            out << S("%1: %2 vouchers").arg(n).arg(v.size());
            continue;
        }
        const db::Row& r = v.front();
        // The revenue is what the customer owes less the tax (it takes a line's rounding).
        if (!near(r.number(1), h.number(3)) || !near(r.number(2), h.number(3) - h.number(2)) || !near(r.number(3), h.number(2)) ||
            !near(r.number(4), r.number(5)))
            out << n + S(": the voucher does not match");
    }
    if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業 v WHERE v.單號 LIKE '銷貨%' AND NOT EXISTS ("
                              "SELECT 1 FROM 銷貨出庫資料 h WHERE '銷貨' || h.出庫單號 = v.單號)"))) != 0)
        out << S("a sales voucher without its billing document");
    if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM (SELECT 銷貨單號, 銷貨序 FROM 銷貨出庫明細 WHERE COALESCE(銷貨單號, '') <> '' GROUP BY 銷貨單號, 銷貨序 "
                              "HAVING COUNT(*) > 1) x"))) != 0)
        out << S("a sales line priced twice");
    return out.join(S("; "));
}

// Each sale's 已批價, where set, says whether every line of it stands on a billing line.
inline QString pricedMarksMatch(db::Connection& c)
{
    test::InvariantChecks only;
    only.orphanLines = only.vouchers = only.cashTotals = only.uniqueNumbers = only.invoiceNumbers = false;
    only.pricedSales = true;
    return test::CheckInvariants(c, only).join(S("; "));
}

// 銷貨出庫未結 holds exactly the billing documents with an open or uninvoiced line.
inline QString openBillingsKept(db::Connection& c)
{
    test::InvariantChecks only;
    only.orphanLines = only.vouchers = only.cashTotals = only.uniqueNumbers = only.invoiceNumbers = false;
    only.openBillings = true;
    return test::CheckInvariants(c, only).join(S("; "));
}

inline std::vector<std::function<QString(db::Connection&)>> invariants()
{
    return {stockEqualsMovements, rebuildChangesNothing, deductionsEqualLines, consignmentEqualsDocuments, billingMatchesLines,
            pricedMarksMatch, openBillingsKept};
}

// Stock, consignment balances and what each customer is billed.
inline test::Balances balances(db::Connection& c)
{
    test::Balances out = test::StockBalances(c);
    for (const db::Row& r : c.query(S("SELECT 客戶代號, 紙品代號, 令數 FROM 寄庫客戶庫存明細")))
        if (r.number(2) != 0) out[S("寄 %1 %2").arg(r.text(0), r.text(1))] += r.number(2);
    for (const db::Row& r : c.query(S("SELECT 客戶代號, SUM(總計), SUM(稅額), SUM(稅後金額) FROM 銷貨出庫資料 GROUP BY 客戶代號"))) {
        out[S("帳 %1 總計").arg(r.text(0))] += r.number(1);
        out[S("帳 %1 稅額").arg(r.text(0))] += r.number(2);
        out[S("帳 %1 稅後").arg(r.text(0))] += r.number(3);
    }
    for (const db::Row& r : c.query(S("SELECT d.借方代號, SUM(d.借方金額) FROM 轉帳傳票作業明細 d WHERE d.借方代號 <> '' GROUP BY d.借方代號")))
        out[S("借 %1").arg(r.text(0))] += r.number(1);
    for (const db::Row& r : c.query(S("SELECT d.貸方代號, SUM(d.貸方金額) FROM 轉帳傳票作業明細 d WHERE d.貸方代號 <> '' GROUP BY d.貸方代號")))
        out[S("貸 %1").arg(r.text(0))] += r.number(1);
    return out;
}

inline QStringList broken(db::Connection& c)
{
    QStringList out;
    for (const auto& check : invariants())
        if (const QString b = check(c); !b.isEmpty()) out << b;
    return out;
}

} // namespace st
