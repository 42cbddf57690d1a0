#pragma once
// The consignment intake (寄庫入庫資料) and outbound (寄庫出庫資料) documents: one row each, one
// customer, one item and one quantity. A save posts the quantity to the customer's balance of the
// item (ConsignmentPosting), an edit takes the stored quantity back first, a delete takes it back.
// A document made by a sales line keeps its link (銷貨單號, 銷貨序): written when it is created,
// never by an edit. 運送 belongs to the dispatch trips. Warehouse stock never moves.
//
// Refusals: an item missing from 寄庫庫存資料 under that code and name; a new outbound document
// taking more than the customer's balance of the item, or for a customer without one
// ("庫存不足,無法儲存!"); the delete of an outbound document a dispatch trip carries. Edits and
// deletes post whatever balance they leave, below zero too.
#include "common/core/Document.h"
#include "stock/ConsignmentPosting.h"

class ConsignmentDocumentType : public DocumentType {
public:
    explicit ConsignmentDocumentType(ConsignmentDirection direction);
    const ConsignmentDirection direction;

    // An outbound document a dispatch trip carries is not deleted (RefuseDeletingDispatched).
    void deleteGuard(db::Connection& c, const QString& number) const override;
    void reverse(db::Connection& c, const QString& number) const override;
    // The item and the customer's balance of it are read once: with a new document's number, or
    // else by the check, and the posting takes them from there (SaveReads::rows: item, balance).
    QString newNumber(db::Connection& c, const DocumentModel& doc, SaveReads& reads) const override;
    void check(db::Connection& c, const DocumentModel& doc, const QString& number, SaveReads& reads) const override;
    void post(db::Connection& c, const DocumentModel& doc, const QString& number, const SaveReads& reads) const override;
};

const ConsignmentDocumentType& ConsignmentDocument(ConsignmentDirection direction);

// The 單號 of the document of a sales line (銷貨單號, 銷貨序); "" when it has none.
QString ConsignmentDocumentOfSalesLine(db::Connection& c, ConsignmentDirection direction, const QString& salesNumber, int line);
