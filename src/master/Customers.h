#pragma once
// The customers, table 客戶資料, and their sub-records (contacts, bank accounts, credit notes,
// delivery points, invoice notes per billing month, discounts per paper category). A save carries a
// changed code or short name into every table that copies it and gives a new customer its price
// lists; a delete is refused while documents name the customer. Rules throw RuleViolation with the
// message the window shows; database failures throw db::Error (a duplicate key: isUniqueViolation).
#include "common/core/Record.h"
#include "db/Database.h"
#include "master/PartyRules.h"
#include "master/Staff.h"   // FindSalesman
#include <QString>
#include <optional>
#include <utility>

// Every column of the row, texts trimmed (null as ""), numbers as numbers; nullopt when none.
std::optional<Record> ReadCustomer(db::Connection& c, const QString& code);

// Before a save: 建檔日期 of 6 characters gets a leading "0" (in `r`); 客戶代號, 客戶簡稱 and 客戶全銜 must
// not be blank ("「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!", stop icon), 建檔日期 must be empty or
// a RocDate ("「建檔日期」日期輸入錯誤!", exclamation icon); both under "錯誤".
void CheckCustomer(Record& r);

// Whether another customer has the same 客戶簡稱, or (each when given) 電話1, 電話2, 傳真號碼, 統一編號:
// the warning "資料重複!! 確定新增此筆資料?" before a new customer is written.
bool HasProbableCustomerDuplicate(db::Connection& c, const Record& r);

// Saves in one transaction, after CheckCustomer. Adding (`oldCode` empty): the row, then one
// price-list row per product (PriceListSeeding). Editing: when the code differs or was unlocked
// (`codeUnlocked`), or the stored short name differs, both are first carried into every table of
// CustomerCodeCopies() under `oldCode`, then the row is rewritten (its key may change). A customer gone meanwhile throws RuleViolation
// "依客戶代號顯示資料發生錯誤!"; a code taken by another customer throws db::Error (isUniqueViolation).
// Nothing stays written on any failure.
void WriteCustomer(db::Connection& c, const Record& r, const QString& oldCode = {}, bool codeUnlocked = false);

// A copy of `r` (the window's values) under `newCode`, one transaction: the row, then the contacts
// and delivery points of `sourceCode` (trimmed; delivery points without 區域; rows the new code had
// in those two tables go first) and its four price lists (prices and dates unchanged). No seeding.
// An empty new code is refused ("「客戶代號」欄位不可為空白!").
void CopyCustomer(db::Connection& c, const Record& r, const QString& sourceCode, const QString& newCode);

// One transaction: refused ("<feature>中\r\n包含此筆相關資料, 故無法刪除資料!" under "刪除警告") while a
// table of CustomerDeleteGuards() names the code; otherwise the row, its sub-records, its price lists,
// price agreements and per-product sales prices (紙品銷貨牌價), its invoice registrations (客戶發票登錄資料)
// and its entries in other customers' and the vendors' delivery points are deleted.
void RemoveCustomer(db::Connection& c, const QString& code);

// MasterCode after the highest 客戶代號 in text order; "" on an empty table.
QString ProposeCustomerCode(db::Connection& c);

// The tables that copy a customer's code (and short name), in the order a save rewrites them.
const PartyCodeCopies& CustomerCodeCopies();
// The references that refuse a delete, in the order they are checked.
const std::vector<PartyDeleteGuard>& CustomerDeleteGuards();

// The marks of the record page: whether the customer has invoice notes, bank accounts, credit notes.
struct CustomerMarks {
    bool invoiceNotes = false, banks = false, creditNotes = false;
};
CustomerMarks ReadCustomerMarks(db::Connection& c, const QString& code);


// Quick find: the code of a customer whose 客戶簡稱 equals `shortName` and/or whose 客戶代號 equals
// `code` (exact; the given ones must all match); "" when none.
QString QuickFindCustomer(db::Connection& c, const QString& shortName, const QString& code);

// The one customer whose 客戶代號, 客戶簡稱 or 索引簡碼 equals `entry`: code and short name; nullopt
// when none or several match.
std::optional<std::pair<QString, QString>> FindCustomerByEntry(db::Connection& c, const QString& entry);
// The same for a ship-to party, whatever its 客戶 and 廠商 flags: code, short name, 電話1 and 送貨地址1.
struct PartyShipTo {
    QString code, name, phone, address;
};
std::optional<PartyShipTo> FindShipToByEntry(db::Connection& c, const QString& entry);

// The roster's rows: every column of 客戶資料 as the print range selects them ("-8": the code in
// `to`; "-9": all; else the codes from..to in text order), in code order, and when `salesman` is not
// empty only those whose 業務員代號 or 業務員名稱 contains it.
RosterQuery CustomerRosterQuery(const QString& from, const QString& to, const QString& salesman);

// ---- sub-records: each read in the order of its window's sheet, each save one transaction that
// replaces the customer's rows by the lines (texts trimmed) ----------------------------------------

// 客戶明細: 聯絡人, 地址, 電話, 傳真, 行動電話, 備註, by 序; saved with 序 = line number.
db::Rows ReadCustomerContacts(db::Connection& c, const QString& code);
void SaveCustomerContacts(db::Connection& c, const QString& code, const SheetLines& lines);
// 客戶銀行明細: 銀行, 帳號, 往來狀況, by 序.
db::Rows ReadCustomerBanks(db::Connection& c, const QString& code);
void SaveCustomerBanks(db::Connection& c, const QString& code, const SheetLines& lines);
// 客戶特性說明: 特性說明, by 序. The save also writes 員工人數, 創立年份, 資本額, 客戶性質 (`figures`, in
// that order, trimmed) into the customer's row when there is one.
db::Rows ReadCustomerCreditNotes(db::Connection& c, const QString& code);
void SaveCustomerCredit(db::Connection& c, const QString& code, const QStringList& figures, const SheetLines& notes);
// 經驗傳承 as stored (untrimmed); nullopt when the customer does not exist. The save writes the text
// as given into an existing row; it writes nothing for an unknown code.
std::optional<QString> ReadCustomerExperience(db::Connection& c, const QString& code);
void SaveCustomerExperience(db::Connection& c, const QString& code, const QString& text);
// 客戶送貨地點: 代號, 簡稱, 區域, by 代號. Two lines with one 代號 throw db::Error (isUniqueViolation).
db::Rows ReadCustomerDeliveryPoints(db::Connection& c, const QString& code);
void SaveCustomerDeliveryPoints(db::Connection& c, const QString& code, const SheetLines& lines);
// 客戶發票資料: 請款年月, 發票號碼, 說明, by 請款年月.
db::Rows ReadCustomerInvoiceNotes(db::Connection& c, const QString& code);
void SaveCustomerInvoiceNotes(db::Connection& c, const QString& code, const SheetLines& lines);
// 客戶紙類折扣 of existing categories: 代號, 類別 (the category's name), 令折扣, 張折扣, 客戶代號, by 代號.
// The save deletes every row of the customer (also of categories gone) and writes 代號 (column 1),
// 令折扣 and 張折扣 (columns 3 and 4, the numbers their texts begin with).
db::Rows ReadCustomerCategoryDiscounts(db::Connection& c, const QString& code);
void SaveCustomerCategoryDiscounts(db::Connection& c, const QString& code, const SheetLines& lines);

