#pragma once
// The vendors, table 廠商資料, who are also the peer traders of paper lending, and their
// sub-records (memo, contacts, delivery points, discounts per paper category). A save carries a
// changed code or short name into every table that copies it and gives a new vendor its price
// lists; a delete is refused while documents name the vendor. Rules throw RuleViolation with the
// message the window shows; database failures throw db::Error (a duplicate key: isUniqueViolation).
#include "common/core/Record.h"
#include "db/Database.h"
#include "master/PartyRules.h"
#include <QString>
#include <optional>

// Every column of the row, texts trimmed (null as ""), numbers as numbers; nullopt when none.
std::optional<Record> ReadVendor(db::Connection& c, const QString& code);

// Before a save: 建檔日期 of 6 characters gets a leading "0" (in `r`); when `editing`, 廠商代號 must not
// be blank ("「廠商代號」欄位不可為空白!"); 廠商簡稱 and 廠商全銜 must not be blank ("「廠商簡稱」、「廠商全銜」
// 欄位不可為空白!"), both with the stop icon; 建檔日期 must be empty or a RocDate ("「建檔日期」日期輸入錯誤!",
// exclamation icon); all under "錯誤".
void CheckVendor(Record& r, bool editing);

// Whether another vendor has the same 廠商簡稱, or (each when given) 電話1, 電話2, 傳真號碼, 統一編號.
bool HasProbableVendorDuplicate(db::Connection& c, const Record& r);

// Saves in one transaction, after CheckVendor, and returns the code written. Adding (`oldCode`
// empty): a blank code takes the next vendor code ("0001" on an empty table), then the row and one
// price-list row per product (PriceListSeeding). Editing: when the code differs or was unlocked
// (`codeUnlocked`), or the stored short name differs, both are first carried into every table of
// VendorCodeCopies() under `oldCode`, then the row is rewritten. 備註 is never written here (the memo window keeps it). A vendor gone meanwhile
// throws RuleViolation "依廠商代號顯示資料發生錯誤!"; a code taken throws db::Error (isUniqueViolation).
QString WriteVendor(db::Connection& c, const Record& r, const QString& oldCode = {}, bool codeUnlocked = false);

// A copy of `r` (the window's values, without 備註) under `newCode`, one transaction: the row and the
// four price lists of `sourceCode` (prices and dates unchanged). No contacts, delivery points or
// discounts. An empty new code is refused ("「廠商代號」欄位不可為空白!").
void CopyVendor(db::Connection& c, const Record& r, const QString& sourceCode, const QString& newCode);

// One transaction: refused ("<feature>中\r\n包含此筆相關資料, 故無法刪除資料!" under "刪除警告") while a
// table of VendorDeleteGuards() names the code (its documents, the lending documents naming it as
// the peer); otherwise the row, its contacts, price lists, price agreements, category discounts and
// delivery points are deleted. Its invoice registrations (廠商發票登錄資料) stay as they are.
void RemoveVendor(db::Connection& c, const QString& code);

// MasterCode after the highest 廠商代號 in text order; "0001" on an empty table.
QString ProposeVendorCode(db::Connection& c);

const PartyCodeCopies& VendorCodeCopies();
const std::vector<PartyDeleteGuard>& VendorDeleteGuards();

// Quick find: the code of a vendor whose 廠商簡稱 or 廠商代號 equals `shortName` and/or whose 電話1
// equals `phone` (exact; the given ones must all match); "" when none.
QString QuickFindVendor(db::Connection& c, const QString& shortName, const QString& phone);

// The roster's rows: every column of 廠商資料 as the print range selects them, in code order.
RosterQuery VendorRosterQuery(const QString& from, const QString& to);

// ---- sub-records ---------------------------------------------------------------------------------

// 備註 as stored; nullopt when the vendor does not exist. The save writes the text as given into an
// existing row and nothing for an unknown code.
std::optional<QString> ReadVendorMemo(db::Connection& c, const QString& code);
void SaveVendorMemo(db::Connection& c, const QString& code, const QString& text);
// 廠商明細: 聯絡人, 電話1, 電話2, 行動電話, 說明, by 序; saved with 序 = line number.
db::Rows ReadVendorContacts(db::Connection& c, const QString& code);
void SaveVendorContacts(db::Connection& c, const QString& code, const SheetLines& lines);
// 廠商送貨地點: 代號, 簡稱, 區域, by 代號. Two lines with one 代號 throw db::Error (isUniqueViolation).
db::Rows ReadVendorDeliveryPoints(db::Connection& c, const QString& code);
void SaveVendorDeliveryPoints(db::Connection& c, const QString& code, const SheetLines& lines);
// 廠商紙類折扣 as the customer's (Customers.h): 代號, 類別, 令折扣, 張折扣, 廠商代號.
db::Rows ReadVendorCategoryDiscounts(db::Connection& c, const QString& code);
void SaveVendorCategoryDiscounts(db::Connection& c, const QString& code, const SheetLines& lines);
