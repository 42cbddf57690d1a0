#pragma once
// Intake documents (進料入庫資料 with their priced lines 進料入庫明細) as the purchase save and the
// purchase delete keep them, inside the caller's transaction:
//
//   PricePurchaseAutomatically  the purchase's open lines (進貨批價查詢: 令數 ≠ 已入數量) priced
//                               into a new intake document, or into the vendor's newest one of the
//                               payment month and kind
//   RepriceIntakeLine           a purchase line's quantity change carried into its first unpaid
//                               priced line
//   SettleIntakeDocuments       every touched intake document: removed with its voucher when no
//                               line is left, else re-totalled and its 進料 voucher rebuilt
//
// One re-total rule serves every writer of intake documents (purchase entry, the intake window,
// bulk repricing): only 退貨 lines subtract, every other kind (寄存 included) adds.
#include "db/Database.h"
#include <QString>
#include <QStringList>
#include <set>
#include <vector>

// The condition (on the columns 已付金額, 進貨單號, 入庫單號, 進貨序 of `alias`) under which a priced
// line counts as paid: an amount paid on it, or a payment line naming it.
QString IntakeLinePaidCondition(const QString& alias);

// The signed sums of the document's lines written into its header; see PricedDocument.h.
void RetotalIntakeDocument(db::Connection& c, const QString& number);

// For each number: a header without lines is deleted; the rest are re-totalled. Unless the switch
// 不要自動產生會計傳票 is on, each document's 進料 voucher is then rebuilt from its header, dated
// with its 入庫日期: debit 借方會計科目 (5201 進貨) 總計 and 1301 進項稅額 稅額, credit 貸方會計科目
// (2201 應付帳款) 稅後金額; no voucher when 稅後金額 is 0 or the document is gone. With the switch
// on the vouchers stay as they were, but those of the documents deleted here go with them. The set
// is settled in a few statements, with what settling each number in turn writes.
void SettleIntakeDocuments(db::Connection& c, const std::set<QString>& numbers);

struct AutomaticIntakePricing {
    QString purchaseNumber, purchaseDate, vendor, vendorName, warehouse, paymentMonth, kind;
    bool accumulate = false;   // into the vendor's intake document of the month and kind with the highest number
};
// Prices the open lines of the purchase in line order (PriceLine, path AutomaticIntake), each for
// its open quantity. A new intake document, when one is needed, takes the next daily number of the
// purchase date and the accounts 5201 / 2201. Returns the intake document written into, "" when
// nothing was open.
QString PricePurchaseAutomatically(db::Connection& c, const AutomaticIntakePricing& p);

// The purchase line's first unpaid priced line takes the change `delta` of the line's quantity and
// its amounts again at its own unit price and the vendor's tax rate; 令 and 張 follow the line's
// when the priced quantity becomes the line's `quantity`. Returns its intake document; "" when the
// line has no unpaid priced line.
QString RepriceIntakeLine(db::Connection& c, const QString& purchaseNumber, int line, double delta, double reams,
                          double sheets, double quantity);

// A saved intake document: re-totalled and, unless the switch 不要自動產生會計傳票 is on, its 進料
// voucher rebuilt as SettleIntakeDocuments does; a renumbered document (storedNumber, the number
// before this save) keeps its voucher's ID. `alongside`: the caller's reads, sent with the voucher's
// first read (or alone); their rows are returned. `expectedDate`, `expectedAccounts`: what the
// caller wrote into the header (the voucher's reads then go with its first).
std::vector<db::Rows> SettleSavedIntakeDocument(db::Connection& c, const QString& number, const QString& storedNumber,
                                                const std::vector<db::Command>& alongside = {}, const QString& expectedDate = {},
                                                const QStringList& expectedAccounts = {});

// 已付金額 of every priced line of the intake document = the sum of the stored payment lines that
// name it (本次沖帳 + 折讓金額 + 折讓稅額 as stored: 原本次沖帳, 原折讓金額, 原折讓稅額). Sent with
// the caller's next statement (db::execLater), as is KeepReceivedQuantitiesOf's.
void ResumIntakePaidAmounts(db::Connection& c, const QString& intakeNumber);

// The same for the priced lines that the stored lines of payment `paymentNumber` name; with
// `leaveOut` the payment's own lines do not count (the payment is being taken back).
void ResumPaidAmountsOfPayment(db::Connection& c, const QString& paymentNumber, bool leaveOut);

// 進貨明細.已入數量 of every line of the purchases = the 令數 of the intake lines that price it,
// summed (0 without any), and the purchases' 已入庫 (db::PurchaseReceivedInFull) after them. Every
// writer of intake lines keeps them in its own transaction.
void KeepReceivedQuantities(db::Connection& c, const QStringList& purchaseNumbers);
// The same for the purchases the stored lines of intake document `intakeNumber` name; with
// `leaveOut` that document's own lines do not count (it is being taken back).
void KeepReceivedQuantitiesOf(db::Connection& c, const QString& intakeNumber, bool leaveOut);

// The intake documents holding priced lines of the purchase document.
std::set<QString> IntakeDocumentsOfPurchase(db::Connection& c, const QString& purchaseNumber);
