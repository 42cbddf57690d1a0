#pragma once
// Tests every kind of document gets, one line each, on the database of a test::DbTest:
//
//   TEST_F(StockInTest, EveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(stockInCase()); }
//   TEST_F(StockInTest, TenWorkstationsSaveAtOnce)         { test::ExpectConcurrentSavesKeepInvariants(stockInCase()); }
//   TEST_F(StockInTest, EditAndDeleteRestoreBalances)      { test::ExpectEditAndDeleteRestoreBalances(stockInCase()); }
//   TEST_F(StockInTest, SavesAroundALostSession)           { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(stockInCase()); }
//
// 1. A failure injected at each statement of a new save, an edit save and a delete (one run per
//    statement, until the operation gets through) leaves every table of the database as before.
// 2. Ten processes save, edit and delete documents of the kind at once, all on one date: every save
//    gets through with a number of its own, and the invariants hold afterwards.
// 3. An edit gives the balances that saving the edited document afresh gives; saving it again
//    unchanged moves nothing; a delete restores every balance to what it was before the document.
// 4. On a server, a new save, an edit save and a delete whose session the server ends (before it, at
//    its first statement, amid it, as it commits) either get through on a new session or fail as
//    lost, and what they report is what is stored: the documents and balances of the operation done
//    alone, or those from before it.
#include "common/core/Document.h"
#include <functional>
#include <map>

namespace test {

// Balance name -> value; a balance of 0 and a missing one are the same.
using Balances = std::map<QString, double>;

// What a kind of document gives the templates.
struct DocumentCase {
    const DocumentType* type = nullptr;
    // Tables and master rows the documents need, on a fresh database (any connection).
    std::function<void(db::Connection&)> prepare;
    // The i-th new document (i from 0), a line or a few, all on one date.
    std::function<DocumentModel(int i)> newDocument;
    // A user's edit of a loaded document: a value changed, a line removed, a line added.
    std::function<void(DocumentModel&)> edit;
    // Every balance the kind of document moves (stock, accounts, paid amounts).
    std::function<Balances(db::Connection&)> balances;
    // Each returns "" when it holds, else what is wrong (stock = movements, debits = credits, ...).
    std::vector<std::function<QString(db::Connection&)>> invariants;
};

void ExpectEveryFailedStatementLeavesNothing(const DocumentCase& k);
void ExpectConcurrentSavesKeepInvariants(const DocumentCase& k, int processes = 10, int each = 4);
void ExpectEditAndDeleteRestoreBalances(const DocumentCase& k);
void ExpectSavesAroundALostSessionStoreWhatTheyReport(const DocumentCase& k);

// ---- helpers for the cases ------------------------------------------------------------------------

// Every row of every table of the database, as sorted text (for "exactly as before").
QString DumpDatabase(db::Connection& c);
// Stock balances: "倉 <product> <warehouse>" from 紙品倉別, "總 <product>" from 紙品資料.
Balances StockBalances(db::Connection& c);
// Stock = movements: every balance of 紙品倉別 equals the sum of the movements (rows of
// 紙品代號, 倉別, 數量 from `movementsSql`; a database without documents has no stock), and every
// product's 紙品資料.庫存數量 equals the sum of its balances. "" when both hold.
QString StockMatchesMovements(db::Connection& c, const QString& movementsSql);
// A copy of a document as a new one: header (number included), lines and choices.
DocumentModel AsNewDocument(const DocumentModel& doc);

} // namespace test
