#pragma once
// Allowances against issued (output) or received (input) uniform invoices: a header in
// 銷項折讓資料 / 進項折讓資料 (the party, the date, the sums) and lines in 銷項折讓明細 / 進項折讓明細,
// each crediting one line of a registered invoice, with its amount and its tax at 5 percent.
// Numbered per month (RocMonth + 4 digits) from the day of the save.
//
// The model's header holds 作業日期, the party's code and short name; its lines 發票號碼, 發票年月,
// 發票日期, 產品代號, 產品名稱, 數量, 單價, 折讓金額, 營業稅額, 營業金額.
#include "common/core/Document.h"
#include "common/core/ListQuery.h"
#include "invoicing/PartySide.h"
#include <vector>

const DocumentType& AllowanceType(const PartySide& side);

struct AllowanceAmounts {
    double amount = 0, tax = 0, total = 0;   // 折讓金額, 營業稅額, 營業金額
    bool operator==(const AllowanceAmounts&) const = default;
};
// From a quantity and a unit price: amount = quantity x price, tax = 5 % of the amount, each
// rounded to a whole unit (halves away from zero).
AllowanceAmounts AllowanceFromQuantity(double quantity, double price);
// From an amount typed (rounded to a whole unit).
AllowanceAmounts AllowanceFromAmount(double amount);

// The header's 合計, 稅額 and 總計 = the sums of the lines' 折讓金額, 營業稅額 and 營業金額.
void CompleteAllowance(DocumentModel& doc);
// 作業日期 empty or a real day ("「作業日期」日期輸入錯誤!", title "錯誤").
void CheckAllowance(const DocumentModel& doc);
// Complete, then save in one transaction (a new allowance without a number takes the next of
// today's month); returns the number. Throws RuleViolation, db::Error (number in use).
QString SaveAllowance(db::Connection& c, const PartySide& side, DocumentModel doc);
void DeleteAllowance(db::Connection& c, const PartySide& side, const QString& number);

// Lines of the side's registered invoices that an allowance may credit (entries of kind sale
// only), by 發票號碼 exactly or by its beginning, of the parties whose code contains `party`:
// 發票號碼, 發票年月, 發票日期, 產品代號, 產品名稱, 合計, 稅額, 總計, by number, period, date,
// product and line. Throws db::Error.
db::Rows AllowanceInvoiceLines(db::Connection& c, const PartySide& side, const QString& number, bool numberPrefix,
                               const QString& party);
// The same rows as statements, for a list read as the user scrolls (ListCursor).
ListQuery AllowanceInvoiceLinesQuery(const PartySide& side, const QString& number, bool numberPrefix, const QString& party);
