#pragma once
// Purchase documents (進貨資料 / 進貨明細) of three kinds (單別): 進貨 and 寄存 bring paper into the
// document's warehouse, 退貨 takes it out. One save (SaveDocument) or delete (RemoveDocument) does
// everything in one transaction:
//
//   reverse   the stored document's stock, from its stock log 進貨加庫存記錄 (each row given back to
//             its own warehouse by its own kind); the log rows stay for post() to read and replace;
//             an edit leaves the stock to post, which moves each balance once by the difference
//   check     warehouse, vendor, the three dates and the payment month, kind, warehouse phrase, the
//             number not taken by another document, no paid priced line on a removed line
//   post      a renumbered document's number carried into every table that holds it; per line one
//             stock log row (進貨單號, 紙品代號1, 進貨序) and the stock of the stock item 紙品代號1 in
//             the document's warehouse; the priced lines of removed lines deleted, a changed quantity
//             carried into the line's first unpaid priced line; automatic intake pricing; the intake
//             documents touched re-totalled with their vouchers; the edit log 記錄_進貨
//
// The number is the purchase date's daily serial. Every line posts its whole quantity, so a copy
// and a return taken over from another purchase move the full quantity; an edit moves the
// difference. 已付金額 (payments) and 銷貨單號 (a purchase made from a sale) stay out of the save.
#include "common/core/Document.h"

class PurchaseDocumentType : public DocumentType {
public:
    PurchaseDocumentType();

    void deleteGuard(db::Connection& c, const QString& number) const override;
    void reverse(db::Connection& c, const QString& number) const override;
    void lockShared(db::Connection& c, const DocumentModel& doc, const QString& storedNumber) const override;
    void reverseForEdit(db::Connection& c, const QString& number) const override;
    void removeOwned(db::Connection& c, const QString& number) const override;
    void check(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
    void post(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
    void deriveLine(const DocumentModel& doc, DocumentValues& line) const override;
    void completeLine(const DocumentModel& doc, DocumentValues& line) const override;
    QString duplicateRowsText(const QString& number, const db::Error& e) const override;
};

const PurchaseDocumentType& PurchaseDocument();

// The three kinds.
const QStringList& PurchaseKinds();
