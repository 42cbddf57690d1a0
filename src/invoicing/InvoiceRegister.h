#pragma once
// The VAT registers of invoices: for each uniform invoice the company issues (output) or receives
// (input), an entry of kind sale or allowance (銷貨 / 銷貨折讓, 進貨 / 進貨折讓) with its lines.
// The key 單號 is the invoice number followed by the kind, so one number may stand once per kind.
//
// The model's header holds 發票號碼, 單別, 發票日期, 發票月份, the party's code and short name,
// 備註, 合計, 稅額, 總計; its lines 產品代號, 產品名稱, 數量, 單位, 單價, 金額. CompleteRegisterEntry
// derives the rest (單號, 合計 from the lines, 總計, the signed quantities of the registers).
#include "common/core/Document.h"
#include "invoicing/PartySide.h"

const DocumentType& RegisterType(const PartySide& side);

// 單號 = 發票號碼 + 單別; 合計 = the lines' 金額 summed and rounded to a whole unit; 總計 = 合計 + 稅額
// (稅額 as the window shows it); each line's signed quantity (negated for an allowance).
void CompleteRegisterEntry(const PartySide& side, DocumentModel& doc);
// The checks of a save, in order, each a RuleViolation with its message (title "錯誤"): number,
// date and period not empty, a real date, the number's form, the period's form, the kind.
void CheckRegisterEntry(const PartySide& side, const DocumentModel& doc);
// Complete, then save in one transaction; returns the 單號. A changed number or kind moves the
// entry (header and lines) to its new 單號. Throws RuleViolation, db::Error (單號 in use).
QString SaveRegisterEntry(db::Connection& c, const PartySide& side, DocumentModel doc);
void DeleteRegisterEntry(db::Connection& c, const PartySide& side, const QString& key);

// The register's order, in which its windows step through it: 發票月份, 發票日期, 發票號碼, 單號,
// a null read as an empty text (first), alike on both engines.
db::KeyRange RegisterNavigation();
// The newest entry's 單號 in that order (the navigation's last); found = false for an empty register.
QString LatestRegisterKey(db::Connection& c, const PartySide& side, bool* found);
// The proposal for a new entry: after the highest number of the period in the register, same
// letters, serial + 1 (eight digits); "" when the period has none (entries without a number not
// counted) or its serial is at 99999999.
QString ProposeRegisterNumber(db::Connection& c, const PartySide& side, const QString& period);
// Whether the uniform invoice is issued (in 發票列印作業).
bool InvoiceIssued(db::Connection& c, const QString& number);
