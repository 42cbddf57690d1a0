#pragma once
// The chart of accounts (會計科目資料), the account classes (科目分類資料) and the voucher summary
// phrases (摘要資料): reading, writing and deleting one row each, and the codes proposed for new ones.
#include "db/Table.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db { class Connection; }

// ---- accounts -------------------------------------------------------------------------------------

struct AccountRecord {
    QString code;        // 會計科目
    QString name;        // 科目名稱
    QString classCode;   // 分類代號
    QString className;   // 科目分類: the class's description as it was when the account was saved
    QString side;        // 借貸: "借方" or "貸方"
};

// Every stored column that names an account by code (with the column holding its name, if any):
// an account's new code and name reach all of them. The posted months (過帳明細) keep theirs.
struct AccountColumn {
    const char* table;
    const char* codeColumn;
    const char* nameColumn;   // nullptr: the code alone
};
const db::WrittenTables<AccountColumn>& AccountColumns();

// The accounts the rest of the system relies on by code: they are never changed nor deleted.
const QStringList& FixedAccountCodes();
bool IsFixedAccount(const QString& code);

// Every value trimmed; nullopt when there is no account with that code.
std::optional<AccountRecord> ReadAccount(db::Connection& c, const QString& code);
// One transaction, every value trimmed.
//   oldCode empty: inserts the account.
//   oldCode set (an edit of that account, possibly under a new code): refused with RuleViolation
//     "固定科目不可修改!" for a fixed account; otherwise every column of AccountColumns carrying
//     the old code gets the new code (and its name column the new name), and the row is updated.
// A code that exists throws db::Error (isUniqueViolation) and nothing is written.
void WriteAccount(db::Connection& c, const AccountRecord& r, const QString& oldCode = {});
// Refused with RuleViolation "固定科目不可刪除!" for a fixed account, and under "刪除警告"
// ("<feature>中\r\n包含此筆相關資料, 故無法刪除資料!") while a transfer or cash voucher line names it.
// The documents' and banks' account columns are not tested: they keep the code.
void RemoveAccount(db::Connection& c, const QString& code);
// "0001" on an empty chart, else NextMasterCode of the highest code in text order.
QString ProposeAccountCode(db::Connection& c);

// ---- account classes ----------------------------------------------------------------------------

struct AccountClassRecord {
    QString code;          // 分類代號
    QString description;   // 分類說明
};

std::optional<AccountClassRecord> ReadAccountClass(db::Connection& c, const QString& code);
// One transaction: with oldCode set the row under it is deleted first; then the row is inserted.
// Accounts keep the class code and description they were saved with. Duplicate: db::Error.
void WriteAccountClass(db::Connection& c, const AccountClassRecord& r, const QString& oldCode = {});
void RemoveAccountClass(db::Connection& c, const QString& code);

// ---- voucher summaries --------------------------------------------------------------------------

struct SummaryRecord {
    QString code;      // 代號
    QString text;      // 摘要說明
    QString remark;    // 備註
};

std::optional<SummaryRecord> ReadSummary(db::Connection& c, const QString& code);
// As WriteAccountClass.
void WriteSummary(db::Connection& c, const SummaryRecord& r, const QString& oldCode = {});
void RemoveSummary(db::Connection& c, const QString& code);
// "00001" on an empty table, else NextMasterCode of the highest code in text order.
QString ProposeSummaryCode(db::Connection& c);
