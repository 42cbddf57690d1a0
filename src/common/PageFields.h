#pragma once
// The small controls of the document windows' record pages, drawn alike in each.
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A text box named `name` that selects its text on focus; `maxLength` 0 sets no limit.
QLineEdit* MakePageBox(QWidget* parent, const QString& name, int maxLength);
// Keeps the box at least as wide as shows `widest` whole (a code of its full length, a short name of
// its column's): a layout short of room takes it from other fields, never from this one.
void FitBoxTo(QLineEdit* box, const QString& widest);
// A field's caption, its characters spread over its width (SpacedCaption), right-aligned.
QLabel* MakePageCaption(QWidget* parent, const QString& text);
// A label showing a value (a name, a line's fact) in a sunken panel.
QLabel* MakeValueLabel(QWidget* parent, const QString& name, int minWidth);
// A button of the page: no default button, focus by a click only (left out of the Tab order).
QPushButton* MakePageButton(QWidget* parent, const QString& name, const QString& text);
// The "..." button beside a header box that opens its lookup or sub-dialog: clicked, never focused,
// so the box being typed in keeps the cursor (its leaving is not run by the click) and gets it back
// when the lookup closes.
QPushButton* MakeLookupButton(QWidget* parent, const QString& name);
