#pragma once
// The kill test's work beside the document kinds: the operations that write several documents or
// many rows in one transaction, through the code their windows use - batch pricing, the bulk
// price-list and product adjustments, cheque cashing, the cost carry-forward, put-away and the stock
// recount - and the faults a kill test plants in their place.
//
// The runs of the price operations write rows of the kill test's own (products, a customer's
// agreement and price list) that no document kind touches, each run giving all of them one value:
// what one run writes must agree after any kill (crashOperationViolations). The rest is held by
// the shared invariants (priced documents' totals, cashed cheques, stock equal to the movements).
#include "common/core/Document.h"
#include "db/Database.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <random>
#include <vector>

namespace bench {

struct CrashOperation {
    QString name;   // "batch-pricing", ...
    // One run as a user starts it; `date` a day of the year the worker's documents take.
    std::function<void(db::Connection&, std::mt19937_64&, const QString& date)> run;
};
const std::vector<CrashOperation>& crashOperations();

// Adds to generated data what the operations work on (products, the batch customer's agreement, the
// list customer's price list); nothing when it is there.
void prepareCrashOperations(db::Connection& c);

// What a run of the price operations leaves on the kill test's own rows, read the way the invariants
// word it ("<check>: <key> [<values>]"); empty when every run's rows agree.
QStringList crashOperationViolations(db::Connection& c);

// Header and lines [from, to) of `doc` written by plain statements under `number` (no numbering,
// checks or posting): the parts of a save that a planted fault commits apart.
void insertDocumentRows(db::Connection& c, const DocumentType& t, const QString& number, const DocumentModel& doc, bool header, int from,
                        int to);

// The faults an operation done in two transactions leaves when killed between them.
QStringList operationFaults();
// One of operationFaults() committed in place of the operation; `number` a document number of its
// own. Throws std::invalid_argument for another name.
void plantOperationFault(db::Connection& c, const QString& fault, std::mt19937_64& rng, const QString& number, const QString& date);

} // namespace bench
