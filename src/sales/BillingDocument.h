#pragma once
// Billing documents (批價: 銷貨出庫資料 with its priced lines 銷貨出庫明細) as the pricing window saves
// and deletes them, each in one transaction (SaveDocument, RemoveDocument):
//
//   check        customer, billing date (its daily serial numbers the document), billing month, at
//                least one line, the number not taken; a sales line priced in no other billing
//                document nor twice in this one; a stored line with receipts kept in the document
//                with its amount and kind, and the customer kept once money was received; a stored
//                line an invoice backfill names kept (RefuseDeletingBackfilled)
//   post         a renumbered document's receipt lines follow it; each line's 已收金額 re-summed from
//                the receipt lines against it; the header re-totalled (SettleBillingDocuments) and
//                its sales voucher rebuilt; the price memory of every line
//   deleteGuard  no line with money received, none an invoice backfill invoices (RefuseDeletingBackfilled),
//                read inside the transaction
//   reverse      (edit, delete) and post: the 已批價 of the sales its lines price (MarkSalesPricedBy)
//
// The price memory: with the switch 客戶單價回填 a line without a negotiated price writes its prices
// into the customer's list of its pricing unit (WriteBackPartyPrice, dated by the billing date);
// every line sets its product's 銷貨牌價 (and 每磅售價 when priced per pound).
//
// 已收金額 (receipts) and 發票號碼 (invoice backfill) of the lines, and the header's 已收金額, are
// written by others and stay out of the save; the header totals are the re-total's. A line's
// 發票號碼 typed in the window comes as its choice "發票號碼" and is written then.
#include "common/core/Document.h"

class BillingDocumentType : public DocumentType {
public:
    BillingDocumentType();

    QString newNumber(db::Connection& c, const DocumentModel& doc) const override;
    void deleteGuard(db::Connection& c, const QString& number) const override;
    void reverse(db::Connection& c, const QString& number) const override;
    void removeOwned(db::Connection& c, const QString& number) const override;
    void check(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
    void post(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
    void deriveLine(const DocumentModel& doc, DocumentValues& line) const override;
};

const BillingDocumentType& BillingDocument();

// The questions the window asks (Yes goes on, No leaves the save) before it saves a billing document
// of the customer with this total after tax, in order: the customer's open amount (銷貨未銷明細)
// above a credit limit other than 0; the total above a single-document limit above 0. Empty when
// neither applies. Reads outside any transaction; the answers decide nothing inside the save.
QStringList BillingCreditWarnings(db::Connection& c, const QString& customer, double totalAfterTax);
