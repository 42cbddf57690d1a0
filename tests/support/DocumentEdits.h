#pragma once
// Edits of a stored stock document in tests: the line of a product, a line's reams, and the check
// that an edit leaves what deleting the stored document and saving the edited one afresh leave.
#include "DocumentTemplates.h"
#include <QStringList>

namespace test {

// The line of `d` whose 紙品代號 is `product` (the first such line); throws when there is none.
DocumentLine& LineOfProduct(DocumentModel& d, const char* product);
// A line's quantity in reams: 令 and 令數 alike.
void SetReams(DocumentLine& l, double reams);

// The columns a save derives for a line (stock item, copies of the quantities): `d` saved, then
// loaded and saved again with its first line's 令 5 and 令數 5.2; `columns` of its first line as
// stored after each, spaced (numbers as numbers, a null as "null").
std::pair<QString, QString> SavedAndEditedLineColumns(db::Connection& c, const DocumentType& type, const DocumentModel& d,
                                                      const QStringList& columns);

// One edit, run on two fresh databases from the same start: on one the stored document is edited
// and saved, on the other it is deleted and the edited one saved as a new document.
struct EditAgainstAfresh {
    const DocumentType* type = nullptr;
    // The master rows and any documents beside; saves the stored document and returns its number.
    std::function<QString(db::Connection&)> start;
    // Done by hand between the save and the edit (a balance row removed); may be empty.
    std::function<void(db::Connection&)> meanwhile;
    std::function<void(DocumentModel&)> edit;
    // The log rows compared beside the stock balances.
    std::function<QStringList(db::Connection&)> logRows;
    // Further checks on each database afterwards ("" when they hold); may be empty.
    std::function<QString(db::Connection&)> invariant;
};
// Both runs leave the same stock balances and the same log rows.
void ExpectEditLeavesWhatAfreshLeaves(const EditAgainstAfresh& k);

} // namespace test
