/*
 * Reads partners, products and document lines out of other areas' tables for the invoice windows.
 * Keys are trimmed and bound as parameters, and single records come back as trimmed strings
 * addressed by position, so the order of a SELECT list is part of the contract with the callers.
 * Partner lookups insist on one match, product and invoice lookups take the first row under a
 * fixed order, and the line functions return all rows. Finding nothing gives an empty result, not
 * an error.
 */
#include "invoicing/InvoiceSources.h"
#include "invoicing/UniformInvoice.h"
#include "db/Database.h"

namespace {

// Numeric columns such as 發票稅率 become text here as well, so a caller that calculates with them
// converts them back.
std::vector<QString> trimmedRow(const db::Row& r)
{
    std::vector<QString> out;
    for (int i = 0; i < r.size(); ++i) out.push_back(r.text(i).trimmed());
    return out;
}

// Two or more matches count as none: if a key is one customer's 客戶簡稱 and another's 索引簡碼, two rows
// arrive and the result is empty, so a partner is not picked by chance.
std::vector<QString> exactlyOne(const db::Rows& rows)
{
    return rows.size() == 1 ? trimmedRow(rows.front()) : std::vector<QString>{};
}

} // namespace

std::vector<QString> FetchCustomerRow(db::Connection& c, const QString& key)
{
    // Bound once per placeholder. A customer whose code and short name both equal the key is still
    // a single row, because the OR tests sit in one SELECT.
    const QString k = key.trimmed();
    return exactlyOne(c.query(QStringLiteral("SELECT 客戶代號, 客戶簡稱, 電話1 AS 聯絡電話, 傳真號碼, 聯絡人, 發票稅率, 統一編號, 結帳日, "
                                             "通訊地址, 送貨地址1, 送貨地址2, 送貨地址3, 業務員代號, 業務員名稱, 稅率別, 月數, 區域 "
                                             "FROM 客戶資料 WHERE 客戶代號 = ? OR 客戶簡稱 = ? OR 索引簡碼 = ? ORDER BY 客戶代號"),
                              {k, k, k}));
}

// Positions 0 to 6 mean the same as in FetchCustomerRow. There is no 結帳日 here, so 通訊地址 is at 7
// where a customer row has it at 8.
std::vector<QString> FetchVendorRow(db::Connection& c, const QString& key)
{
    const QString k = key.trimmed();
    return exactlyOne(c.query(QStringLiteral("SELECT 廠商代號, 廠商簡稱, 電話1 AS 聯絡電話, 傳真號碼, 聯絡人, 發票稅率, 統一編號, 通訊地址, "
                                             "送貨地址1, 送貨地址2, 送貨地址3 "
                                             "FROM 廠商資料 WHERE 廠商代號 = ? OR 廠商簡稱 = ? OR 索引簡碼 = ? ORDER BY 廠商代號"),
                              {k, k, k}));
}

// The trimming serves the comparison only: "磅 " gives "令", but any other unit goes back exactly as
// passed, blanks included.
QString ListPriceUnit(const QString& pricingUnit)
{
    return pricingUnit.trimmed() == QStringLiteral("磅") ? QStringLiteral("令") : pricingUnit;
}

std::vector<QString> FetchPartyRow(db::Connection& c, bool customer, const QString& key)
{
    return customer ? FetchCustomerRow(c, key) : FetchVendorRow(c, key);
}

std::vector<QString> FetchProductRow(db::Connection& c, const QString& key, bool inStockOnly, bool codeOnly)
{
    const QString k = key.trimmed();
    // The brackets keep the stock condition on both alternatives; without them AND would bind to
    // the name test alone and a code match would ignore the stock. With the stock asked for, an
    // empty product is passed over for the next code of the same name. The parameter list must
    // follow codeOnly, one value or two.
    const db::Rows rows = c.query(
        QStringLiteral("SELECT 紙品代號, 性質, 紙品名稱, 長, 寬, 廠牌, 規格單位, 計價單位, 基重, 令重, 重量, 安全庫存, 庫存上限, "
                       "包裝方式, 進貨牌價, 銷貨牌價, 每磅加價, 絲向, 條碼, 類別, 庫存數量 AS 庫存, 認定類別, 倉別, 批號, 特性1, 特性2, "
                       "特性3, 特性4, 特性5, 特性6, 每束張數, 捲筒 FROM 紙品資料 WHERE (紙品代號 = ?%2)%1 "
                       "ORDER BY 紙品代號 LIMIT 1")
            .arg(inStockOnly ? QStringLiteral(" AND 庫存數量 > 0") : QString(), codeOnly ? QString() : QStringLiteral(" OR 紙品名稱 = ?")),
        codeOnly ? db::Params{k} : db::Params{k, k});
    return rows.empty() ? std::vector<QString>{} : trimmedRow(rows.front());
}

// One value per billing row, not added up, so a caller can tell several billings from one.
std::vector<double> MonthlyBillingNets(db::Connection& c, const QString& month, const QString& customer)
{
    std::vector<double> out;
    for (const db::Row& r : c.query(QStringLiteral("SELECT 合計 FROM 每月請款 WHERE 請款年月 = ? AND 客戶代號 = ?"),
                                    {month.trimmed(), customer.trimmed()}))
        out.push_back(r.number(0));
    return out;
}

std::vector<RegisterLine> RegisterSaleLines(db::Connection& c, const QString& invoiceNumber)
{
    std::vector<RegisterLine> out;
    // COALESCE keeps entries without a 單別, which a bare <> would drop because NULL compares as
    // unknown. The unit is column 3 but the third member of RegisterLine, hence the changed order
    // when the rows are copied.
    for (const db::Row& r : c.query(QStringLiteral("SELECT d.產品代號, d.產品名稱, d.數量, d.單位, d.單價, d.金額 FROM 銷項發票明細 d "
                                                   "JOIN 銷項發票資料 h ON h.單號 = d.單號 "
                                                   "WHERE h.發票號碼 = ? AND COALESCE(h.單別, '') <> '銷貨折讓' ORDER BY d.單號, d.序"),
                                    {invoiceNumber.trimmed()}))
        out.push_back({r.text(0).trimmed(), r.text(1).trimmed(), r.text(3).trimmed(), r.number(2), r.number(4), r.number(5)});
    return out;
}

std::vector<QString> RegisterInvoiceCustomer(db::Connection& c, const QString& invoiceNumber)
{
    // An allowance entry still yields its customer when the number has no sale entry. The join
    // leaves out entries whose customer code is missing from 客戶資料.
    const db::Rows rows = c.query(QStringLiteral("SELECT c.客戶代號, c.客戶簡稱, c.發票稅率, c.稅率別 FROM 銷項發票資料 h "
                                                 "JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號 WHERE h.發票號碼 = ? "
                                                 "ORDER BY CASE WHEN h.單別 = '銷貨' THEN 0 ELSE 1 END, h.單號 LIMIT 1"),
                                  {invoiceNumber.trimmed()});
    return rows.empty() ? std::vector<QString>{} : trimmedRow(rows.front());
}

QString InvoiceOfDeliveryNote(db::Connection& c, const QString& note)
{
    // The newest as the embedded engine takes it: an undated invoice only when no other is dated.
    const db::Rows rows = c.query(QStringLiteral("SELECT 發票號碼 FROM 發票列印作業 WHERE 送貨單號 = ? AND ") + ValidInvoiceCondition() + QStringLiteral(" ORDER BY ") +
                                      db::nullsAsEmbedded({QStringLiteral("建檔日期 DESC")}, c.engine()) +
                                      QStringLiteral(", 發票號碼 DESC LIMIT 1"),
                                  {note.trimmed()});
    return rows.empty() ? QString() : rows.front().text(0).trimmed();
}

// The query selects no unit, so the unit of each line stays blank.
std::vector<RegisterLine> DeliveryNoteLines(db::Connection& c, const QString& note)
{
    std::vector<RegisterLine> out;
    for (const db::Row& r : c.query(QStringLiteral("SELECT 紙品代號, 紙品名稱, 令數, 單價, 小計 FROM 銷貨明細 WHERE 銷貨單號 = ? ORDER BY 序"),
                                    {note.trimmed()}))
        out.push_back({r.text(0).trimmed(), r.text(1).trimmed(), QString(), r.number(2), r.number(3), r.number(4)});
    return out;
}

// The same four columns in the same order as RegisterInvoiceCustomer, so both results can be read
// alike.
std::vector<QString> DeliveryNoteCustomer(db::Connection& c, const QString& note)
{
    const db::Rows rows = c.query(QStringLiteral("SELECT c.客戶代號, c.客戶簡稱, c.發票稅率, c.稅率別 FROM 銷貨資料 s "
                                                 "JOIN 客戶資料 c ON c.客戶代號 = s.客戶代號 WHERE s.銷貨單號 = ?"),
                                  {note.trimmed()});
    return rows.empty() ? std::vector<QString>{} : trimmedRow(rows.front());
}
