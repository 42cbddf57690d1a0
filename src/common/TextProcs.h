#pragma once
// Key filters, text and number procedures shared by every window.
//
// Key codes are character codes as a key-press handler sees them (8 Backspace, 13 Enter);
// a filter result of 0 swallows the key. The Install… helpers attach that behaviour to a
// text box, an editable combo box or any other widget that receives typed characters.
#include <QString>
#include <QVariant>
#include <QtCore/qnamespace.h>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QWidget;
namespace db { class Rows; }

// A query result handed over whole: index [field][record], both from 0; null where the column is null.
using RecordArray = std::vector<std::vector<QVariant>>;
// The record array of a fetched result.
RecordArray ToRecordArray(const db::Rows& rows);

// ---- key filters -------------------------------------------------------------------------------

// Modes: 1 digits and "-"; 2 letters, returned upper-cased; 3 and 6 digits, "-" and ".";
// 4 digits, "." and "*"; 5 digits, "." and "+"; 7 "Y", "N", "." and "*". Backspace and Enter always
// pass in modes 1-7, every other key gives 0. Any other mode passes every key unchanged.
int FilterKeyAscii(int key, int mode);
// The key of the upper-case form of the character; keys without one come back unchanged.
int UpperKeyAscii(int key);

// The character code of a key event as a key-press handler sees it: the typed character, 8 for
// Backspace, 13 for Enter, 1-26 for Ctrl+A..Ctrl+Z; 0 for keys that type nothing (arrows, F-keys,
// Tab, Delete, Esc).
int KeyCodeOf(const QKeyEvent* e);
// A key event that types the character `code` (the inverse of KeyCodeOf).
std::unique_ptr<QKeyEvent> KeyEventFor(int code, Qt::KeyboardModifiers mods);

// A key-press handler: receives the character code, returns it, another code, or 0 to drop the key.
using KeyPressHandler = std::function<int(int key)>;
// Runs `handler` on every character typed into `w` (also characters committed by an input method).
// Several handlers on one widget run in the order they were installed. Navigation keys, Tab,
// Delete and Esc are not characters and are not passed.
void InstallKeyPressHandler(QWidget* w, KeyPressHandler handler);
// FilterKeyAscii(key, mode) on every typed character.
void InstallKeyFilter(QWidget* w, int mode);
// UpperKeyAscii on every typed character (code fields).
void InstallUpperCase(QWidget* w);
// SelectAllText whenever the control gets the focus.
void InstallSelectAllOnFocus(QWidget* w);
// The date-field convention: mode 1 filter, select-all on focus, ZeroPadControl(width) on focus out.
// Width 0 = a RocDate field (7), 5 = a RocMonth field.
void InstallDateField(QWidget* w, int width = 0);
// Keeps the box's text within `maxBytes` bytes of the workstation code page (LenBytes): whatever
// is typed, pasted, committed by an input method or set by the program is cut with LeftBytes at
// once, so no character is split. The box also takes at most `maxBytes` characters. 0 or less: no limit.
void InstallByteLimit(QLineEdit& box, int maxBytes);

// ---- controls ----------------------------------------------------------------------------------

// Selects the whole text of a text box or editable combo box, so typing replaces it.
void SelectAllText(QWidget* control);
// A text exactly width - 1 characters long that is a number becomes that number with leading
// zeros to `width` digits (width 0 or less means 7): 991123 -> 0991123, 9911 -> 09911 (width 5).
void ZeroPadControl(QWidget* control, int width);
void ZeroPadString(QString& text, int width);
// Centres a window on its screen, 28 pixels above the middle; negative positions are kept.
void CenterForm(QWidget* window);

// ---- text and numbers --------------------------------------------------------------------------

// Length of a text in bytes of the workstation code page (CP950/Big5): 1 per ASCII character,
// 2 per Chinese character; characters outside CP950 count 2.
int LenBytes(const QString& text);
// The longest prefix whose byte length is at most maxBytes; never splits a character.
QString LeftBytes(const QString& text, int maxBytes);

// A number in its shortest text form (at most 15 significant digits, no exponent): 12.5, 1000, -0.125.
QString NumberToText(double value);
// The text of a stored value: null -> "", numbers by NumberToText, anything else as text.
QString VariantText(const QVariant& v);
// Groups the integer digits by three: the number with exactly `decimals` decimals ("1,234.50").
QString FormatGrouped(double value, int decimals);
// Prints an amount with its own number of decimals (0 to 6), digits grouped: "1234567.5" -> "1,234,567.5".
// "" stays ""; a text that is not a number comes back unchanged.
QString FormatAmountAuto(const QString& text);
// Reads a sheet size such as "31*43" (separators "*", "×", "＊") into two numbers.
void ParseSizeText(const QString& text, double& first, double& second);

// Finds the first row of `table` ([column][row]) whose column 0 or 1, trimmed, equals `key` and
// copies it, trimmed, into gResult; gResult is emptied first and stays empty when nothing matches.
void FindRowToResultArray(const RecordArray& table, const QString& key);

// Option numbers as one character: -1 "-", 0-9 "0".."9", 10-35 "A".."Z".
QString EncodeOptionChar(int option);
int DecodeOptionChar(const QString& text);

// The old engine's lock limit for whole-database conversions; our engines need none.
void RaiseJetMaxLocks();
