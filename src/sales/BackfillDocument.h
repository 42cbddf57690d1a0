#pragma once
// Invoice backfill documents (補填發票資料 with their lines 補填發票明細): one uniform invoice tied to
// priced lines of one customer that were priced without an invoice number. Saved and deleted each in
// one transaction (SaveDocument, RemoveDocument):
//
//   check    the customer, the invoice date, the number not taken; a line whose priced line exists
//            names one of that customer's, standing in no other backfill document, and a line with
//            money received keeps its amounts (all read inside the transaction); a line whose priced
//            line is gone is stored and writes nothing
//   reverse  the invoice number taken off the stored lines' priced lines
//   post     each line's priced line (when there is exactly one) gets the line's 小計, 稅額, 合計 and
//            the invoice number; every
//            billing document whose amounts changed is re-totalled and its voucher rebuilt
//            (SettleBillingDocuments)
//
// Numbered by today's date (daily serial). A delete leaves the amounts the lines wrote.
#include "common/core/Document.h"

class BackfillDocumentType : public DocumentType {
public:
    BackfillDocumentType();

    QString newNumber(db::Connection& c, const DocumentModel& doc) const override;
    void reverse(db::Connection& c, const QString& number) const override;
    void check(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
    void post(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
};

const BackfillDocumentType& BackfillDocument();

// A priced line a backfill document invoices is not deleted with its sale or billing document, or
// the backfill line would name a line that a later document given the number brings: refused under
// "刪除警告" ("『補填發票號碼』中\r\n包含此筆相關資料, 故無法刪除資料!") while a backfill line names a
// priced line of the sale (Sale) or of the billing document (Billing) `number`.
enum class BackfilledDocument { Sale, Billing };
void RefuseDeletingBackfilled(db::Connection& c, BackfilledDocument kind, const QString& number);
// The same as a read to send with others, and the refusal from its rows.
db::Command BackfilledDocumentRead(BackfilledDocument kind, const QString& number);
void RefuseDeletingBackfilled(const db::Rows& read);
// Nor is such a line changed in an edit, or it would no longer hold the backfill's amounts: "『補填發票號碼』中\r\n包含明細第
// n 筆相關資料, 故無法變更" + `what` ("數量", "金額") + "!", n the line's place in the document, under `title`, the
// cursor at its cell of `column`.
[[noreturn]] void RefuseChangingBackfilled(const DocumentModel& doc, int line, const QString& column, const QString& what,
                                           const QString& title);
