/*
 * Reads, writes, locks, colours and clears input controls through one set of functions, whatever
 * kind of widget stands behind them. The kind is found by cast at each call, and the state of a
 * control (tag, lock, filter in place) lives in dynamic properties of the widget itself, so there
 * is no list to keep in step. The whole-window functions gather the inputs afresh and then apply
 * the single-control ones. Two shared event filters do what Qt has no switch for: one holds a
 * locked combo box still, the other puts an option group's Tab stop back on the chosen option.
 */
#include "common/FormInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTextEdit>

namespace {

constexpr const char* kLockedProperty = "Locked";

// Keeps a locked combo box from changing: no picking with the mouse or wheel, no typing.
// Tab, Enter, Esc, cursor movement in the edit field and copying still work.
class ComboLock : public QObject {
public:
    static ComboLock* instance()
    {
        // One filter serves every combo box, owned by the application object; it can be shared
        // because the lock is read from the box, not held here.
        static ComboLock* lock = new ComboLock(qApp);
        return lock;
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        auto* cb = qobject_cast<QComboBox*>(obj);
        // The filter stays installed after unlocking, so the property decides at each event
        // whether it acts.
        if (!cb || !cb->property(kLockedProperty).toBool()) return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The press is swallowed so the list does not open, but the focus is still given, so
            // that the text can be reached and copied.
            cb->setFocus(Qt::MouseFocusReason);
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel: return true;
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (ke->matches(QKeySequence::Copy) || ke->matches(QKeySequence::SelectAll)) return false;
            switch (ke->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape: return false;
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Home:
            // In an editable box these keys move the cursor; in a plain one they are swallowed,
            // since a key such as End would pick another item.
            case Qt::Key_End: return !cb->isEditable();
            // Swallows what is left, such as Up, Down, F4 and letters, which would pick an item or
            // open the list.
            default: return true;
            }
        }
        default: return false;
        }
    }

private:
    using QObject::QObject;
};

// A line edit or other part inside a combo box, spin box, grid or another top-level window
// is not an input of `window` by itself.
bool belongsToWindow(const QWidget* w, const QWidget& window)
{
    // The walk starts at the parent, so a combo box itself passes while the line edit inside it is
    // refused. An input in a dialog that is a child of the window is refused too, at the dialog.
    for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget()) {
        if (p->isWindow()) return false;
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return false;
        if (qobject_cast<const QTextEdit*>(p) || qobject_cast<const QPlainTextEdit*>(p)) return false;
    }
    return true;
}

} // namespace

// ---- properties --------------------------------------------------------------------------------

QString ControlTag(const QObject* control)
{
    return control ? control->property(kTagProperty).toString() : QString();
}

void SetControlTag(QObject* control, const QString& tag)
{
    if (control) control->setProperty(kTagProperty, tag);
}

QString ControlText(const QWidget* control)
{
    if (auto* le = qobject_cast<const QLineEdit*>(control)) return le->text();
    if (auto* cb = qobject_cast<const QComboBox*>(control)) return cb->currentText();
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(control)) return pe->toPlainText();
    if (auto* te = qobject_cast<const QTextEdit*>(control)) return te->toPlainText();
    if (auto* sb = qobject_cast<const QAbstractSpinBox*>(control)) return sb->text();
    return {};
}

void SetControlText(QWidget* control, const QString& text)
{
    if (auto* le = qobject_cast<QLineEdit*>(control)) le->setText(text);
    else if (auto* cb = qobject_cast<QComboBox*>(control)) {
        // An editable box takes any text. A plain one can show only its own items: a text that
        // matches none gives index -1, which leaves nothing selected.
        if (cb->isEditable()) cb->setEditText(text);
        else cb->setCurrentIndex(cb->findText(text, Qt::MatchExactly));
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(control)) pe->setPlainText(text);
    else if (auto* te = qobject_cast<QTextEdit*>(control)) te->setPlainText(text);
}

// Returns false for a kind of control it cannot lock, and for null, as every cast then fails.
bool SetLocked(QWidget* control, bool locked)
{
    if (auto* le = qobject_cast<QLineEdit*>(control)) le->setReadOnly(locked);
    else if (auto* cb = qobject_cast<QComboBox*>(control)) {
        static const char* installed = "zelvoraComboLock";
        if (!cb->property(installed).toBool()) {
            cb->installEventFilter(ComboLock::instance());
            cb->setProperty(installed, true);
        }
        cb->setProperty(kLockedProperty, locked);
        // The inner edit field gets its own mouse events, which the filter on the box does not
        // see, so it is made read-only as well, for instance against pasting from its context
        // menu.
        if (cb->lineEdit()) cb->lineEdit()->setReadOnly(locked);
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(control)) pe->setReadOnly(locked);
    else if (auto* te = qobject_cast<QTextEdit*>(control)) te->setReadOnly(locked);
    else if (auto* sb = qobject_cast<QAbstractSpinBox*>(control)) sb->setReadOnly(locked);
    else return false;
    return true;
}

QStringList ComboItems(const QComboBox& box)
{
    QStringList out;
    out.reserve(box.count());
    for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
    return out;
}

bool IsLocked(const QWidget* control)
{
    if (auto* le = qobject_cast<const QLineEdit*>(control)) return le->isReadOnly();
    if (auto* cb = qobject_cast<const QComboBox*>(control)) return cb->property(kLockedProperty).toBool();
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(control)) return pe->isReadOnly();
    if (auto* te = qobject_cast<const QTextEdit*>(control)) return te->isReadOnly();
    if (auto* sb = qobject_cast<const QAbstractSpinBox*>(control)) return sb->isReadOnly();
    return false;
}

void SetTabStop(QWidget* control, bool tabStop)
{
    if (!control) return;
    const int policy = control->focusPolicy();
    // A control that takes no focus at all stays so: adding the Tab bit would turn it into a stop.
    if (policy == Qt::NoFocus) return;
    // Only the Tab bit changes, so focus by click or wheel is kept: StrongFocus (11) becomes 10
    // without the stop and 11 again with it.
    control->setFocusPolicy(Qt::FocusPolicy(tabStop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
}

bool HasTabStop(const QWidget* control) { return control && (control->focusPolicy() & Qt::TabFocus); }

namespace {

constexpr const char* kOptionKeptProperty = "zelvoraOptionTabStop";

// The options that exclude one another with this one, as the toolkit groups them.
QList<QAbstractButton*> OptionGroup(QAbstractButton* option)
{
    // A button group takes precedence over auto-exclusion. A non-exclusive group yields an empty
    // list, so the tab stops of its buttons are left alone.
    if (QButtonGroup* group = option->group()) return group->exclusive() ? group->buttons() : QList<QAbstractButton*>{};
    QList<QAbstractButton*> options;
    if (!option->autoExclusive() || !option->parentWidget()) return options;
    for (auto* b : option->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (b->autoExclusive() && !b->group()) options << b;
    return options;
}

// The toolkit makes the option that last had the focus the group's stop; ours is the chosen one.
void FixOptionTabStops(QAbstractButton* option)
{
    const QList<QAbstractButton*> options = OptionGroup(option);
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* b : options)
        if (b->isCheckable() && b->isChecked()) chosen = b;
    for (QAbstractButton* b : options) {
        if (!b->isCheckable() || b->focusPolicy() == Qt::NoFocus) continue;
        // With the second of three options chosen, it alone is a stop. With none chosen, or the
        // chosen one disabled or hidden, each focusable option is one, so that Tab can still reach
        // the group. isHidden is used because isVisible is also false for an option in a window
        // not yet shown.
        const bool stop = !chosen || !chosen->isEnabled() || chosen->isHidden() || b == chosen;
        if (stop != HasTabStop(b)) SetTabStop(b, stop);
    }
}

class OptionFocusWatch : public QObject {
public:
    static OptionFocusWatch* instance()
    {
        static OptionFocusWatch* watch = new OptionFocusWatch(qApp);
        return watch;
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        // These are the moments at which the stop may have moved or the chosen option may have
        // become unreachable or reachable again. The cast below relies on KeepOptionTabStop being
        // the one place that installs this filter, on buttons.
        const QEvent::Type t = e->type();
        if (t == QEvent::FocusOut || t == QEvent::EnabledChange || t == QEvent::ShowToParent || t == QEvent::HideToParent)
            FixOptionTabStops(static_cast<QAbstractButton*>(obj));
        return false;
    }

private:
    using QObject::QObject;
};

} // namespace

void KeepOptionTabStop(QAbstractButton* option)
{
    if (!option || !option->isCheckable() || option->focusPolicy() == Qt::NoFocus) return;
    // The option must already be in its group, or auto-exclusive, when this is called; otherwise
    // the call does nothing.
    if (!option->group() && !option->autoExclusive()) return;
    // The mark keeps repeated calls from connecting the handler again; a later call just sets the
    // stops anew. The group is looked up at each run, so options added afterwards are counted.
    if (!option->property(kOptionKeptProperty).toBool()) {
        option->setProperty(kOptionKeptProperty, true);
        QObject::connect(option, &QAbstractButton::toggled, option, [option] { FixOptionTabStops(option); });
        option->installEventFilter(OptionFocusWatch::instance());
    }
    FixOptionTabStops(option);
}

void SetBackColor(QWidget* control, const QColor& color)
{
    if (!control) return;
    // The palette is copied and one role changed, so the control's other colours stay as they
    // were.
    QPalette p = control->palette();
    p.setColor(QPalette::Base, color);
    control->setPalette(p);
}

QColor BackColor(const QWidget* control) { return control ? control->palette().color(QPalette::Base) : QColor(); }

// ---- colours -----------------------------------------------------------------------------------

QColor WindowBackgroundColor() { return QApplication::palette().color(QPalette::Base); }
QColor ButtonFaceColor() { return QApplication::palette().color(QPalette::Button); }

QColor ColorFromNumber(qint64 value)
{
    // With bit 31 set, the low byte selects a colour of the application palette: 2147483663
    // (0x8000000F) gives the button colour. An index without a case gives the window colour.
    if (value & 0x80000000LL) {
        const QPalette p = QApplication::palette();
        switch (value & 0xFF) {
        case 0x05: return p.color(QPalette::Base);
        case 0x08: return p.color(QPalette::Text);
        case 0x0D: return p.color(QPalette::Highlight);
        case 0x0E: return p.color(QPalette::HighlightedText);
        case 0x0F: return p.color(QPalette::Button);
        case 0x10: return p.color(QPalette::Dark);
        case 0x12: return p.color(QPalette::ButtonText);
        default: return p.color(QPalette::Window);
        }
    }
    // Red is in the lowest byte and blue in the third: 255 is pure red, 16711680 (0xFF0000) pure
    // blue.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor ColorFromNumber(const QString& decimalText)
{
    bool ok = false;
    const qint64 v = decimalText.trimmed().toLongLong(&ok);
    // Empty or non-decimal text gives an invalid colour, which a caller can tell from "0", a valid
    // black.
    return ok ? ColorFromNumber(v) : QColor();
}

// ---- whole window ------------------------------------------------------------------------------

bool IsFormInput(const QWidget* control)
{
    // A text browser is a QTextEdit by class but shows text rather than taking it, so it is
    // excluded. Spin boxes do not count either, so the whole-window functions pass them by.
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
           qobject_cast<const QPlainTextEdit*>(control) ||
           (qobject_cast<const QTextEdit*>(control) && !qobject_cast<const QTextBrowser*>(control));
}

QList<QWidget*> FormInputs(QWidget& window)
{
    QList<QWidget*> out;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (IsFormInput(w) && belongsToWindow(w, window)) out.append(w);
    return out;
}

void ClearFormInputs(QWidget& window)
{
    for (QWidget* w : FormInputs(window)) {
        if (ControlTag(w) == kTagKeep) continue;
        if (auto* cb = qobject_cast<QComboBox*>(w)) {
            // This removes the items as well as the text, so a box that is to offer choices again
            // must be refilled, unless it is tagged kTagKeep.
            cb->clear();
            if (cb->isEditable()) cb->clearEditText();
        } else {
            SetControlText(w, QString());
        }
    }
}

void LockFormInputs(QWidget& window)
{
    // Inputs tagged kTagKeep are locked here too, while UnlockFormInputs skips them: after a lock
    // and an unlock they are still locked.
    for (QWidget* w : FormInputs(window)) SetLocked(w, true);
}

void UnlockFormInputs(QWidget& window)
{
    for (QWidget* w : FormInputs(window))
        if (ControlTag(w) != kTagKeep) SetLocked(w, false);
}

// ---- one control -------------------------------------------------------------------------------

void LockControl(QWidget& control)
{
    SetLocked(&control, true);
    SetTabStop(&control, false);
}

void UnlockControl(QWidget& control)
{
    SetLocked(&control, false);
    SetTabStop(&control, true);
}

void SetDisabledLook(QWidget& control)
{
    // The control is made to look disabled but stays enabled, so its text can still be selected
    // and copied.
    SetBackColor(&control, ButtonFaceColor());
    SetLocked(&control, true);
    SetTabStop(&control, false);
}

void SetEnabledLook(QWidget& control)
{
    SetBackColor(&control, WindowBackgroundColor());
    // Also brings back a control that was really disabled, which SetEditableLook does not do.
    control.setEnabled(true);
    SetLocked(&control, false);
    SetTabStop(&control, true);
}

void SetReadOnlyLook(QWidget& control)
{
    SetLocked(&control, true);
    SetTabStop(&control, false);
    SetBackColor(&control, kReadOnlyColor);
}

void SetEditableLook(QWidget& control)
{
    SetLocked(&control, false);
    SetTabStop(&control, true);
    SetBackColor(&control, WindowBackgroundColor());
}

void SetKeyFieldLook(QWidget& control) { SetBackColor(&control, kKeyFieldColor); }

void SetForeColor(QWidget* control, const QColor& color)
{
    // The control must not be null. Both text roles are set because labels and push buttons draw
    // their text with different ones.
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    control->setPalette(p);
}

void ColourOption(QWidget* option, bool isChosen, const QColor& chosen)
{
    // Colours one option, grey when it is not chosen, so after a change of choice it has to run
    // for the option left as well as for the one taken.
    SetForeColor(option, isChosen ? chosen : QColor(0x80, 0x80, 0x80));
}
