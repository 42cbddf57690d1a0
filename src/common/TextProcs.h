#pragma once
// Key handling and control procedures shared by every window (the text and number procedures
// without widgets are in common/core/Text.h, included here).
//
// Key codes are character codes as a key-press handler sees them (8 Backspace, 13 Enter);
// a filter result of 0 swallows the key. The Install… helpers attach that behaviour to a
// text box, an editable combo box or any other widget that receives typed characters.
#include "common/core/Text.h"
#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QWidget;

// ---- key events --------------------------------------------------------------------------------

// The character code of a key event as a key-press handler sees it: the typed character, 8 for
// Backspace, 13 for Enter, 1-26 for Ctrl+A..Ctrl+Z; 0 for keys that type nothing (arrows, F-keys,
// Tab, Delete, Esc).
int KeyCodeOf(const QKeyEvent* e);
// A key event that types the character `code` (the inverse of KeyCodeOf).
std::unique_ptr<QKeyEvent> KeyEventFor(int code, Qt::KeyboardModifiers mods);

// A key-press handler: receives the character code, returns it, another code, or 0 to drop the key.
using KeyPressHandler = std::function<int(int key)>;
// Runs `handler` on every character typed into `w` (also characters committed by an input method,
// and, in a text box, each character of text pasted or dropped into it). Several handlers on one
// widget run in the order they were installed. Navigation keys, Tab, Delete and Esc are not
// characters and are not passed.
void InstallKeyPressHandler(QWidget* w, KeyPressHandler handler);
// Text a user puts into the box in any way (typed, pasted, dropped, from an input method) loses its
// control characters, and text that did not come key by key passes the box's key-press handlers,
// then `rule`, character by character, as typed keys do; text the program sets is left as it is.
// Every text box gets this when it is first shown (InstallAppStyle), so `rule` is for a box whose
// keys are judged elsewhere (a grid's cell editor); a box with a validator of its own is left alone.
void CleanInsertedText(QLineEdit* box, KeyPressHandler rule = {});
// The character or text a key press or input method let into `box` as it is about to be inserted:
// its handlers have judged it, so CleanInsertedText does not ask them again.
void NoteTypedText(QLineEdit* box, const QString& text);
// `text` without control characters (C0, DEL, C1); `keepLines` keeps line feeds and tabs, and turns
// a carriage return (with or without its line feed) into one line feed.
QString WithoutControlCharacters(const QString& text, bool keepLines = false);
// FilterKeyAscii(key, mode) on every typed character.
void InstallKeyFilter(QWidget* w, int mode);
// UpperKeyAscii on every typed character (code fields).
void InstallUpperCase(QWidget* w);
// A box reached by Tab or Enter keeps its text unselected, the cursor at its end (a note that
// typing adds to; a click leaves the cursor where it was clicked anyway).
void InstallKeepTextOnKeyFocus(QWidget* w);
// SelectAllText whenever the control gets the focus (`on` false: no longer).
void InstallSelectAllOnFocus(QWidget* w, bool on = true);
// ZeroPadControl(width) whenever the control loses the focus.
void InstallZeroPad(QWidget* w, int width);
// The date-field convention: mode 1 filter, select-all on focus, ZeroPadControl(width) on focus out.
// Width 0 = a RocDate field (7), 5 = a RocMonth field.
void InstallDateField(QWidget* w, int width = 0);
// A refused date: `message` as a warning under 錯誤, then the focus back in the box with its whole
// text selected, so that what is typed next replaces it.
void RefuseDateBox(QWidget* box, const QString& message, QWidget* parent);
// Zero-pads a date box and checks it: empty (unless `required`) or a real day, YYYMMDD (width 7)
// or YYYMM (width 5); with `monthPasses` a width-7 box also takes a YYYMM month, left as typed.
// Otherwise RefuseDateBox(box, message) and false.
bool CheckDateBox(QLineEdit* box, const QString& message, QWidget* parent, int width = 7, bool required = false,
                  bool monthPasses = false);
// A range: both boxes padded first, then each checked as CheckDateBox does, `from` first.
bool CheckDateRange(QLineEdit* from, QLineEdit* to, const QString& message, QWidget* parent, int width = 7, bool required = false,
                    bool monthPasses = false);
// Keeps what is typed into the box within `maxBytes` bytes of the workstation code page (LenBytes):
// of whatever is typed, pasted or committed by an input method only as much goes in as fits, whole
// characters, and nothing already in the box is pushed out. A text the program sets (a stored
// record) stays as it is, so that a save writes back what it read; the user may shorten it but not
// lengthen it. The box also takes at most `maxBytes` characters. 0 or less: no limit.
void InstallByteLimit(QLineEdit& box, int maxBytes);
// The same within `maxLength` characters. Unlike QLineEdit::setMaxLength, a longer text the program
// sets stays whole.
void InstallCharacterLimit(QLineEdit& box, int maxLength);
// Typing held to `limit` characters with the box's maximum length lifted, so that a longer stored
// value is shown, and saved back, whole (a maximum length would cut it as it is shown). It replaces
// a byte or character limit the box had.
void HoldTypingOnly(QLineEdit& box, int limit);

// ---- controls ----------------------------------------------------------------------------------

// Selects the whole text of a text box or editable combo box, so typing replaces it.
void SelectAllText(QWidget* control);
// A text exactly width - 1 characters long that is a number becomes that number with leading
// zeros to `width` digits (width 0 or less means 7): 991123 -> 0991123, 9911 -> 09911 (width 5).
void ZeroPadControl(QWidget* control, int width);
// Centres a window in the screen's work area (screen::WorkArea), its title bar included. A window
// taller or wider than that is first made to fit it (no smaller than its layout allows), so that
// its title bar is never off the screen. A window not yet shown takes its layout's size first.
// Under a window manager that frames the window later, it is placed again by its frame then.
void CenterForm(QWidget* window);
// Centres a window being shown and, when more than `windows` windows are open (itself included),
// moves it to the right edge of the screen, 160 twips in, 1150 twips from the top; given
// `rightEdgeTwips`, its right edge stands that far from the screen's left instead.
void CenterOrDockRight(QWidget* window, int windows = 2, std::optional<int> rightEdgeTwips = {});

// ---- lookups -----------------------------------------------------------------------------------

// The first row of `table` ([column][row]) whose column 0 or 1, trimmed, equals `key`, each value
// trimmed (a null one empty); empty when nothing matches.
QStringList FindRowInArray(const RecordArray& table, const QString& key);

