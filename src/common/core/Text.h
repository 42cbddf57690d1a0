#pragma once
// Text and number procedures without widgets: UTF-8 texts, CP950 byte lengths, number texts, key
// filters on character codes, option characters, the record array of a fetched result.
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class Rows;
double roundDecimal(double value, int decimals);   // db/Database.h
} // namespace db

// A query result handed over whole: index [field][record], both from 0; null where the column is null.
using RecordArray = std::vector<std::vector<QVariant>>;
// The record array of a fetched result.
RecordArray ToRecordArray(const db::Rows& rows);

// ---- key filters on character codes (8 Backspace, 13 Enter; 0 swallows the key) ----------------

// Modes: 1 digits and "-"; 2 letters, returned upper-cased; 3 and 6 digits, "-" and ".";
// 4 digits, "." and "*"; 5 digits, "." and "+"; 7 "Y", "N", "." and "*". Backspace and Enter always
// pass in modes 1-7, every other key gives 0. Any other mode passes every key unchanged.
int FilterKeyAscii(int key, int mode);
// The key of the upper-case form of the character; keys without one come back unchanged.
int UpperKeyAscii(int key);

// ---- text and numbers --------------------------------------------------------------------------

// A UTF-8 text (a literal, a name from a table of C strings) as a QString: Utf8("銷貨單號").
inline QString Utf8(const char* text) { return QString::fromUtf8(text); }

// A text exactly width - 1 characters long that is a number becomes that number with leading
// zeros to `width` digits (width 0 or less means 7): 991123 -> 0991123, 9911 -> 09911 (width 5).
void ZeroPadString(QString& text, int width);
// The same, as a copy.
QString ZeroPadded(QString text, int width);

// Length of a text in bytes of the workstation code page (CP950/Big5): 1 per ASCII character,
// 2 per Chinese character; characters outside CP950 count 2.
int LenBytes(const QString& text);
// The longest prefix whose byte length is at most maxBytes; never splits a character.
QString LeftBytes(const QString& text, int maxBytes);

// A whole number of less than 2^53 in magnitude, zero left out (its text may keep a sign), written
// with `decimals` (at most 20) zeros after the point into `out` (48 characters): 70 -> "70.00".
// Returns the text's length; 0 for any other number, which its caller writes the long way.
int WholeNumberChars(double value, int decimals, char* out);

// The one rounding of amounts, quantities and rates: the value's decimal form of 15 significant
// digits rounded to `decimals` places, halves away from zero (1.005 -> 1.01, 16.0005 -> 16.001,
// -2.5 -> -3 with 0 decimals), as the display patterns ("0", "0.00", "0.000") and jet_format round;
// NumberToText writes the rounded digits. Anything the program computes or normalises to a number
// of decimals goes through it.
inline double RoundTo(double value, int decimals) { return db::roundDecimal(value, decimals); }
// A sum (or difference) of decimal figures reckoned in binary, taken to six decimals before it is
// shown, split into reams and sheets, compared or sorted: a hundred lines of 0.1 add up to
// 9.99999999999998, and 100.125 less 100.12 lies just below 0.005.
inline double SumWithoutNoise(double sum) { return RoundTo(sum, 6); }

// The number a typed text is, blanks around it aside; none for a text that is no number ("1-2", "-").
std::optional<double> NumberOf(const QString& text);
// A number in its shortest text form (at most 15 significant digits, no exponent): 12.5, 1000, -0.125.
QString NumberToText(double value);
// The text of a stored value: null -> "", numbers by NumberToText, anything else as text.
QString VariantText(const QVariant& v);
// Groups the integer digits by three: the number rounded (RoundTo) to exactly `decimals` decimals ("1,234.50").
QString FormatGrouped(double value, int decimals);
// Prints an amount with its own number of decimals (0 to 6), digits grouped: "1234567.5" -> "1,234,567.5".
// "" stays ""; a text that is not a number comes back unchanged.
QString FormatAmountAuto(const QString& text);
// The same for a number, by its own text (NumberToText): FormatAmountAuto(NumberToText(value)).
QString FormatAmountAuto(double value);
// Reads a sheet size such as "31*43" (separators "*", "×", "＊") into two numbers.
void ParseSizeText(const QString& text, double& first, double& second);

// A typed text taken literally inside a pattern of "LIKE ? ESCAPE '!'": "%", "_" and "!" escaped
// by "!". "%" + LikeEscaped(t) + "%" contains t; LikeEscaped(t) + "%" begins with it.
QString LikeEscaped(const QString& text);
// The letters a to z made A to Z, every other character as it is (as a code box turns typed keys):
// full-width and other letters stay as typed and stored.
QString UpperAscii(QString text);

// Option numbers as one character: -1 "-", 0-9 "0".."9", 10-35 "A".."Z".
QString EncodeOptionChar(int option);
int DecodeOptionChar(const QString& text);

// The old engine's lock limit for whole-database conversions; our engines need none.
void RaiseJetMaxLocks();
