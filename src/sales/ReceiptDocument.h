#pragma once
// Receipts (收款銷帳資料 with their write-off lines 收款銷帳明細) as the receipt window saves and
// deletes them, each in one transaction (SaveDocument, RemoveDocument). A line writes off
// 本次沖帳 + 折讓金額 + 折讓稅額 against one priced line (單號 = 銷貨單號, 出庫單號, 銷貨序):
//
//   check    customer, date, due date, something written off, the number not taken; a stored
//            receipt whose cheque is on a collection document or cashed is neither changed nor
//            deleted (read inside the transaction)
//   reverse  the stored lines' amounts (原本次沖帳, 原折讓金額, 原折讓稅額) taken off 已收金額
//   post     the lines' amounts kept as their 原 amounts and added to 已收金額; the cheque's bank
//            remembered for the customer; the receipt voucher rebuilt
//
// The voucher (unless 不要自動產生會計傳票): debits cash, cheque, allowance and its tax (2301), each
// when not 0, against one credit of their sum on the credit account; none when that sum is 0.
// 已兌現 and 代收單號 are written by cashing and collection and stay out of the save.
#include "common/core/Document.h"

class ReceiptDocumentType : public DocumentType {
public:
    ReceiptDocumentType();

    QString newNumber(db::Connection& c, const DocumentModel& doc) const override;
    void deleteGuard(db::Connection& c, const QString& number) const override;
    void reverse(db::Connection& c, const QString& number) const override;
    void removeOwned(db::Connection& c, const QString& number) const override;
    void check(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
    void post(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
};

const ReceiptDocumentType& ReceiptDocument();
