#pragma once
// Billing documents of sales (銷貨出庫資料 with its priced lines 銷貨出庫明細) as the sales save and
// the sales delete keep them, inside the caller's transaction:
//
//   PriceSaleAutomatically   the sale's still unpriced lines (銷貨明細查詢) priced into a new billing
//                            document, or into the customer's newest one of the billing month
//   RepriceSalesLine         an unpaid priced line following its sales line's new quantity
//   SettleBillingDocuments   every touched billing document: removed when no line is left, else
//                            re-totalled, and its sales voucher rebuilt
//   MarkSalePriced           the sale's 已批價 (db::SaleToPrice) after its lines or their billing
//   MarkSalesPricedBy        changed, and those of the sales a billing document prices
//
// One re-total rule serves every writer of billing documents: only 銷退 lines subtract, every
// other kind (寄入 included) adds, as the open-item views count.
#include "common/core/PricedDocument.h"
#include <QString>
#include <QStringList>
#include <set>

namespace db { class Connection; }

// For each number: a header without lines is deleted; the rest are re-totalled. Unless the switch
// 不要自動產生會計傳票 is on, each document's sales voucher is then rebuilt from its totals, dated
// with the billing date: debit 借方會計科目 (1201) 稅後金額, credit 貸方會計科目 (4101) 總計 and 2301
// 稅額; no voucher when 稅後金額 is 0 or the document is gone. With the switch on the vouchers stay
// as they were, but those of the documents deleted here go with them. The set is settled in a few
// statements, with what settling each number in turn writes (a new voucher numbered after those
// before it). The voucher names the customer as on file.
void SettleBillingDocuments(db::Connection& c, const std::set<QString>& numbers);
// The same for the document the billing window saves: its voucher names the customer as the
// document stores it (the name the window shows).
void SettleSavedBillingDocument(db::Connection& c, const QString& number);

struct AutomaticPricing {
    QString salesNumber, salesDate, customer, customerName, billingMonth;
    bool accumulate = false;   // into the customer's billing document of the month with the highest number
};
// Prices the lines of the sale that 銷貨明細查詢 still lists, in line order (PriceLine, path
// AutomaticSale). A new billing document, when one is needed, takes the next daily number of the
// sales date. Returns the billing document written into, "" when nothing was priced.
QString PriceSaleAutomatically(db::Connection& c, const AutomaticPricing& p);

// The unpaid priced line of a sales line takes the line's 令, 張 and 令數 and its amounts again at
// its own unit price (the percentage surcharges on lines priced per ream or sheet, the customer's
// tax rate). Returns its billing document; "" when the line has no unpaid priced line or its
// quantity is unchanged.
QString RepriceSalesLine(db::Connection& c, const QString& salesNumber, int line, double reams, double sheets,
                         double quantity);

// The billing documents holding priced lines of the sales document.
std::set<QString> BillingDocumentsOfSale(db::Connection& c, const QString& salesNumber);
// The same as a read to send with others, and the numbers from its rows.
db::Command BillingDocumentsOfSaleRead(const QString& salesNumber);
std::set<QString> BillingDocumentsOfSale(const db::Rows& read);

// 已批價 of the sale: 1 when each of its lines stands on a billing line, else 0.
void MarkSalePriced(db::Connection& c, const QString& salesNumber);
// 已批價 of every sale whose lines the billing document prices. With `withoutIt` the document's own
// lines do not count: call it before they are rewritten or deleted, and again (without) after.
void MarkSalesPricedBy(db::Connection& c, const QString& billing, bool withoutIt);
