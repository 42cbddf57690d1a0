#pragma once
// Reading and writing users: the two rows of 使用者資料 / 使用者資料明細, the staff
// members users are taken from, and deleting users. No widgets here; the user windows call it.
#include "db/Database.h"
#include <QString>
#include <optional>
#include <vector>

// One user's rights in the order of permissionModules().
struct UserRights {
    std::vector<bool> moduleFlags = std::vector<bool>(15, false);     // the module check boxes
    std::vector<QString> featureStrings = std::vector<QString>(15);   // "1"/"0" per feature box
};

struct StoredUser {
    bool found = false;            // a 使用者資料 row exists
    QString 管理者, 代號, 姓名;      // trimmed
    bool hasDetail = false;        // a 使用者資料明細 row exists
    UserRights rights;             // trimmed stored values (empty when no detail row)
};

// What the user settings window saves.
struct UserSave {
    bool adding = false;           // false: edit the user editCode
    QString editCode;
    bool administrator = false;    // the user edited is an administrator: everything granted
    QString code, name;            // adding: the new user's code and name
    QString password;              // typed; trimmed before hashing; "" keeps the stored one when editing
    UserRights rights;             // from the check boxes
};

// The user's rows (code compared exactly, bound).
StoredUser ReadUser(db::Connection& c, const QString& code);

// What the user signed in (login()) may save: only an administrator gives rights he lacks himself
// ("你沒有的權限, 不可給予其他使用者!"), and a user left with any right has a password, typed now or
// stored before ("有權限的使用者, 密碼不可為空白!"); both RuleViolation under "儲存錯誤".
void CheckUserSave(db::Connection& c, const UserSave& u);
// Both rows in one transaction, after CheckUserSave. Throws RuleViolation or db::Error (a duplicate
// code is a unique violation; editing a user whose 使用者資料 row has gone is an ordinary error) and
// writes nothing then.
void WriteUser(db::Connection& c, const UserSave& u);

// The first staff member whose 人員代號 or 姓名 equals `text`, whether or not he has left: code and name, trimmed.
std::optional<std::pair<QString, QString>> FindStaffMember(db::Connection& c, const QString& text);

// Every user, ordered by 代號: 管理者, 代號, 姓名 and the fifteen rights in table order (no password).
db::Rows ReadAllUsers(db::Connection& c);

// How the overview shows a ModuleRight: "Y" all, "*" some, "N" anything else.
QString RightSymbol(const QString& moduleRight);

// Before a delete: a user shown as administrator (flag "Y") is refused with RuleViolation
// "此使用者是系統管理者, 所以無法刪除!" under "刪除訊息" (information icon).
void CheckUserRemovable(const QString& shownAdminFlag);
// Only an administrator deletes users: the user signed in is refused otherwise, with RuleViolation
// "只有系統管理者可以刪除使用者!" under "刪除訊息" (information icon).
void CheckMayRemoveUsers();
// Deletes both rows of a user in one transaction, after CheckMayRemoveUsers. An administrator's rows
// are never deleted: the stored flag refuses as CheckUserRemovable does.
void RemoveUser(db::Connection& c, const QString& code);

// A user's own password change: `oldPassword` must match the stored one and the new one, not blank,
// be typed twice alike; stored only as its salted hash. Throws RuleViolation (nothing written)
// otherwise.
// After a login: a password stored under older hashing limits is stored again under today's. A
// failure leaves the old hash, which still verifies; the next login tries again.
void StorePasswordAgainIfOld(db::Connection& c, const QString& code, const QString& password, const QString& stored);

void ChangeOwnPassword(db::Connection& c, const QString& code, const QString& oldPassword, const QString& newPassword,
                       const QString& confirmation);
