#pragma once
// The order in which the windows of priced documents (sales pricing, intake pricing) open and move
// through their documents: months newest first; within one month party, date and number ascending.
// The window opens on the newest document of the month's first party. Each read is an index range
// over (month, party, date, number). A document without a month, party or date (converted data)
// stands outside the order: no read lands on it, on either engine.
#include "db/Database.h"
#include <optional>

namespace db {

struct PeriodOrder {
    QString table, month, party, date, number;   // SQL names
};

// The newest month's first party's newest document; where no document has a month, party and
// date, the highest number. nullopt for an empty table. `read`: the rows of OpeningDocumentRead, where the caller
// sent it with reads of its own.
std::optional<QString> OpeningDocument(Connection& c, const PeriodOrder& o, const std::optional<Rows>& read = std::nullopt);
Command OpeningDocumentRead(const PeriodOrder& o);

// The document one step from `current` in the order (First and Last ignore it); nullopt at either
// end and for an empty table. From a `current` no longer stored, Previous gives the last document
// and Next nullopt (the windows' step from a record removed meanwhile).
std::optional<QString> NeighbourDocument(Connection& c, const PeriodOrder& o, const QString& current, KeyStep step);

} // namespace db
