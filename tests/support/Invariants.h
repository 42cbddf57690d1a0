#pragma once
// What must hold of a database whatever was done to it (a crash, a killed process, bad input):
// every line has its document, stock per warehouse equals the movements, transfer vouchers
// balance, cash vouchers total their lines, document and invoice numbers are unique. Used by the
// input fuzzing test and the kill test (bench/CrashTest.cpp).
#include <QString>
#include <QStringList>

namespace db { class Connection; }

namespace test {

// A kind of document: its header table, its line table and the columns linking them.
struct DocumentTables {
    QString header, lines;
    QStringList key;
};
// Every kind of document the schema holds (tables not in the database are skipped by the checks).
const std::vector<DocumentTables>& AllDocumentTables();

struct InvariantChecks {
    bool orphanLines = true;          // a line whose document is not stored
    bool emptyDocuments = false;      // a document without lines (only where every save has lines)
    QStringList linesOptional;        // header tables whose documents may be saved without lines
    bool stock = false;               // 紙品倉別 and 紙品資料.庫存數量 equal the movements
    // A product without a mark in 紙品庫存待核 (a row of 紙品庫存全部待核 marks every one) is as the
    // recount from every movement leaves it: its balances are its movements' sums, no balance of a
    // warehouse it never moved in, its total their sum; a sale without a mark in 銷貨扣庫存待核 has
    // no sale or return line without a deduction row.
    bool stockMarks = false;
    bool vouchers = true;             // debits = credits on every transfer voucher
    bool cashTotals = true;           // a cash voucher's 合計 = the sum of its lines
    bool uniqueNumbers = true;        // no document number stored twice
    bool invoiceNumbers = true;       // no invoice number entered twice in a register as the same kind
    bool consignment = false;         // a moved item's consignment balances equal its documents
    // What receipts and payments wrote off: a priced line's 已收金額 and an intake line's 已付金額 equal
    // the write-off lines naming them, a receipt's 收款未銷 its total less its lines, and each
    // customer's billing less its write-offs what the open-item view holds of it.
    bool writeOffs = false;
    bool receivedQuantities = false;  // a purchase line's 已入數量 = the 令數 of its intake lines
    bool pricedSales = false;         // a sale's kept 已批價 says whether each of its lines is priced
    bool newestBatches = false;       // 紙品最近進價 holds each product's newest purchase batch
    bool openBillings = false;        // 銷貨出庫未結 holds the billing documents with an open or uninvoiced line
    bool accountMonths = false;       // 會計科目月計 holds each account's entries summed per month
    // A billing or intake document's 總計, 稅額 and 稅後金額 are its lines' 小計, 稅額 and 合計 summed,
    // returns subtracting, as every writer re-totals them (the saves, the backfill, the repricing).
    bool pricedTotals = false;
    // A received or issued cheque marked cashed (已兌現 "Y") has its cashing voucher (單號 收兌 or 付兌
    // and the document's number), and a cashing voucher's cheque is marked.
    bool cashedCheques = false;
};
// Every check on: what a database must show after a crash or any input, once its documents are
// saved whole. The kill test and the fuzzing test both check exactly this set.
InvariantChecks AllInvariants();

// What is wrong, one text per violation (at most a few per check); empty when everything holds.
// Each reads "<check>: <the damaged row's key> [<what it holds now>]".
QStringList CheckInvariants(db::Connection& c, const InvariantChecks& what = {});
// A violation without what the row holds now: one lasting damage reads alike while its values move.
QString DamagedRow(const QString& violation);

} // namespace test
