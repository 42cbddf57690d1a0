#pragma once
// Issued uniform invoices: a header in 發票列印作業 with one to six lines in 發票明細, kept by the
// invoice issuing window. Saved and deleted each in one transaction that keeps the invoice numbers
// of the sales documents (銷貨資料.發票號碼) in step.
//
// The model's header holds the columns of 發票列印作業 (內稅 and 銷帳 as "1"/"0"), its lines
// 品名代號, 發票品名, 數量, 單位, 單價 and 金額. A new invoice saved without a number takes the
// next number of its period's booklet ranges (InvoiceNumbers.h).
#include "common/core/Document.h"
#include <QString>

inline const QString kTaxable = QStringLiteral("應稅");
inline const QString kZeroRated = QStringLiteral("零稅率");
inline const QString kTaxExempt = QStringLiteral("免稅");
inline constexpr int kInvoiceMaxLines = 6;

// The condition of a valid invoice on 發票列印作業 under `alias`: every one but the void ("Y"),
// an invoice whose flag is missing (older or converted data) included.
inline QString ValidInvoiceCondition(const QString& alias = QString())
{
    return QStringLiteral("COALESCE(%1作廢, 'N') <> 'Y'").arg(alias.isEmpty() ? QString() : alias + QLatin1Char('.'));
}

// 數量 x 單價 rounded to a whole unit.
double InvoiceLineAmount(double quantity, double price);

struct InvoiceTotals {
    double net = 0, tax = 0, total = 0;   // 合計, 稅額, 總計
    bool operator==(const InvoiceTotals&) const = default;
};
// The amounts of an invoice whose line amounts sum to `lineSum`, at the fixed rate of 5 percent:
// taxable and tax added: tax = 5 % of the sum; taxable and tax included: net = sum / 1.05; zero-
// rated, exempt or no kind: no tax.
InvoiceTotals ComputeInvoiceTotals(double lineSum, const QString& taxKind, bool taxIncluded);
// The sum of the lines' 金額.
double InvoiceLineSum(const DocumentModel& doc);

// 建檔日期 as stored, YYY-MM-DD, from a typed YYY-MM-DD, YY-MM-DD, YYYMMDD or YYMMDD; "" when it
// is not a real day.
QString InvoiceDateText(const QString& typed);

const DocumentType& UniformInvoiceType();

// The model made ready for the save: 建檔日期 normalised, 合計 / 稅額 / 總計 from the lines (as
// they are under a tax kind the list lacks), 列印 "N" (every save makes an invoice unprinted again).
void CompleteInvoice(DocumentModel& doc);

// The checks of a save, in this order, each a RuleViolation with its message and title:
// required fields and at least one line, the stock of the lines (switch 無庫存不可出貨), complete
// lines, the dates and the period, the tax kind and the void flag, a total that is not zero. A
// printed invoice keeps its stored tax kind, date, period and (unchanged) lines past those checks.
// Throws db::Error.
void CheckInvoiceInput(db::Connection& c, const DocumentModel& doc);
// The lines whose 數量 exceeds the stock of their product, as "1 , 3"; "" when none is short.
// Lines without a product code are no stock and are passed over. Throws db::Error.
QString ShortInvoiceLines(db::Connection& c, const DocumentModel& doc);

// CompleteInvoice, then SaveDocument: the number as typed (checked against the period's ranges
// when it is new or changed) or the next of the period; a changed number moves the sales
// documents that carried the old one. Returns the number. Throws RuleViolation, db::Error.
QString SaveInvoice(db::Connection& c, DocumentModel doc);
// Deletes the invoice and empties the number on its sales documents, in one transaction.
void DeleteInvoice(db::Connection& c, const QString& number);

// The highest stored number in text order over every period; found = false for none.
QString LastInvoiceNumber(db::Connection& c, bool* found);
