#pragma once
// Codes of the reference masters: the proposal of the next code and the highest stored key.
#include <QString>

namespace db { class Connection; }

// The code after `highest`: the characters before the first digit are kept as the prefix, the
// rest from the first digit on is read by its leading digits, 1 is added and the sum is written
// with at least as many digits as the rest has characters ("A12B" -> "A013", "9999" -> "10000").
// A code without a digit comes back unchanged.
QString NextMasterCode(const QString& highest);

// The highest value of `column` in `table` in text order, trimmed; empty when the table is
// empty (found = false). Throws db::Error.
QString HighestKey(db::Connection& c, const QString& table, const QString& column, bool* found = nullptr);
