#pragma once
// Number forms of the price windows: rounding halves away from zero, a typed entry formatted to
// its column's decimals, and the plain text a save stores.
#include <QString>

namespace pricing {

// `value` rounded to `decimals` places, halves away from zero, after taking it to 15 significant
// digits (so 1.005 gives 1.01 and 12.625 gives 12.63).
double RoundTo(double value, int decimals);
// The rounded value with exactly `decimals` places: FormatFixed(12.5, 3) = "12.500".
QString FormatFixed(double value, int decimals);
// A typed entry formatted as Format(text, "0.00") does: a number gets `decimals` places, any other
// text (empty, "-", "1.2.3") comes back as typed.
QString FormatEntry(const QString& text, int decimals);
// The shortest text of the number a text begins with: "12.500" -> "12.5", "" -> "0".
QString PlainNumber(const QString& text);

// Patterns for "col LIKE ? ESCAPE '!'": the text upper-cased with its wildcards escaped,
// then "%" after it (a prefix) or around it (contained anywhere).
QString LikePrefix(const QString& text);
QString LikeContains(const QString& text);

} // namespace pricing
