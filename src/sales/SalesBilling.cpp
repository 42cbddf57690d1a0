#include "sales/SalesBilling.h"
#include "accounting/Vouchers.h"
#include "common/core/Numbering.h"
#include "common/core/PricedDocument.h"
#include "common/core/globals.h"
#include "db/Batch.h"
#include "db/Database.h"
#include "db/OpenLines.h"
#include "master/PaperUnits.h"
#include "pricing/PriceLookup.h"

namespace {

QString sb(const char* s) { return QString::fromUtf8(s); }

const PricedDocumentTables kBilling{sb("銷貨出庫資料"), sb("銷貨出庫明細"), sb("出庫單號"), sb("銷退")};

// The sales voucher: the customer owes 稅後金額, the revenue takes the rest of it beside the tax.
const PricedVoucherRule kSalesVoucher{kVoucherTagSales,
                                      sb("SELECT h.出庫單號, h.出庫日期, COALESCE(k.客戶簡稱, h.客戶簡稱), h.借方會計科目, h.借方科目名稱, "
                                         "h.貸方會計科目, h.貸方科目名稱, h.總計, h.稅額, h.稅後金額 "
                                         "FROM 銷貨出庫資料 h LEFT JOIN 客戶資料 k ON k.客戶代號 = h.客戶代號 WHERE h.出庫單號 IN (%1)"),
                                      true,
                                      {sb("1201"), sb("應收帳款")},
                                      {sb("4101"), sb("銷貨收入")},
                                      {sb("2301"), sb("銷項稅額")}};

// 小計 of a sale line re-priced at its priced line's unit price: the surcharges raise it on lines
// priced per ream or sheet.
double repricedSubtotal(double quantity, double unitPrice, const QString& pricingUnit, double reamPercent, double smallPercent)
{
    const QString unit = pricingUnit.trimmed();
    if (unit == sb("令") || unit == sb("張")) return PricedSubtotal(quantity, unitPrice, reamPercent, smallPercent);
    return PricedSubtotal(quantity, unitPrice);
}

} // namespace

void SettleBillingDocuments(db::Connection& c, const std::set<QString>& numbers)
{
    const QStringList keys(numbers.begin(), numbers.end());
    SettlePricedTotals(c, kBilling, keys);
    if (login().switches.noAutoVoucher.trimmed() != sb("1")) WritePricedVouchers(c, kSalesVoucher, keys);
}

QString PriceSaleAutomatically(db::Connection& c, const AutomaticPricing& p)
{
    const db::Rows lines = c.query(sb("SELECT * FROM 銷貨明細查詢 WHERE 銷貨單號 = ? ORDER BY 序"), {p.salesNumber});
    if (lines.empty()) return {};
    QString target;
    if (p.accumulate) {
        const db::Rows last = c.query(sb("SELECT 出庫單號 FROM 銷貨出庫資料 WHERE 客戶代號 = ? AND 請款年月 = ? "
                                         "ORDER BY 出庫單號 DESC LIMIT 1"),
                                      {p.customer, p.billingMonth});
        if (!last.empty()) target = last.front().text(0).trimmed();
    }
    int counter = 0;
    if (target.isEmpty()) {
        target = NextSerialNumber(c, sb("銷貨出庫資料"), sb("出庫單號"), kDailySerial, p.salesDate);
        c.exec(sb("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號, 客戶簡稱, 請款年月, 備註, 總計, 稅額, 稅後金額, "
                  "借方會計科目, 借方科目名稱, 貸方會計科目, 貸方科目名稱, 審核, 已收金額) "
                  "VALUES (?, ?, ?, ?, ?, '', 0, 0, 0, '1201', '應收帳款', '4101', '銷貨收入', 0, 0)"),
               {target, p.salesDate, p.customer, p.customerName, p.billingMonth});
    } else {
        counter = int(db::jetVal(c.scalar(sb("SELECT MAX(序) FROM 銷貨出庫明細 WHERE 出庫單號 = ?"), {target})));
    }
    std::vector<db::Command> inserts;
    const QString insert = sb("INSERT INTO 銷貨出庫明細 (銷貨單號, 銷貨序, 單別, 紙品代號, 紙品名稱, 基重, 長, 寬, 令重, 規格單位, "
                              "令, 張, 令數, 磅價, 折扣前單價, 折扣, 單價, 單位, 計價單位, 選, 小計, 稅額, 合計, 發票號碼, 說明, "
                              "議價, 議價說明, 確認, 已收金額, 令價加價, 磅價加價, 每磅加價, 現金折扣, 小量加價, 基本量, 序, 出庫單號) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, '', ?, ?, ?, '', 0, "
                              "?, ?, ?, ?, ?, ?, ?, ?)");
    for (const db::Row& r : lines) {
        pricing::PriceRequest q;
        q.party = p.customer;
        q.product = r.text(sb("紙品代號")).trimmed();
        q.pricingUnit = r.text(sb("計價單位")).trimmed();
        q.lineUnit = r.text(sb("單位")).trimmed();
        q.quantity = RoundTo(r.number(sb("應出數量")) - r.number(sb("已出數量")), 3);
        q.sheets = r.number(sb("張"));
        q.ownUnitPrice = r.number(sb("單價"));
        q.reamWeight = r.number(sb("令重"));
        q.surcharges = {r.text(sb("令價加價")), r.text(sb("磅價加價")), r.text(sb("小量加價")), r.text(sb("基本量"))};
        q.taxRate = r.number(sb("發票稅率"));
        const pricing::LinePrice price = pricing::PriceLine(c, pricing::PricingPath::AutomaticSale, q);
        inserts.push_back(
            {insert,
             {p.salesNumber, r.integer(sb("序")), r.text(sb("單別")).trimmed(), q.product, r.text(sb("紙品名稱")).trimmed(),
              r.number(sb("基重")), r.number(sb("長")), r.number(sb("寬")), r.number(sb("令重")), r.text(sb("規格單位")).trimmed(),
              r.number(sb("令")), r.number(sb("張")), price.quantity, price.poundPrice, price.listPrice, price.discount,
              price.unitPrice, q.lineUnit, q.pricingUnit, price.subtotal, price.tax, price.total, r.text(sb("說明")).trimmed(),
              r.value(sb("議價")), r.text(sb("議價說明")).trimmed(), r.value(sb("令價加價")), r.value(sb("磅價加價")),
              price.productPoundSurcharge, r.number(sb("現金折扣")), r.value(sb("小量加價")), r.value(sb("基本量")), ++counter,
              target}});
    }
    c.execAll(inserts);
    return target;
}

QString RepriceSalesLine(db::Connection& c, const QString& salesNumber, int line, double reams, double sheets,
                         double quantity)
{
    const db::Rows rows = c.query(sb("SELECT b.出庫單號, b.序, b.計價單位, b.單價, b.令價加價, b.小量加價, b.發票稅率, d.令數 "
                                     "FROM 銷貨批價 b JOIN 銷貨出庫明細 d ON d.出庫單號 = b.出庫單號 AND d.序 = b.序 "
                                     "WHERE b.銷貨單號 = ? AND b.銷貨序 = ? AND b.已收金額 = 0 ORDER BY b.出庫單號, b.序"),
                                  {salesNumber, line});
    if (rows.empty()) return {};
    const db::Row& r = rows.front();
    if (std::fabs(r.number(7) - quantity) < 1e-9) return {};
    const double subtotal = repricedSubtotal(quantity, r.number(3), r.text(2), r.number(4), r.number(5));
    const LineTax t = TaxOfSubtotal(subtotal, r.number(6));
    c.exec(sb("UPDATE 銷貨出庫明細 SET 令 = ?, 張 = ?, 令數 = ?, 小計 = ?, 稅額 = ?, 合計 = ? WHERE 出庫單號 = ? AND 序 = ?"),
           {reams, sheets, quantity, subtotal, t.tax, t.total, r.text(0), qlonglong(r.number(1))});
    return r.text(0).trimmed();
}

std::set<QString> BillingDocumentsOfSale(db::Connection& c, const QString& salesNumber)
{
    std::set<QString> out;
    for (const db::Row& r : c.query(sb("SELECT DISTINCT 出庫單號 FROM 銷貨出庫明細 WHERE 銷貨單號 = ?"), {salesNumber}))
        out.insert(r.text(0).trimmed());
    return out;
}

namespace {

QString pricedFlag(const QString& billingAlso = {})
{
    return sb("UPDATE 銷貨資料 SET 已批價 = CASE WHEN ") + db::SaleHasUnpricedLine(sb("銷貨資料."), billingAlso) +
           sb(" THEN 0 ELSE 1 END WHERE ");
}

} // namespace

// The marks go with the next statement (db::execLater).
void MarkSalePriced(db::Connection& c, const QString& salesNumber)
{
    db::execLater(c, {{pricedFlag() + sb("銷貨單號 = ?"), {salesNumber}}});
}

void MarkSalesPricedBy(db::Connection& c, const QString& billing, bool withoutIt)
{
    const QString sales = sb("銷貨單號 IN (SELECT 銷貨單號 FROM 銷貨出庫明細 WHERE 出庫單號 = ?)");
    if (withoutIt) db::execLater(c, {{pricedFlag(sb("AND x.出庫單號 <> ?")) + sales, {billing, billing}}});
    else db::execLater(c, {{pricedFlag() + sales, {billing}}});
}
