/*
 * Keeps billing documents in step with the sale lines they price. Pricing and repricing write only
 * lines (and, for a new document, a header with zero amounts) and return the document's number;
 * the totals and the voucher are right only after that number has gone through a settle call.
 * Settling computes the header totals first and builds the voucher from them. The 已批價 marks are
 * worked out in SQL from the lines on file, so they belong after the line changes, apart from the
 * early call that leaves one document out.
 */
#include "sales/SalesBilling.h"
#include "accounting/Vouchers.h"
#include "common/core/Numbering.h"
#include "common/core/PricedDocument.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Batch.h"
#include "db/Database.h"
#include "db/OpenLines.h"
#include "master/PaperUnits.h"
#include "pricing/PriceLookup.h"

namespace {

const PricedDocumentTables kBilling{Utf8("銷貨出庫資料"), Utf8("銷貨出庫明細"), Utf8("出庫單號"), Utf8("銷退")};

// The sales voucher: the customer owes 稅後金額, the revenue takes the rest of it beside the tax.
// A sale names the customer as on file; the billing window, as the document shows and stores it.
PricedVoucherRule salesVoucher(bool storedName)
{
    // The %1 is left open for the list of document numbers. The LEFT JOIN keeps a document whose
    // customer has no 客戶資料 row, and COALESCE then falls back to the name stored on the document.
    return {kVoucherTagSales,
            Utf8("SELECT h.出庫單號, h.出庫日期, ") + (storedName ? Utf8("h.客戶簡稱") : Utf8("COALESCE(k.客戶簡稱, h.客戶簡稱)")) +
                Utf8(", h.借方會計科目, h.借方科目名稱, h.貸方會計科目, h.貸方科目名稱, h.總計, h.稅額, h.稅後金額 "
                     "FROM 銷貨出庫資料 h LEFT JOIN 客戶資料 k ON k.客戶代號 = h.客戶代號 WHERE h.出庫單號 IN (%1)"),
            true,
            {Utf8("1201"), Utf8("應收帳款")},
            {Utf8("4101"), Utf8("銷貨收入")},
            {Utf8("2301"), Utf8("銷項稅額")}};
}

// 小計 of a sale line re-priced at its priced line's unit price: the surcharges raise it on lines
// priced per ream or sheet.
double repricedSubtotal(double quantity, double unitPrice, const QString& pricingUnit, double reamPercent, double smallPercent)
{
    // RepriceSalesLine hands the unit over as stored, so it is trimmed before the comparison.
    // Units other than 令 and 張 leave both percentages out.
    const QString unit = pricingUnit.trimmed();
    if (unit == Utf8("令") || unit == Utf8("張")) return PricedSubtotal(quantity, unitPrice, reamPercent, smallPercent);
    return PricedSubtotal(quantity, unitPrice);
}

} // namespace

void SettleBillingDocuments(db::Connection& c, const std::set<QString>& numbers)
{
    // Returns before a statement with an empty IN list could be built.
    if (numbers.empty()) return;
    // The set yields each number once, in ascending order.
    const QStringList keys(numbers.begin(), numbers.end());
    // Totals must come first: the voucher query reads 總計, 稅額 and 稅後金額 from the header.
    SettlePricedTotals(c, kBilling, keys);
    SettlePricedVouchers(c, salesVoucher(false), keys);
}

void SettleSavedBillingDocument(db::Connection& c, const QString& number)
{
    SettlePricedTotals(c, kBilling, {number});
    SettlePricedVouchers(c, salesVoucher(true), {number});
}

QString PriceSaleAutomatically(db::Connection& c, const AutomaticPricing& p)
{
    const db::Rows lines = c.query(Utf8("SELECT * FROM 銷貨明細查詢 WHERE 銷貨單號 = ? ORDER BY 序"), {p.salesNumber});
    if (lines.empty()) return {};
    QString target;
    if (p.accumulate) {
        // The newest document is the one whose number sorts highest as text; no match leaves
        // target empty and leads to a new document.
        const db::Rows last = c.query(Utf8("SELECT 出庫單號 FROM 銷貨出庫資料 WHERE 客戶代號 = ? AND 請款年月 = ? "
                                         "ORDER BY 出庫單號 DESC LIMIT 1"),
                                      {p.customer, p.billingMonth});
        if (!last.empty()) target = last.front().text(0).trimmed();
    }
    int counter = 0;
    if (target.isEmpty()) {
        target = NextSerialNumber(c, Utf8("銷貨出庫資料"), Utf8("出庫單號"), kDailySerial, p.salesDate);
        // The amounts start at 0 and stay so until the caller settles the returned number.
        c.exec(Utf8("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號, 客戶簡稱, 請款年月, 備註, 總計, 稅額, 稅後金額, "
                  "借方會計科目, 借方科目名稱, 貸方會計科目, 貸方科目名稱, 審核, 已收金額) "
                  "VALUES (?, ?, ?, ?, ?, '', 0, 0, 0, '1201', '應收帳款', '4101', '銷貨收入', 0, 0)"),
               {target, p.salesDate, p.customer, p.customerName, p.billingMonth});
    } else {
        // New lines continue after the highest 序: with 7 on file the first one gets 8 through
        // ++counter. A new document starts at 1.
        counter = int(db::jetVal(c.scalar(Utf8("SELECT MAX(序) FROM 銷貨出庫明細 WHERE 出庫單號 = ?"), {target})));
    }
    std::vector<db::Command> inserts;
    const QString insert = Utf8("INSERT INTO 銷貨出庫明細 (銷貨單號, 銷貨序, 單別, 紙品代號, 紙品名稱, 基重, 長, 寬, 令重, 規格單位, "
                              "令, 張, 令數, 磅價, 折扣前單價, 折扣, 單價, 單位, 計價單位, 選, 小計, 稅額, 合計, 發票號碼, 說明, "
                              "議價, 議價說明, 確認, 已收金額, 令價加價, 磅價加價, 每磅加價, 現金折扣, 小量加價, 基本量, 序, 出庫單號) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, '', ?, ?, ?, '', 0, "
                              "?, ?, ?, ?, ?, ?, ?, ?)");
    for (const db::Row& r : lines) {
        pricing::PriceRequest q;
        q.party = p.customer;
        q.product = r.text(Utf8("紙品代號")).trimmed();
        q.pricingUnit = r.text(Utf8("計價單位")).trimmed();
        q.lineUnit = r.text(Utf8("單位")).trimmed();
        // Only the quantity not yet billed is priced: 應出數量 500.5 less 已出數量 200.25 gives 300.25.
        // Rounding to 3 places drops the residue of the floating-point subtraction.
        q.quantity = RoundTo(r.number(Utf8("應出數量")) - r.number(Utf8("已出數量")), 3);
        q.sheets = r.number(Utf8("張"));
        q.ownUnitPrice = r.number(Utf8("單價"));
        q.reamWeight = r.number(Utf8("令重"));
        q.surcharges = {r.text(Utf8("令價加價")), r.text(Utf8("磅價加價")), r.text(Utf8("小量加價")), r.text(Utf8("基本量"))};
        q.taxRate = r.number(Utf8("發票稅率"));
        const pricing::LinePrice price = pricing::PriceLine(c, pricing::PricingPath::AutomaticSale, q);
        // The values follow the column list of the insert by position, so both must change
        // together. 選, 發票號碼, 確認 and 已收金額 have no value here because the SQL sets them as literals;
        // the 0 in 已收金額 is what lets RepriceSalesLine find the line later. 銷貨序 keeps the sale's
        // line number, while 序 counts within the billing document.
        inserts.push_back(
            {insert,
             {p.salesNumber, r.integer(Utf8("序")), r.text(Utf8("單別")).trimmed(), q.product, r.text(Utf8("紙品名稱")).trimmed(),
              r.number(Utf8("基重")), r.number(Utf8("長")), r.number(Utf8("寬")), r.number(Utf8("令重")), r.text(Utf8("規格單位")).trimmed(),
              r.number(Utf8("令")), r.number(Utf8("張")), price.quantity, price.poundPrice, price.listPrice, price.discount,
              price.unitPrice, q.lineUnit, q.pricingUnit, price.subtotal, price.tax, price.total, r.text(Utf8("說明")).trimmed(),
              r.value(Utf8("議價")), r.text(Utf8("議價說明")).trimmed(), r.value(Utf8("令價加價")), r.value(Utf8("磅價加價")),
              price.productPoundSurcharge, r.number(Utf8("現金折扣")), r.value(Utf8("小量加價")), r.value(Utf8("基本量")), ++counter,
              target}});
    }
    c.execAll(inserts);
    return target;
}

QString RepriceSalesLine(db::Connection& c, const QString& salesNumber, int line, double reams, double sheets,
                         double quantity)
{
    // The columns are read by index below, so their order matters: 3 is 單價, 6 the tax rate, 7 the
    // billed 令數. If several unpaid lines match, the one with the lowest 出庫單號 and 序 is taken.
    const db::Rows rows = c.query(Utf8("SELECT b.出庫單號, b.序, b.計價單位, b.單價, b.令價加價, b.小量加價, b.發票稅率, d.令數 "
                                     "FROM 銷貨批價 b JOIN 銷貨出庫明細 d ON d.出庫單號 = b.出庫單號 AND d.序 = b.序 "
                                     "WHERE b.銷貨單號 = ? AND b.銷貨序 = ? AND b.已收金額 = 0 ORDER BY b.出庫單號, b.序"),
                                  {salesNumber, line});
    if (rows.empty()) return {};
    const db::Row& r = rows.front();
    // Quantities are doubles, so a difference under 1e-9 counts as unchanged and nothing is
    // written.
    if (std::fabs(r.number(7) - quantity) < 1e-9) return {};
    const double subtotal = repricedSubtotal(quantity, r.number(3), r.text(2), r.number(4), r.number(5));
    const LineTax t = TaxOfSubtotal(subtotal, r.number(6));
    // The key goes back exactly as read, and is trimmed only for the caller. The header keeps its
    // old totals until the returned document is settled.
    c.exec(Utf8("UPDATE 銷貨出庫明細 SET 令 = ?, 張 = ?, 令數 = ?, 小計 = ?, 稅額 = ?, 合計 = ? WHERE 出庫單號 = ? AND 序 = ?"),
           {reams, sheets, quantity, subtotal, t.tax, t.total, r.text(0), qlonglong(r.number(1))});
    return r.text(0).trimmed();
}

db::Command BillingDocumentsOfSaleRead(const QString& salesNumber)
{
    return {Utf8("SELECT DISTINCT 出庫單號 FROM 銷貨出庫明細 WHERE 銷貨單號 = ?"), {salesNumber}};
}

std::set<QString> BillingDocumentsOfSale(const db::Rows& read)
{
    std::set<QString> out;
    // Trimming comes before the insert, so numbers differing only in padding become one entry.
    for (const db::Row& r : read) out.insert(r.text(0).trimmed());
    return out;
}

std::set<QString> BillingDocumentsOfSale(db::Connection& c, const QString& salesNumber)
{
    const db::Command read = BillingDocumentsOfSaleRead(salesNumber);
    return BillingDocumentsOfSale(c.query(read.sql, read.params));
}

namespace {

QString pricedFlag(const QString& billingAlso = {})
{
    // The text ends at WHERE, so each caller must append its condition. A placeholder inside
    // billingAlso stands before those of that condition and is bound first.
    return Utf8("UPDATE 銷貨資料 SET 已批價 = CASE WHEN ") + db::SaleHasUnpricedLine(Utf8("銷貨資料."), billingAlso) +
           Utf8(" THEN 0 ELSE 1 END WHERE ");
}

} // namespace

// The marks go with the next statement (db::execLater).
void MarkSalePriced(db::Connection& c, const QString& salesNumber)
{
    db::execLater(c, {{pricedFlag() + Utf8("銷貨單號 = ?"), {salesNumber}}});
}

void MarkSalesPricedBy(db::Connection& c, const QString& billing, bool withoutIt)
{
    const QString sales = Utf8("銷貨單號 IN (SELECT 銷貨單號 FROM 銷貨出庫明細 WHERE 出庫單號 = ?)");
    // The number is bound twice: first for the lines left out of the test, then to find the sales.
    // Those sales are found through the document's own lines, which is why this has to run while
    // they still exist.
    if (withoutIt) db::execLater(c, {{pricedFlag(Utf8("AND x.出庫單號 <> ?")) + sales, {billing, billing}}});
    else db::execLater(c, {{pricedFlag() + sales, {billing}}});
}
