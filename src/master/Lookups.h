#pragma once
// The lists of the lookup windows, without widgets: each function reads the rows one lookup shows
// for a search text, its columns in the order the lookup hands the chosen row over.
//
// Matching: "contains" and "begins with" compare the text literally (% and _ are plain characters)
// and ignore the case of letters; an empty search text matches every row. The search text is used
// as given, so blanks the caller leaves in it take part in the match. Where a function falls back
// to a wider list when nothing matches, its comment says so.
#include "common/core/ListQuery.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
class Rows;
} // namespace db

// Customers whose 客戶代號 or 客戶簡稱 contains `key` or whose 索引簡碼 equals it, by 客戶代號;
// every customer when none does. 18 columns: 客戶代號, 客戶簡稱, 聯絡電話, 傳真號碼, 聯絡人, 發票稅率,
// 統一編號, 結帳日, 通訊地址, 送貨地址1..3, 業務員代號, 業務員名稱, 稅率別, 月數, 區域, 客戶全銜.
db::Rows ReadCustomerLookup(db::Connection& c, const QString& key);
// The same rows as statements, for a list read as the user scrolls (ListCursor); likewise the
// *Query functions below.
ListQuery CustomerLookupQuery(const QString& key);

// Parties that may receive goods directly (廠商 = 1, or neither role flag set), matched as above;
// every such party when none matches. 11 columns: 客戶代號, 客戶簡稱, 聯絡電話, 傳真號碼, 聯絡人,
// 發票稅率, 統一編號, 通訊地址, 送貨地址 (送貨地址1), 送貨地址2, 送貨地址3.
db::Rows ReadShipToLookup(db::Connection& c, const QString& key);
ListQuery ShipToLookupQuery(const QString& key);

// Customers matched as ReadCustomerLookup, leaving out the codes of `exclude` (each trimmed, blank
// ones ignored); no fallback. The first 17 columns of ReadCustomerLookup.
db::Rows ReadCustomerLookupExcluding(db::Connection& c, const QString& key, const QStringList& exclude);
ListQuery CustomerLookupExcludingQuery(const QString& key, const QStringList& exclude);

// Vendors whose 廠商代號 or 廠商簡稱 contains `key` or whose 索引簡碼 equals it, by 廠商代號; every
// vendor when none does. 13 columns: 廠商代號, 廠商簡稱, 聯絡電話, 傳真號碼, 聯絡人, 發票稅率, 統一編號,
// 通訊地址, 送貨地址1..3, 付款天數, 廠商全銜.
db::Rows ReadVendorLookup(db::Connection& c, const QString& key);
ListQuery VendorLookupQuery(const QString& key);

// Staff without a 離職日期 whose 人員代號 or 姓名 contains `key`, by 人員代號; every such member when
// none does. A non-empty `dept` keeps both lists to staff whose 部門 contains it. Columns 人員代號, 姓名.
db::Rows ReadStaffLookup(db::Connection& c, const QString& key, const QString& dept = {});

// Every bank by 銀行代號: 銀行代號, 銀行名稱, 帳號, 會計科目代號.
db::Rows ReadBankLookup(db::Connection& c);

// Phrases whose 類別 begins with `category`, by 代號; no fallback. Columns 代號, 內容, 備註.
db::Rows ReadPhraseLookup(db::Connection& c, const QString& category);

// Which columns the product lists read: all, or only those the lookup windows show (the others
// come back null; the window reads the chosen row in full).
enum class LookupColumns { All, Shown };

// What the product lookup with stock shows beside each product.
struct ProductStockFilter {
    QString partyCode;   // customer whose consigned quantities fill 寄庫數量 (empty: 0 everywhere)
    QString warehouse;   // empty: 目前庫存 is the total stock; else that warehouse's stock (0 without a row)
};
// Products whose 紙品代號 begins with `key` or whose 紙品名稱 contains it, by 紙品代號, once each;
// no fallback. 34 columns: 紙品代號, 性質, 紙品名稱, 長, 寬, 廠牌, 規格單位, 單位 (計價單位), 基重, 令重,
// 重量, 安全庫存, 庫存上限, 包裝方式, 進貨牌價, 銷貨牌價, 每磅加價, 絲向, 條碼, 類別, 目前庫存, 認定類別,
// 倉別, 批號, 特性1..6, 每束張數, 捲筒, 條數 (條束), 寄庫數量 (numbers; the window shows the two
// quantities as StockText). `key` and the filter values are trimmed.
db::Rows ReadProductStockLookup(db::Connection& c, const QString& key, const ProductStockFilter& filter = {},
                                LookupColumns columns = LookupColumns::All);
// The same rows as statements, for a list read as the user scrolls (ListCursor); `c` tells how
// common the search text is, which decides how the statements find it.
ListQuery ProductStockLookupQuery(db::Connection& c, const QString& key, const ProductStockFilter& filter = {},
                                  LookupColumns columns = LookupColumns::All);
// The row of the product `code` as ReadProductStockLookup gives it; no row for an unknown code.
db::Rows ReadProductStockLookupRow(db::Connection& c, const QString& code, const ProductStockFilter& filter = {});

// Who asks for the general product list, and whether goods without stock may be shipped.
struct ProductFilter {
    bool noShipWithoutStock = false;   // the setting 無庫存不可出貨 is on
    bool invoiceCaller = false;        // invoice issuing asks
};
// Products whose 紙品代號 or 紙品名稱 contains `key` (trimmed), by 紙品代號; invoice issuing with the
// setting on sees only products whose 庫存數量 is above 0. When none matches: every product, only
// those in stock whenever the setting is on. The first 32 columns of ReadProductStockLookup, except
// that column 20 is 庫存, the total stock.
db::Rows ReadProductLookup(db::Connection& c, const QString& key, const ProductFilter& filter = {},
                           LookupColumns columns = LookupColumns::All);
// The same rows as statements, for a list read as the user scrolls (ListCursor), as above.
ListQuery ProductLookupQuery(db::Connection& c, const QString& key, const ProductFilter& filter = {}, LookupColumns columns = LookupColumns::All);
// The row of the product `code` as ReadProductLookup gives it; no row for an unknown code.
db::Rows ReadProductLookupRow(db::Connection& c, const QString& code);

// Paper categories whose 代號 or 類別 contains `key`, by 代號; no fallback. Columns 代號, 類別.
db::Rows ReadCategoryLookup(db::Connection& c, const QString& key);

// Every brand's 名稱, by 代號.
db::Rows ReadBrandLookup(db::Connection& c);

// Accounts whose 會計科目 contains `key`, by 會計科目; every account when none does.
// Columns 會計科目, 科目名稱, 分類代號, 科目分類, 借貸.
db::Rows ReadAccountCodeLookup(db::Connection& c, const QString& key);

// Accounts whose 會計科目 or 科目名稱 contains `key`, by 會計科目; no fallback. Columns 會計科目, 科目名稱.
db::Rows ReadAccountLookup(db::Connection& c, const QString& key);

// A stock quantity as the product lookups hand it over: a blank before zero and positive numbers,
// a minus before negative ones, the shortest number text (" 12.5", " 0", "-3").
QString StockText(double quantity);
