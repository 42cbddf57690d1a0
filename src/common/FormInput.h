#pragma once
// Form input procedures: clearing, locking and unlocking all inputs of a window, and the state
// and colour ("look") of a single field, so that every window behaves alike.
//
// Inputs are text boxes (QLineEdit, QPlainTextEdit, QTextEdit) and combo boxes (QComboBox).
// Labels, buttons, check and option buttons, grids (SheetGrid, ResultGrid) and every other
// control are left alone by the whole-window procedures; a line edit inside another control
// (a combo box's edit field, a spin box, a grid's cell editor) belongs to that control.
//
// The control properties the procedures work with:
//   Text      ControlText / SetControlText
//   Locked    SetLocked / IsLocked: the user can focus the control and select its text but not
//             change it (text boxes: read-only; combo boxes: no typing and no picking)
//   TabStop   SetTabStop / HasTabStop: whether Tab stops at the control (the TabFocus bit of
//             its focus policy; a click still focuses it)
//   Enabled   QWidget::setEnabled
//   BackColor SetBackColor / BackColor: the palette's Base colour
//   Tag       ControlTag / SetControlTag: the dynamic property "Tag" (a QString) every control
//             may carry. Tag "-1" exempts a control from ClearFormInputs and UnlockFormInputs:
//               SetControlTag(ui.txt單號, kTagKeep);
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QAbstractButton;
class QComboBox;

class QObject;
class QWidget;

// ---- properties --------------------------------------------------------------------------------

inline constexpr const char* kTagProperty = "Tag";
inline const QString kTagKeep = QStringLiteral("-1");

QString ControlTag(const QObject* control);
void SetControlTag(QObject* control, const QString& tag);

// The text of a text box or the edit text of a combo box ("" for other controls).
QString ControlText(const QWidget* control);
void SetControlText(QWidget* control, const QString& text);

// Returns false when the control has no Locked state (labels, buttons, ...).
bool SetLocked(QWidget* control, bool locked);
bool IsLocked(const QWidget* control);
// The texts of a combo box's items, in order.
QStringList ComboItems(const QComboBox& box);
// Controls that take no focus at all (labels) are left as they are.
void SetTabStop(QWidget* control, bool tabStop);
bool HasTabStop(const QWidget* control);
// An exclusive group of options (the auto-exclusive buttons of one parent, or an exclusive button
// group) is one tab stop, at its chosen option, however it came to be chosen; with none chosen every
// option stays a stop. The arrow keys still move within the group, and focus given by code to
// another option lands there. Every option button gets this as it is first shown (InstallAppStyle).
void KeepOptionTabStop(QAbstractButton* option);
void SetBackColor(QWidget* control, const QColor& color);
QColor BackColor(const QWidget* control);
// The caption colour of a label, option or check box.
void SetForeColor(QWidget* control, const QColor& color);
// The caption of an option as chosen (in `chosen`) or not (grey).
void ColourOption(QWidget* option, bool isChosen, const QColor& chosen);
// The chosen one (`index`) of a row of options in `chosen` (blue unless told), the others grey.
template <typename Options>
void ColourChosenOption(const Options& options, int index, const QColor& chosen = QColor(0, 0, 255))
{
    int i = 0;
    for (QWidget* option : options) ColourOption(option, i++ == index, chosen);
}
inline void ColourChosenOption(std::initializer_list<QWidget*> options, int index, const QColor& chosen = QColor(0, 0, 255))
{
    ColourChosenOption<std::initializer_list<QWidget*>>(options, index, chosen);
}

// ---- colours -----------------------------------------------------------------------------------

// A field that a mode shows but does not let the user change: light yellow.
inline const QColor kReadOnlyColor{255, 255, 192};
// The key field (document number or code) of a new record: light orange.
inline const QColor kKeyFieldColor{255, 224, 192};
// The system colour of window backgrounds: an editable field.
QColor WindowBackgroundColor();
// The system colour of button faces: a field shown as disabled.
QColor ButtonFaceColor();
// A colour number as the original program stores it: 0x00BBGGRR, or a system colour 0x800000nn.
QColor ColorFromNumber(qint64 value);
// The same from its decimal text (the grid colour variables); invalid QColor for an empty text.
QColor ColorFromNumber(const QString& decimalText);

// ---- whole window ------------------------------------------------------------------------------

// Whether the control is a text box or combo box in the sense above.
bool IsFormInput(const QWidget* control);
// The window's inputs, in creation order (not those of other top-level windows parented to it).
QList<QWidget*> FormInputs(QWidget& window);

// Empties every text box and every combo box (list entries and text) whose Tag is not "-1".
void ClearFormInputs(QWidget& window);
// Locks every text box and combo box, whatever its Tag.
void LockFormInputs(QWidget& window);
// Unlocks every text box and combo box whose Tag is not "-1".
void UnlockFormInputs(QWidget& window);

// ---- one control -------------------------------------------------------------------------------

// Locked, then out of the Tab order (a control without a Locked state still leaves the Tab order).
void LockControl(QWidget& control);
// Unlocked, then back in the Tab order.
void UnlockControl(QWidget& control);
// Button-face colour, locked, out of the Tab order.
void SetDisabledLook(QWidget& control);
// Window-background colour, enabled, unlocked, in the Tab order.
void SetEnabledLook(QWidget& control);
// Locked, out of the Tab order, light yellow.
void SetReadOnlyLook(QWidget& control);
// Unlocked, in the Tab order, window-background colour.
void SetEditableLook(QWidget& control);
// Light orange; nothing else changes.
void SetKeyFieldLook(QWidget& control);
