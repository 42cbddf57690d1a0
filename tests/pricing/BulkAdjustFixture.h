#pragma once
// Customers, vendors, price lists and open billing and intake documents for the bulk adjustment
// of party price lists, and the checks every adjustment must leave true.
#include "PricingFixture.h"
#include "Invariants.h"
#include "pricing/BulkAdjust.h"
#include "purchasing/IntakeBilling.h"
#include "sales/SalesBilling.h"
#include <optional>

namespace pt {

inline pricing::DocumentSettlers RealSettlers() { return {SettleBillingDocuments, SettleIntakeDocuments}; }

// A priced line: document, line number, source document, kind, product, unit, quantity, and the
// marks that keep it at its price.
struct SeedLine {
    const char* document;
    int line;
    const char* source;
    const char* kind;
    const char* product;
    const char* unit;
    double quantity;
    std::optional<double> negotiated;   // none: left empty
    double settled = 0;
    const char* invoice = "";
};

// The line into 銷貨出庫明細 (a document B...) or 進料入庫明細, priced at 100 per unit at 5 %.
inline void InsertSeedLine(db::Connection& c, const SeedLine& l)
{
    const bool sale = l.document[0] == 'B';
    const double amount = l.quantity * 100;
    test::InsertRow<const char*>(c, sale ? S("銷貨出庫明細") : S("進料入庫明細"),
                    {{sale ? "出庫單號" : "入庫單號", S(l.document)}, {"序", l.line},
                     {sale ? "銷貨單號" : "進貨單號", S(l.source)}, {"單別", S(l.kind)}, {"紙品代號", S(l.product)},
                     {"計價單位", S(l.unit)}, {"令數", l.quantity}, {"折扣前單價", 100.0}, {"折扣", 100.0},
                     {"單價", 100.0}, {"小計", amount}, {"稅額", amount * 0.05}, {"合計", amount * 1.05},
                     {"議價", l.negotiated ? QVariant(*l.negotiated) : QVariant()}, {"議價說明", S("")}, {sale ? "已收金額" : "已付金額", l.settled},
                     {"發票號碼", S(l.invoice)}});
}

// C1 (grade A) and C2 (grade B) at 5 %, V1 at 5 %; the ream product R1 and the sheet product S1
// in category 銅版 (A01); price lists of both customers, a customer no longer on file, and V1;
// billing B1 (C1) and B2 (C2), intake I1 (V1), each line priced at 100 per unit.
inline void SeedBulkDocuments(db::Connection& c)
{
    c.exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('1201', '應收帳款'), ('4101', '銷貨收入'), ('2301', '銷項稅額'), "
             "('5201', '進貨'), ('2201', '應付帳款'), ('1301', '進項稅額')"));
    addCategory(c, S("A01"), S("銅版"));
    addBrand(c, S("1"), S("正隆"));
    addCustomer(c, S("C1"), S("甲商"), S("A"));
    addCustomer(c, S("C2"), S("乙商"), S("B"));
    addVendor(c, S("V1"), S("紙廠"));
    c.exec(S("UPDATE 客戶資料 SET 發票稅率 = '5'"));
    c.exec(S("UPDATE 廠商資料 SET 發票稅率 = '5'"));
    for (const char* code : {"R1", "S1"})
        addProduct(c, S(code), {{"紙品名稱", S("雪銅")}, {"廠牌", S("正隆")}, {"類別", S("銅版")},
                                {"計價單位", code[0] == 'R' ? S("令") : S("張")}, {"長", 31.0}, {"寬", 43.0},
                                {"基重", 150.0}, {"令重", 40.0}, {"規格單位", S("英吋")}, {"折扣前銷貨牌價", 1000.0},
                                {"銷貨牌價折扣", 100.0}, {"銷貨牌價", 1000.0}, {"折扣前進貨牌價", 800.0},
                                {"進貨牌價折扣", 100.0}, {"進貨牌價", 800.0}});
    for (const char* party : {"C1", "C2", "X9"}) addPrice(c, "客戶牌價明細_令", S(party), S("R1"), {100, 100, 100}, S("1120101"));
    addPrice(c, "廠商牌價明細_令", S("V1"), S("R1"), {100, 100, 100}, S("1120101"));
    addPrice(c, "客戶牌價明細_張", S("C1"), S("S1"), {5, 100, 5}, S("1120101"));

    c.exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號) VALUES ('SA1', '1121105', 'C1'), ('SA2', '1121215', 'C1'), "
             "('SA3', '1121110', 'C2')"));
    c.exec(S("INSERT INTO 進貨資料 (進貨單號, 進貨日期, 廠商代號) VALUES ('PA1', '1121105', 'V1')"));
    c.exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號, 客戶簡稱, 請款年月, 總計, 稅額, 稅後金額, 審核, 已收金額) "
             "VALUES ('B1', '1121130', 'C1', '甲商', '11211', 0, 0, 0, 1, 0), ('B2', '1121130', 'C2', '乙商', '11211', 0, 0, 0, 0, 0)"));
    c.exec(S("UPDATE 銷貨出庫資料 SET 借方會計科目 = '1201', 借方科目名稱 = '應收帳款', 貸方會計科目 = '4101', 貸方科目名稱 = '銷貨收入'"));
    c.exec(S("INSERT INTO 進料入庫資料 (入庫單號, 入庫日期, 廠商代號, 廠商簡稱, 付款年月, 總計, 稅額, 稅後金額, 單別, 審核) "
             "VALUES ('I1', '1121130', 'V1', '紙廠', '11211', 0, 0, 0, '進貨', 0)"));
    c.exec(S("UPDATE 進料入庫資料 SET 借方會計科目 = '5201', 借方科目名稱 = '進貨', 貸方會計科目 = '2201', 貸方科目名稱 = '應付帳款'"));
    const SeedLine lines[] = {
        {"B1", 1, "SA1", "銷貨", "R1", "令", 2.5},
        {"B1", 2, "SA1", "銷貨", "R1", "令", 1, 90},                 // negotiated
        {"B1", 3, "SA1", "銷貨", "R1", "令", 1, {}, 50},              // partly received
        {"B1", 4, "SA1", "銷貨", "R1", "令", 1, {}, 0, "AB12345678"}, // invoiced
        {"B1", 5, "SA1", "銷退", "R1", "令", 1},
        {"B1", 6, "SA1", "銷貨", "S1", "張", 10},
        {"B1", 7, "SA2", "銷貨", "R1", "令", 1},                     // sold after the range
        {"B2", 1, "SA3", "銷貨", "R1", "令", 2},
        {"I1", 1, "PA1", "進貨", "R1", "令", 3},
        {"I1", 2, "PA1", "退貨", "R1", "令", 1},
    };
    for (const SeedLine& l : lines) InsertSeedLine(c, l);
    SettleBillingDocuments(c, {S("B1"), S("B2")});
    SettleIntakeDocuments(c, {S("I1")});
}

// Every billing and intake header equals the signed sums of its lines, its voucher carries those
// totals, and every voucher balances.
inline QStringList CheckSettledDocuments(db::Connection& c)
{
    QStringList wrong;
    struct Side {
        const char* header;
        const char* lines;
        const char* key;
        const char* plus;
        const char* tag;
    } const sides[] = {{"銷貨出庫資料", "銷貨出庫明細", "出庫單號", "銷貨", "銷貨"}, {"進料入庫資料", "進料入庫明細", "入庫單號", "進貨", "進料"}};
    for (const Side& s : sides) {
        const db::Rows rows = c.query(
            S("SELECT h.%1, h.總計, h.稅額, h.稅後金額, SUM(CASE WHEN d.單別 = '%4' THEN d.小計 ELSE -d.小計 END), "
              "SUM(CASE WHEN d.單別 = '%4' THEN d.稅額 ELSE -d.稅額 END), SUM(CASE WHEN d.單別 = '%4' THEN d.合計 ELSE -d.合計 END), "
              "(SELECT SUM(v.借方金額) + SUM(v.貸方金額) FROM 轉帳傳票作業明細 v WHERE v.借方單號 = '%5' || h.%1 OR v.貸方單號 = '%5' || h.%1) "
              "FROM %2 h JOIN %3 d ON d.%1 = h.%1 GROUP BY h.%1, h.總計, h.稅額, h.稅後金額")
                .arg(S(s.key), S(s.header), S(s.lines), S(s.plus), S(s.tag)));
        for (const db::Row& r : rows) {
            for (int i = 1; i <= 3; ++i)
                if (std::abs(r.number(i) - r.number(i + 3)) > 0.005)
                    wrong << S("%1 %2: header %3 lines %4").arg(S(s.header), r.text(0), r.text(i), r.text(i + 3));
            // The voucher: debit = 稅後金額, credits = 總計 + 稅額 (or the other way round for intake).
            if (r.number(3) != 0 && std::abs(r.number(7) - 2 * r.number(3)) > 0.005)
                wrong << S("%1 %2: voucher %3 for %4").arg(S(s.header), r.text(0), r.text(7), r.text(3));
        }
    }
    test::InvariantChecks checks;
    wrong << test::CheckInvariants(c, checks);
    return wrong;
}

} // namespace pt
