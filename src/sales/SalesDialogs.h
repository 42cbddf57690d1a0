#pragma once
// What the small windows around sales entry read and write, without widgets: the edit log, the
// document's remarks and their defaults, the no-pricing flag, the keying clerk, a line's warehouse
// split and consignment marks, and the lists of the sales lookups. Every value is a bound parameter;
// writers join the caller's transaction or open one of their own. Throws db::Error.
#include "common/core/ListQuery.h"
#include "db/Database.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <utility>

// ---- edit log --------------------------------------------------------------------------------
// Who saved a document and when (人員, 時間), by 時間 then 序: `kind` "銷貨" reads 記錄_銷貨,
// "進貨" 記錄_進貨; any other kind lists nothing.
db::Rows ReadEditLog(db::Connection& c, const QString& kind, const QString& number);

// ---- remarks ---------------------------------------------------------------------------------
inline constexpr int kRemarkLines = 5;
// 備註1..5 of the sales document, trimmed; nothing when no document has the number.
std::optional<QStringList> ReadDocumentRemarks(db::Connection& c, const QString& number);
// Stores the five lines (trimmed) on the stored document in one transaction; false, and nothing
// written, when no document has the number. The edit log is not written.
bool SaveDocumentRemarks(db::Connection& c, const QString& number, const QStringList& lines);
// The default remarks a new sales document starts with (the first row of 銷貨備註預設值, trimmed);
// nothing when the table is empty.
std::optional<QStringList> ReadRemarkDefaults(db::Connection& c);
// Replaces the defaults by exactly one row of the five lines (trimmed), in one transaction.
void SaveRemarkDefaults(db::Connection& c, const QStringList& lines);

// ---- no-pricing flag -------------------------------------------------------------------------
// 不批價 of the stored document (null or empty counts as not set); nothing when there is none.
std::optional<bool> ReadNoPricingFlag(db::Connection& c, const QString& number);
// Sets 不批價 (1 or 0) in one transaction; false, and nothing written, when there is no such document.
bool SaveNoPricingFlag(db::Connection& c, const QString& number, bool set);

// ---- keying clerk ----------------------------------------------------------------------------
// The first staff member (departed ones too) whose 人員代號 or 姓名 equals `text`: code and name,
// trimmed; nothing when none does.
std::optional<std::pair<QString, QString>> FindStaffByCodeOrName(db::Connection& c, const QString& text);

// ---- warehouse split of a sales line ---------------------------------------------------------
// The stored deduction rows of one sales line (its number, stock item and 序), by 序: 日期, 紙品代號,
// 單位, 令, 張, 數量, 倉別, 時間.
db::Rows ReadSplitRows(db::Connection& c, const QString& salesNumber, const QString& item, int line);
// A row's quantity in reams is ReamCount(令, 張) (master/PaperUnits.h).
// Refuses (RuleViolation) a split whose quantities do not add up to the line's 令數 (3 decimals):
// `quantities` one per row.
void CheckSplitTotal(const QList<double>& quantities, double lineReams);

// ---- consignment marks of a sales line -------------------------------------------------------
// Whether the sales line (number, 序) has a stored consignment document: intake (寄庫入庫資料)
// or withdrawal (寄庫出庫資料).
bool HasLineConsignment(db::Connection& c, bool intake, const QString& salesNumber, int line);

// ---- lookups ---------------------------------------------------------------------------------
// Customers that may be shipped to (客戶 = 1, or neither role flag), not graded "不可出貨" (an
// empty grade is not), whose 客戶代號 or 客戶簡稱 contains `key` or whose 索引簡碼 equals it; every
// such customer when none matches. With `consignedOnly` only customers of the view 客戶寄庫.
// 19 columns: 客戶代號, 客戶簡稱, 聯絡電話, 傳真號碼, 聯絡人, 發票稅率, 統一編號, 結帳日, 通訊地址,
// 送貨地址1..3, 業務員代號, 業務員名稱, 稅率別, 月數, 區域, 經驗傳承, 等級.
db::Rows ReadSalesCustomerLookup(db::Connection& c, const QString& key, bool consignedOnly);
ListQuery SalesCustomerLookupQuery(const QString& key, bool consignedOnly);   // the same as statements
// The delivery points of the customers whose code contains `customer` (客戶送貨地點), as parties of
// 客戶資料 matched by `key` as above; no fallback. 11 columns: 客戶代號, 客戶簡稱, 聯絡電話, 傳真號碼,
// 聯絡人, 發票稅率, 統一編號, 通訊地址, 送貨地址 (送貨地址1), 送貨地址2, 送貨地址3.
db::Rows ReadDeliveryPointLookup(db::Connection& c, const QString& customer, const QString& key);
// The designated-delivery parties (指送客戶資料) matched by `key`; all when none matches. The same
// 11 columns, 發票稅率 0.
db::Rows ReadDesignatedPartyLookup(db::Connection& c, const QString& key);
// Each customer and billing month with unpriced sales lines (the lines 銷貨明細查詢 lists) whose
// customer matches `key` (no fallback), by 客戶代號, 請款年月. Columns 客戶代號, 客戶簡稱, 請款年月,
// 聯絡電話, 發票稅率, 結帳日, 月數.
db::Rows ReadUnpricedCustomerLookup(db::Connection& c, const QString& key);
ListQuery UnpricedCustomerLookupQuery(const QString& key);   // the same as statements, read in pages
// The statement of those rows for the customers (客戶資料 c) that `match` (with its values) keeps,
// empty: all; its first rows come at once, however many sales wait to be priced. With `after` (a
// listed row's 客戶代號 and 請款年月), the rows that follow that row.
db::Command UnpricedCustomersRead(db::Engine engine, const QString& match, const db::Params& matchParams,
                                  const db::Params& after = {});

// One row per 銷貨 line of the customer dated `from`..`to` (text compare) whose product's code
// begins with `filter` or whose name contains it, newest sale first, then by 紙品代號: 銷貨日, the
// product's columns (紙品代號 … 條數), 寄庫數 (the customer's consigned balance), 單價 and 小計 of
// the line's priced line (0 when not priced). 37 columns.
db::Rows ReadSalesHistoryLookup(db::Connection& c, const QString& customer, const QString& from, const QString& to,
                                const QString& filter);
// The first day of the month of the day 180 days before `today`, and the last day of `today`'s
// month: the history lookup's default range, as RocDates.
std::pair<QString, QString> SalesHistoryDefaultRange(const QDate& today);

// Sales lines (銷貨查詢資料) whose 銷貨單號 contains `key`, by 銷貨單號, 序. Columns 銷貨單號, 單別,
// 銷貨日期, 客戶, 紙品代號, 紙品名稱, 令數.
db::Rows ReadSalesLineFinder(db::Connection& c, const QString& key);
ListQuery SalesLineFinderQuery(const QString& key);   // the same as statements, read as the list scrolls

// Every brand's 名稱 (紙品廠牌資料), by 代號.
QStringList ReadBrandNames(db::Connection& c);
// Whether the sales document holds a line with that 序.
bool IsStoredSalesLine(db::Connection& c, const QString& salesNumber, int line);
