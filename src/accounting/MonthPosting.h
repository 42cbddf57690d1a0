#pragma once
// Month posting vouchers: one per posting month (過帳資料, keyed by the month 過帳年月 the user
// types), its lines in 過帳明細 numbered 1..n in the order of the window's grid, each with a debit
// side and a credit side. A voucher is proposed from the month's debit and credit totals per
// account (saved query 過帳查詢), corrected, saved, listed and printed as a transfer voucher.
//
//   std::vector<PostingLine> lines = ProposePostingLines(c, "11301");
//   SaveDocument(c, PostingVoucherType(), model);      // checks the month and the date
//   db::Rows page = PreparePostingVoucherPrint(c, sel, 7);   // rows of 傳票查詢_轉帳 to print
#include "common/core/Document.h"
#include <QString>
#include <vector>

// The posting voucher as a document: header 過帳資料, lines 過帳明細 by 序. The save refuses a month
// that is not a month ("「過帳年月」輸入錯誤!") and a date that is not a date ("「日期」輸入錯誤!").
const DocumentType& PostingVoucherType();

// Whether `month` (YYYMM) is a month: CheckRocDate accepts it followed by "01"; "" is none.
bool IsPostingMonth(const QString& month);

// One proposed line, as the grid shows it: amounts as plain texts, "0" for a side without account.
struct PostingLine {
    QString debitCode, debitName, debitAmount = QStringLiteral("0");
    QString creditCode, creditName, creditAmount = QStringLiteral("0");
};

// The month's accounts with a debit total (the debit list) and with a credit total (the credit
// list), in account order, paired line by line: line k holds the k-th of each list, the longer list
// sets the number of lines. Written into this workstation's rows of 過帳資料_暫存 and read back in
// one transaction. RuleViolation for a month that is not a month; db::Error.
std::vector<PostingLine> ProposePostingLines(db::Connection& c, const QString& month);

// The query list: every line of the vouchers dated within the dates whose month (option 0) or
// whose account code or name on either side (option 1) contains `text`; a voucher without lines
// once with empty line columns. Columns 過帳年月 日期 借方代號 借方科目 借方金額 貸方代號 貸方科目
// 貸方金額 H過帳年月; newest first, lines in order.
struct PostingQuery {
    QString sql;
    db::Params params;
};
PostingQuery PostingQueryStatement(int option, const QString& text, const QString& dateFrom, const QString& dateTo);

// Which posting vouchers print.
struct PostingPrintSelection {
    enum Kind { Single, All, Range } kind = Single;
    QString month;          // Single
    QString from, to;       // Range, both included
};

// Fills this workstation's rows of 傳票報表 with the chosen vouchers - per voucher its debit rows
// (序 = i), its credit rows (序 = i + 200) and blank rows (序 = i + 300) up to a whole number of
// pages of `linesPerPage` rows, i counting every row; a voucher of more than 200 debit and credit
// rows numbers its credits from that count and its blanks 100 past it, so that each side keeps
// its order - and reads them back through 傳票查詢_轉帳
// (columns by position: 0 company, 4 voucher, 5 date, 6 account, 7 name, 8 summary, 9 debit,
// 10 credit, 11 and 12 the voucher's totals), ordered by voucher and 序, in one transaction.
db::Rows PreparePostingVoucherPrint(db::Connection& c, const PostingPrintSelection& selection, int linesPerPage);
