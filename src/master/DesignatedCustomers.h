#pragma once
// Designated-delivery customers, table 指送客戶資料: third parties to which customers' goods are
// shipped directly, in a code space of their own (apart from 客戶資料). The window
// frm指送客戶系統 is the only writer; sales entry reads the table for its ship-to parties.
// Rules throw RuleViolation with the message the window shows.
#include "common/core/Record.h"
#include "db/Database.h"
#include "master/Staff.h"   // FindSalesman
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The code proposed for a new party: NextMasterCode of the highest code in text order ("C0099"
// -> "C0100", "A12B3" -> "A0013", "ABC" -> "ABC"); "" on an empty table (the user types one).
QString ProposeDesignatedCustomerCode(db::Connection& c);

// Before a save, in this order:
//   - 建檔日期 of exactly 6 characters gets a leading "0";
//   - a 業務員代號 whose 業務員名稱 is blank is dropped (a code never resolved to a name);
//   - 客戶代號, 客戶簡稱 and 客戶全銜 must not be blank
//     ("「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!", stop icon);
//   - 建檔日期 must be empty or a RocDate ("「建檔日期」日期輸入錯誤!", exclamation icon).
// Both messages under "錯誤".
void CheckDesignatedCustomer(Record& r);

// Whether another stored party looks like `r` (the question before adding one): the same
// 客戶簡稱, or, for each that is not blank, the same 電話1, 電話2, 傳真號碼 or 統一編號.
bool HasDesignatedCustomerLookalike(db::Connection& c, const Record& r);

// One transaction. `oldCode` empty: inserts the record. Otherwise the row under `oldCode` takes
// the record's columns, its code among them (a rename touches no other table); when that row
// has gone meanwhile (deleted at another workstation) nothing is written and RuleViolation
// "此筆資料已不存在, 無法更新!" (title "更新錯誤") is thrown. A code that exists throws db::Error
// (isUniqueViolation) and nothing stays written. Columns the record does not carry (索引簡碼)
// stay as stored.
void WriteDesignatedCustomer(db::Connection& c, const Record& r, const QString& oldCode = {});

// The quick find: the code of the party whose 客戶簡稱 equals `shortName` and whose 客戶代號
// equals `code`, each only when given (exact, not trimmed further); the first in code order, or
// "" when none. Both empty gives "".
QString FindDesignatedCustomer(db::Connection& c, const QString& shortName, const QString& code);


// The grades a party may have: the phrases of category "08-客戶等級" in code order.
QStringList DesignatedCustomerGrades(db::Connection& c);

// The roster's selection, all columns of 指送客戶資料, for the print range and salesman filter:
//   from "-8": the party `to`;  "-9": every party;  else the codes from `from` to `to` (text
//   order, both included); each ordered by code, and only parties whose 業務員代號 or 業務員名稱
//   contains `salesman` (ignoring case; an empty filter passes every party).
struct DesignatedCustomerSelection {
    QString sql;
    db::Params params;
};
DesignatedCustomerSelection DesignatedCustomerRoster(const QString& from, const QString& to, const QString& salesman);
