#pragma once
// What the invoice windows fetch from other areas' tables: customers, vendors and products by an
// exact key, the monthly billing of a customer, and the lines of an output register entry that
// invoice issuing takes over. The rows come back in the column order of the lookups' chosen rows.
#include <QString>
#include <vector>

namespace db { class Connection; }

// 客戶代號, 客戶簡稱, 電話1 (聯絡電話), 傳真號碼, 聯絡人, 發票稅率, 統一編號, 結帳日, 通訊地址,
// 送貨地址1, 送貨地址2, 送貨地址3, 業務員代號, 業務員名稱, 稅率別, 月數, 區域: the one customer whose
// 客戶代號, 客戶簡稱 or 索引簡碼 equals the key; empty when none or several do. Throws db::Error.
std::vector<QString> FetchCustomerRow(db::Connection& c, const QString& key);
// 廠商代號, 廠商簡稱, 電話1 (聯絡電話), 傳真號碼, 聯絡人, 發票稅率, 統一編號, 通訊地址, 送貨地址1,
// 送貨地址2, 送貨地址3: the one vendor whose 廠商代號, 廠商簡稱 or 索引簡碼 equals the key.
std::vector<QString> FetchVendorRow(db::Connection& c, const QString& key);
// The 32 columns the product lookups return (紙品代號, 性質, 紙品名稱, 長, 寬, 廠牌, 規格單位, 計價單位,
// 基重, 令重, 重量, 安全庫存, 庫存上限, 包裝方式, 進貨牌價, 銷貨牌價, 每磅加價, 絲向, 條碼, 類別, 庫存數量,
// 認定類別, 倉別, 批號, 特性1..特性6, 每束張數, 捲筒) of the product with the lowest code whose 紙品代號 or
// 紙品名稱 equals the key (with stock only when asked); empty when none. Throws db::Error.
std::vector<QString> FetchProductRow(db::Connection& c, const QString& key, bool inStockOnly, bool codeOnly = false);
// The unit of an invoice line priced at a product's list price: a product priced by the pound ("磅")
// has its list price per ream, so its line counts in "令"; any other unit is its own.
QString ListPriceUnit(const QString& pricingUnit);
// FetchCustomerRow or FetchVendorRow.
std::vector<QString> FetchPartyRow(db::Connection& c, bool customer, const QString& key);

// 合計 of the customer's rows of the saved query 每月請款 for the billing month. Throws db::Error.
std::vector<double> MonthlyBillingNets(db::Connection& c, const QString& month, const QString& customer);

struct RegisterLine {
    QString product, name, unit;
    double quantity = 0, price = 0, amount = 0;
};
// The lines of the sale entries of the output register under the invoice number, by 序 (the
// allowance entries of the same number are credits and are left out). Throws db::Error.
std::vector<RegisterLine> RegisterSaleLines(db::Connection& c, const QString& invoiceNumber);
// The customer of the invoice number's register entry (a sale entry first): 客戶代號, 客戶簡稱,
// 發票稅率, 稅率別; empty when none. Throws db::Error.
std::vector<QString> RegisterInvoiceCustomer(db::Connection& c, const QString& invoiceNumber);

// The newest valid issued invoice started from the delivery note (送貨單號); "" when none.
QString InvoiceOfDeliveryNote(db::Connection& c, const QString& note);
// The lines of a delivery note (銷貨明細 by 序): 紙品代號, 紙品名稱, 令數 as the quantity, 單價, 小計.
std::vector<RegisterLine> DeliveryNoteLines(db::Connection& c, const QString& note);
// The customer of a delivery note: 客戶代號, 客戶簡稱, 發票稅率, 稅率別; empty when none.
std::vector<QString> DeliveryNoteCustomer(db::Connection& c, const QString& note);
