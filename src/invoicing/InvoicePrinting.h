#pragma once
// Printing of uniform invoices: the selection of valid invoices, their print mark, the rows of
// this workstation's print table 發票明細報表 padded to whole forms of six lines, read back
// through the saved query 發票列印作業查詢; the print offsets of the pre-printed forms; the
// company texts of printed headings.
#include "db/Database.h"
#include <QString>

// The selection of a print run. Void invoices are never selected.
enum class InvoicePrintChoice {
    Single = 0,   // the invoice `from`
    All = 1,      // every invoice
    Range = 2,    // from `from` to `to`, both included, in text order
};

// Rebuilds this workstation's rows of 發票明細報表 from the lines of the selected valid invoices:
// 序 from 1 through the invoice, blank rows up to a multiple of six (six for an invoice without
// lines); with `markPrinted` it also marks them printed (列印 "Y"). One transaction; returns the
// number of invoices selected, 0 when none (then nothing is changed). Throws db::Error.
int PrepareInvoicePrint(db::Connection& c, InvoicePrintChoice choice, const QString& from, const QString& to = {},
                        bool markPrinted = true);
// Marks printed (列印 "Y") the invoices of this workstation's prepared run that are still valid, in
// one transaction: a run prepared without its mark, once it has come out. Throws db::Error.
void MarkPreparedInvoicesPrinted(db::Connection& c);
// The rows of this workstation's last prepared run, by 發票號碼 and 序. Throws db::Error.
db::Rows InvoicePrintRows(db::Connection& c);
// The rows' columns as the invoice layouts read them by position (0 發票號碼 ... 17 總計).
inline constexpr int kInvoicePrintColumns = 18;


// The print offsets of the invoice forms, in twips; the defaults replace a missing row or value.
inline constexpr int kDefaultTopOffset = 600;
inline constexpr int kDefaultLeftOffset = 200;
struct InvoiceOffsets {
    int top = kDefaultTopOffset, left = kDefaultLeftOffset;
};
InvoiceOffsets ReadInvoiceOffsets(db::Connection& c);
// The offsets as stored: texts ("" for a missing row or value).
void ReadStoredInvoiceOffsets(db::Connection& c, QString& top, QString& left);
// Replaces the table's row by one row with the two values ("" stores none), in one transaction.
// RuleViolation for a text that is no whole number. Throws db::Error.
void WriteInvoiceOffsets(db::Connection& c, const QString& top, const QString& left);

// The invoices not written off (銷帳 0 or none), void ones included, of customers on file. Throws
// db::Error.
int UnpaidInvoiceCount(db::Connection& c);
