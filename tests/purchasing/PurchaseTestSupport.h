#pragma once
// Products, warehouses, vendors, accounts and purchase documents for the tests of the purchase
// save, and what must hold after every step: stock = movements (deposits counted), one stock log
// row per line, intake headers = their lines, vouchers = their intake documents.
#include "DbFixture.h"
#include "DocumentTemplates.h"
#include "StockChecks.h"
#include "TestText.h"
#include "common/core/globals.h"
#include "db/OpenLines.h"
#include "purchasing/PurchaseDocument.h"
#include <cmath>

namespace pt {

inline const QString kDate = QStringLiteral("1131202");
inline const QString kMonth = QStringLiteral("11312");

// P01 道林紙 (令; list 1000 at 80 %), P02 銅版紙 (磅, 令重 20, 每磅進價 8 + 0.5), P03 牛皮紙 (張; list 2),
// P04 紙管 (支); warehouses A, B; vendors V01 甲紙廠 (tax 5 %) and V02 乙紙業 (tax 0); the purchase
// accounts; V01's ream price of P01: 900 (1000 at 90 %).
inline void prepare(db::Connection& c)
{
    struct Product {
        const char* code;
        const char* name;
        const char* unit;
        double poundPrice, listPrice, discount;
    };
    for (const Product& p : {Product{"P01", "道林紙", "令", 0, 1000, 80}, Product{"P02", "銅版紙", "磅", 8, 0, 0},
                             Product{"P03", "牛皮紙", "張", 0, 2, 100}, Product{"P04", "紙管", "支", 0, 0, 0}})
        c.exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 長, 寬, 基重, 令重, 廠牌, 規格單位, 每磅進價, 每磅加價, "
                 "折扣前進貨牌價, 進貨牌價折扣, 庫存數量, 捲筒) VALUES (?, ?, ?, 31, 43, 80, 20, '正隆', '台尺', ?, 0.5, ?, ?, 0, 0)"),
               {S(p.code), S(p.name), S(p.unit), p.poundPrice, p.listPrice, p.discount});
    int i = 0;
    for (const char* w : {"A", "B"})
        c.exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, '03-倉別', ?, '')"), {S("03-00%1").arg(++i), S(w)});
    c.exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 發票稅率) VALUES ('V01', '甲紙廠', 5), ('V02', '乙紙業', 0)"));
    c.exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('5201', '進貨'), ('2201', '應付帳款'), ('1301', '進項稅額')"));
    c.exec(S("INSERT INTO 廠商牌價明細_令 (廠商代號, 紙品代號, 日期, 折扣前令價, 折扣, 折扣後令價) VALUES ('V01', 'P01', '1130101', 1000, 90, 900)"));
}

struct Line {
    const char* product;
    double reams = 0, sheets = 0;
    double unitPrice = 100;
};

inline QString unitOf(const QString& code)
{
    return code == S("P01") ? S("令") : code == S("P02") ? S("磅") : code == S("P03") ? S("張") : S("支");
}

// A line as the window hands it over: 令數 = 令 + 張 / 500 on lines priced per pound or ream, else 張;
// a product priced per pound is counted in reams, its line's 計價單位 "令".
inline DocumentValues lineValues(const Line& l)
{
    const QString code = S(l.product), unit = unitOf(code), counted = unit == S("磅") ? S("令") : unit;
    const QString name = code == S("P01") ? S("道林紙") : code == S("P02") ? S("銅版紙") : code == S("P03") ? S("牛皮紙") : S("紙管");
    const double quantity = unit == S("磅") || unit == S("令") ? std::round((l.reams + l.sheets / 500.0) * 1000) / 1000 : l.sheets;
    return {{S("紙品代號"), code}, {S("紙品名稱"), name}, {S("紙品代號1"), code}, {S("紙品名稱1"), name},
            {S("單位"), S("令")}, {S("單位1"), S("令")}, {S("計價單位"), counted}, {S("令"), l.reams}, {S("張"), l.sheets},
            {S("令數"), quantity}, {S("單價"), l.unitPrice}, {S("令重1"), 20.0}, {S("批價"), S("N")}, {S("入清"), S("N")}};
}

inline DocumentModel purchase(const char* kind, const std::vector<Line>& lines, const char* vendor = "V01",
                              const char* warehouse = "A")
{
    DocumentModel d;
    d.header[S("進貨日期")] = kDate;
    d.header[S("付款年月")] = kMonth;
    d.header[S("單別")] = S(kind);
    d.header[S("廠商代號")] = S(vendor);
    d.header[S("廠商簡稱")] = S(vendor) == S("V01") ? S("甲紙廠") : S("乙紙業");
    d.header[S("倉別")] = S(warehouse);
    for (const Line& l : lines) d.addLine(lineValues(l));
    return d;
}

inline bool near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// ---- what must hold ---------------------------------------------------------------------------------

// Every line has one stock log row: its stock item, the document's warehouse and kind, 數量 = 令數.
inline QString logEqualsLines(db::Connection& c)
{
    QStringList out;
    for (const db::Row& r : c.query(S("SELECT d.進貨單號, d.序, d.令數, d.紙品代號1, h.倉別, h.單別, "
                                      "(SELECT COUNT(*) FROM 進貨加庫存記錄 k WHERE k.進貨單號 = d.進貨單號 AND k.進貨序 = d.序 "
                                      "AND k.紙品代號 = d.紙品代號1 AND k.倉別 = h.倉別 AND k.單別 = h.單別 AND ABS(k.數量 - d.令數) < 0.0005), "
                                      "(SELECT COUNT(*) FROM 進貨加庫存記錄 k WHERE k.進貨單號 = d.進貨單號 AND k.進貨序 = d.序) "
                                      "FROM 進貨明細 d JOIN 進貨資料 h ON h.進貨單號 = d.進貨單號")))
        if (r.number(6) != 1 || r.number(7) != 1)
            out << S("%1/%2: %3 matching log rows of %4").arg(r.text(0)).arg(r.number(1)).arg(r.number(6)).arg(r.number(7));
    if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM 進貨加庫存記錄 k WHERE NOT EXISTS (SELECT 1 FROM 進貨明細 d "
                              "WHERE d.進貨單號 = k.進貨單號 AND d.序 = k.進貨序)"))) != 0)
        out << S("log rows without their line");
    if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM 記錄_進貨 g WHERE NOT EXISTS (SELECT 1 FROM 進貨資料 h WHERE h.進貨單號 = g.進貨單號)"))) != 0)
        out << S("edit-log rows without their document");
    if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM (SELECT 進貨單號, 序 FROM 記錄_進貨 GROUP BY 進貨單號, 序 HAVING COUNT(*) > 1) x"))) != 0)
        out << S("an edit-log entry numbered twice");
    return out.join(S("; "));
}

// Every intake header holds the signed sums of its lines (returns subtract), has lines, and has its
// voucher exactly when 稅後金額 is not 0: balanced, its debit account (5201) = 總計, 1301 = 稅額, its
// credit account (2201) = 稅後金額; every
// priced line of a purchase belongs to a stored purchase line, whose 已入數量 is what its priced lines hold.
inline QString intakeMatchesLines(db::Connection& c)
{
    QStringList out;
    for (const db::Row& h : c.query(S("SELECT 入庫單號, 總計, 稅額, 稅後金額, COALESCE(借方會計科目, '5201'), "
                                      "COALESCE(貸方會計科目, '2201') FROM 進料入庫資料"))) {
        const QString n = h.text(0);
        const db::Row s = c.query(S("SELECT COALESCE(SUM(CASE WHEN 單別 = '退貨' THEN -小計 ELSE 小計 END), 0), "
                                    "COALESCE(SUM(CASE WHEN 單別 = '退貨' THEN -稅額 ELSE 稅額 END), 0), "
                                    "COALESCE(SUM(CASE WHEN 單別 = '退貨' THEN -合計 ELSE 合計 END), 0), COUNT(*) "
                                    "FROM 進料入庫明細 WHERE 入庫單號 = ?"),
                                  {n})
                              .front();
        if (s.number(3) == 0) out << n + S(" has no lines");
        if (!near(h.number(1), s.number(0)) || !near(h.number(2), s.number(1)) || !near(h.number(3), s.number(2)))
            out << S("%1: header %2/%3/%4, lines %5/%6/%7").arg(n).arg(h.number(1)).arg(h.number(2)).arg(h.number(3))
                       .arg(s.number(0)).arg(s.number(1)).arg(s.number(2));
        const db::Rows v = c.query(S("SELECT v.ID, "
                                     "COALESCE(SUM(CASE WHEN d.借方代號 = ? THEN d.借方金額 ELSE 0 END), 0), "
                                     "COALESCE(SUM(CASE WHEN d.借方代號 = '1301' THEN d.借方金額 ELSE 0 END), 0), "
                                     "COALESCE(SUM(CASE WHEN d.貸方代號 = ? THEN d.貸方金額 ELSE 0 END), 0), "
                                     "COALESCE(SUM(d.借方金額), 0), COALESCE(SUM(d.貸方金額), 0) "
                                     "FROM 轉帳傳票作業 v LEFT JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ? GROUP BY v.ID"),
                                   {h.text(4), h.text(5), S("進料") + n});
        if (near(h.number(3), 0)) {
            if (!v.empty()) out << n + S(": a voucher for a total of 0");
            continue;
        }
        if (v.size() != 1) {
            out << S("%1: %2 vouchers").arg(n).arg(v.size());
            continue;
        }
        const db::Row& r = v.front();
        // The purchase is what the vendor is owed less the tax (it takes a line's rounding).
        if (!near(r.number(1), h.number(3) - h.number(2)) || !near(r.number(2), h.number(2)) || !near(r.number(3), h.number(3)) ||
            !near(r.number(4), r.number(5)))
            out << n + S(": the voucher does not match");
    }
    if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業 v WHERE v.單號 LIKE '進料%' AND NOT EXISTS ("
                              "SELECT 1 FROM 進料入庫資料 h WHERE '進料' || h.入庫單號 = v.單號)"))) != 0)
        out << S("an intake voucher without its intake document");
    if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM 進料入庫明細 x WHERE COALESCE(x.進貨單號, '') <> '' AND NOT EXISTS ("
                              "SELECT 1 FROM 進貨明細 d WHERE d.進貨單號 = x.進貨單號 AND d.序 = x.進貨序)"))) != 0)
        out << S("a priced line without its purchase line");
    const QString received = db::PurchaseLineReceived(S("m"));
    for (const db::Row& r : c.query(S("SELECT m.進貨單號, m.序, m.已入數量, %1 FROM 進貨明細 m WHERE ABS(COALESCE(m.已入數量, 0) - %1) >= 0.0005")
                                        .arg(received)))
        out << S("%1/%2: 已入數量 %3, priced lines %4").arg(r.text(0)).arg(r.number(1)).arg(r.number(2)).arg(r.number(3));
    return out.join(S("; "));
}

inline std::vector<std::function<QString(db::Connection&)>> invariants()
{
    return {test::StockEqualsMovementView, test::RecountChangesNothing, logEqualsLines, intakeMatchesLines};
}

// Stock, what each vendor is owed and the voucher accounts.
inline test::Balances balances(db::Connection& c)
{
    test::Balances out = test::StockBalances(c);
    for (const db::Row& r : c.query(S("SELECT 廠商代號, SUM(總計), SUM(稅額), SUM(稅後金額) FROM 進料入庫資料 GROUP BY 廠商代號"))) {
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

} // namespace pt
