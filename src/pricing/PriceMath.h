#pragma once
// Number forms of the price windows: a typed entry formatted to its column's decimals (rounded by
// RoundTo, common/core/Text.h), and the plain text a save stores.
#include "common/core/Text.h"
#include <QString>

namespace pricing {

// The value rounded to `decimals` places (RoundTo) and written with exactly that many: FormatFixed(12.5, 3) = "12.500".
QString FormatFixed(double value, int decimals);
// A typed entry formatted as Format(text, "0.00") does: a number gets `decimals` places, any other
// text (empty, "-", "1.2.3") comes back as typed.
QString FormatEntry(const QString& text, int decimals);
// The shortest text of the number a text begins with: "12.500" -> "12.5", "" -> "0".
QString PlainNumber(const QString& text);

// Patterns for "col LIKE ? ESCAPE '!'": the text's ASCII letters upper-cased, its wildcards escaped,
// then "%" after it (a prefix) or around it (contained anywhere).
QString LikePrefix(const QString& text);
QString LikeContains(const QString& text);

} // namespace pricing
