#pragma once
// The staff, table 人員資料, who are also the system's users: saving a staff member writes the
// user rows of 使用者資料 / 使用者資料明細 and carries a code or name into every table that
// copies them; deleting one is refused while documents still name the person. The rules throw
// RuleViolation with the message the window shows.
#include "common/core/Record.h"
#include <QString>
#include <optional>
#include <utility>

namespace db { class Connection; }

// Every column of the row but the two password hashes, which are never shown.
std::optional<Record> ReadStaff(db::Connection& c, const QString& code);

// Before a save: the five dates of exactly 6 characters get a leading "0" (in `r`); then
// 人員代號 and 姓名 must not be blank ("「人員代號」、「姓名」欄位不可為空白!", stop icon) and each date,
// in the order 出生日期 到職日期 離職日期 加保日期 退保日期, must be empty or a RocDate
// ("「<column>」日期輸入錯誤!", exclamation icon), both under "錯誤".
void CheckStaff(Record& r);

// Saves in one transaction, after CheckStaff. Adding (`oldCode` empty): the staff row with the
// empty password and the new user's 使用者資料 / 使用者資料明細 rows without any right. Editing:
// first the code and name are replaced in every table that copies them (under `oldCode`), then
// the staff row is updated; passwords, rights and the administrator flag of the user rows stay as
// stored, and so do the password columns of the staff row (the record's are ignored).
// A duplicate code throws db::Error (isUniqueViolation); nothing stays written.
void WriteStaff(db::Connection& c, const Record& r, const QString& oldCode = {});

// Before the delete question: the shown record's 管理者 "Y" refuses it
// ("此使用者是系統管理者，故無法刪除!" under "無法刪除", exclamation icon).
void CheckStaffRemovable(const Record& shown);

// One transaction: refuses an administrator (as above, by the stored flag), then checks
// customers, sales, purchases, dispatch, complaints and designated-delivery customers in that
// order (the first that names the code refuses: "<feature>中\r\n包含此筆相關資料, 故無法刪除資料!"
// under "刪除警告", exclamation icon), then deletes the staff row and both user rows.
void RemoveStaff(db::Connection& c, const QString& code);

// The code proposed for a new staff member: NextMasterCode of the highest; "" on an empty table.
QString ProposeStaffCode(db::Connection& c);

// The staff member whose 人員代號 or 姓名 equals `text` exactly, staff who have left included,
// of a 部門 containing `department` when one is given: {code, name} of the first in code order,
// trimmed; nullopt when none.
std::optional<std::pair<QString, QString>> FindSalesman(db::Connection& c, const QString& text, const QString& department = {});
