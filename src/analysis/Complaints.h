#pragma once
// Customer complaints, table 客訴資料: one row per complaint about delivered paper, numbered by
// month (RocMonth + a serial of four digits), with copies of the keying clerk's, customer's and
// mill's names taken at save time. The complaint window is its only writer; the share analysis
// counts the complaints of a date range per category. Rules throw RuleViolation (ComplaintFieldError
// when a field is at fault) with the message the window shows.
#include "common/core/Record.h"
#include "common/core/RuleViolation.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db { class Connection; }

// A refused value and the column of the field it came from.
class ComplaintFieldError : public FieldRuleViolation {
public:
    ComplaintFieldError(const QString& text, const QString& column, Icon icon)
        : FieldRuleViolation(text, column, QStringLiteral("錯誤"), icon)
    {
    }
};

// Before a save, in this order:
//   - 日期, 上游理賠日期, 下游理賠日期 of exactly 6 characters get a leading "0";
//   - a code whose name is blank is dropped: 客戶代號 (客戶簡稱), 鍵機人員代號 (鍵機人員), 廠商代號 (廠商簡稱);
//   - in an edit (`editing`) 單號 must not be blank ("「單號」欄位不可為空白!", stop icon);
//   - 日期, 上游理賠日期, 下游理賠日期 must each be empty or a RocDate ("「日期」日期輸入錯誤!",
//     "「上游理賠日期」日期輸入錯誤!", "「下游理賠日期」日期輸入錯誤!", exclamation icon);
//   - 上游賠錢 and 下游賠錢 must each be empty or a number ("「上游賠錢」輸入錯誤!", ..., exclamation).
// Every refusal is a ComplaintFieldError under "錯誤" naming its column.
void CheckComplaint(Record& r, bool editing);

// The number the next complaint of the month of `today` (a RocDate) gets: its RocMonth and one more
// than the month's highest serial, "0001" for the first. Numbers of another form (typed by hand)
// neither count nor stop the series. RuleViolation when the month's 9999 numbers are used.
QString NextComplaintNumber(db::Connection& c, const QString& today);

// The complaint of `number` (trimmed): every column as trimmed text (a null as "", amounts in their
// shortest form); nullopt when there is none.
std::optional<Record> ReadComplaint(db::Connection& c, const QString& number);

// Saves in one transaction and returns the number stored.
//   `oldNumber` empty: a new complaint; a blank 單號 draws NextComplaintNumber(today) inside the
//     transaction, so two workstations never draw the same number; `drawn`, when given, takes the
//     number as soon as it is drawn, so a caller sees whether a failure came before or after it.
//   otherwise: the row of `oldNumber` takes every column, its number among them; when that row has
//     gone meanwhile nothing is written and RuleViolation "此筆資料已不存在, 無法更新!" (title
//     "更新錯誤") is thrown.
// Texts are stored trimmed (blank as ""), amounts as numbers (blank as null). A number that exists
// throws db::Error (isUniqueViolation) and nothing stays written.
QString WriteComplaint(db::Connection& c, const Record& r, const QString& oldNumber, const QString& today,
                       QString* drawn = nullptr);

// The party whose code, short name or index code equals `key` exactly, when exactly one does:
// 客戶代號, 客戶簡稱, 電話1, 傳真號碼, 聯絡人, 發票稅率, 統一編號, 結帳日, 通訊地址, 送貨地址1, 送貨地址2,
// 送貨地址3, 業務員代號, 業務員名稱 (trimmed); empty when none or several match.
QStringList FetchCustomerByKey(db::Connection& c, const QString& key);
// The same over the vendors: 廠商代號, 廠商簡稱, 電話1, 傳真號碼, 聯絡人, 發票稅率, 統一編號, 通訊地址,
// 送貨地址1, 送貨地址2, 送貨地址3.
QStringList FetchVendorByKey(db::Connection& c, const QString& key);
// The staff member whose 人員代號 or 姓名 equals `key` (staff who have left included): 人員代號, 姓名
// of the first in code order; empty when none.
QStringList FetchStaffByKey(db::Connection& c, const QString& key);

// The complaint categories: the phrases of category "12-分類" in code order.
QStringList ComplaintCategories(db::Connection& c);

// ---- share analysis ----------------------------------------------------------------------------

struct ComplaintShareLine {
    QString category;   // 分類 as stored; "" for complaints without one
    int count = 0;
    QString share;      // ComplaintShareText(count, total)
};
struct ComplaintShares {
    int total = 0;      // complaints in the range, over all categories
    std::vector<ComplaintShareLine> lines;   // largest count first, equal counts by category
};

// The complaints whose 日期 lies between `from` and `to` (text order, both included) per category.
ComplaintShares ReadComplaintShares(db::Connection& c, const QString& from, const QString& to);

// A category's share of all: count / total * 100 with two decimals (half away from zero) and " ％";
// "0 ％" when total is 0.
QString ComplaintShareText(double count, double total);
