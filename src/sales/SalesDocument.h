#pragma once
// Sales documents (銷貨資料 / 銷貨明細) of four kinds (單別): 銷貨 and 銷退 move warehouse stock,
// 寄入 and 寄出 move the customer's consigned stock instead. One save (SaveDocument) or delete
// (RemoveDocument) does everything in one transaction:
//
//   reverse   the stored document's stock, from its deduction log 銷貨扣庫存記錄 (each row given
//             back to its own warehouse by its own kind), and its consignment postings, from its
//             consignment documents (ConsignmentPosting); an edit leaves the stock to post, which
//             moves each balance once by the difference
//   check     kind, warehouse, customer, sales date, billing month, the number not taken by another
//             document, priced lines with money received (neither removed nor changed in quantity),
//             no consignment outbound document a dispatch trip carries left without its line
//             (RefuseRemovingDispatched), and with 無庫存不可出貨 the stock of each (stock item,
//             warehouse) a sale takes from
//   post      a renumbered document's number carried into every table that holds it; per line the
//             deduction log rows (one per warehouse, summing to 令數) and the stock, or the line's
//             consignment document and balance (寄出 below zero refused); the priced lines of removed
//             lines deleted, of changed quantities re-priced; automatic pricing; the billing
//             documents touched re-totalled with their vouchers; the ship-to memory; the edit log
//
// A delete is refused while a priced line has money received, or while a dispatch trip carries the
// sale or a consignment outbound document made from its lines (RefuseDeletingDispatched), or while
// an invoice backfill invoices one of its priced lines (RefuseDeletingBackfilled).
//
// The number: the sales date's daily serial, or with the monthly serial switch a daily number whose
// serial runs through the month. Columns that other documents write (發票號碼 by invoice issuing,
// 已收金額 by receipts, 運送 by dispatch) stay out of the save; 發票號碼 is written only when the
// window hands it over as a choice (kInvoiceChoice). A new document saved without a number may name
// the date whose series numbers it (kNumberDateChoice, a RocDate text; default its own date): a copy
// takes the number that was proposed for it from the shown document's date.
//
// Line choices: kSplitChoice, the warehouses a sale or return line takes from: a list of maps
// {倉別, 數量, 日期 (the day it leaves, optional), 令, 張, 時間 (the row's own, optional)}; used when its quantities add up to the line's 令數, else the line stands in the
// document's warehouse. LoadDocument reads a stored split back.
// kConsignInChoice / kConsignOutChoice (true): a sale or return line also moves into or out of the
// customer's consigned stock, with a consignment document of its own like a 寄入 / 寄出 line;
// LoadDocument marks the lines that have one.
#include "common/core/Document.h"

inline const QString kSplitChoice = QStringLiteral("扣庫存");
inline const QString kInvoiceChoice = QStringLiteral("發票號碼");
inline const QString kNumberDateChoice = QStringLiteral("編號日期");
inline const QString kConsignInChoice = QStringLiteral("寄庫入庫");
inline const QString kConsignOutChoice = QStringLiteral("寄庫出庫");

class SalesDocumentType : public DocumentType {
public:
    SalesDocumentType();

    NumberSeries numberSeries() const override;
    QString newNumber(db::Connection& c, const DocumentModel& doc) const override;
    QString newNumber(db::Connection& c, const DocumentModel& doc, SaveReads& reads) const override;
    void deleteGuard(db::Connection& c, const QString& number) const override;
    void reverse(db::Connection& c, const QString& number) const override;
    void lockShared(db::Connection& c, const DocumentModel& doc, const QString& storedNumber) const override;
    void reverseForEdit(db::Connection& c, const QString& number) const override;
    void removeOwned(db::Connection& c, const QString& number) const override;
    void check(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
    void post(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
    void post(db::Connection& c, const DocumentModel& doc, const QString& number, const SaveReads& reads) const override;
    void deriveLine(const DocumentModel& doc, DocumentValues& line) const override;
    void completeLine(const DocumentModel& doc, DocumentValues& line) const override;
    std::vector<db::Command> choiceReads(const QString& number) const override;
    void loadChoicesFrom(DocumentModel& doc, const std::vector<db::Rows>& read) const override;
    QString duplicateRowsText(const QString& number, const db::Error& e) const override;
};

const SalesDocumentType& SalesDocument();

// The four kinds.
const QStringList& SalesKinds();
