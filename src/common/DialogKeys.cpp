#include "common/DialogKeys.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include <QAbstractItemView>
#include <algorithm>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

DialogKeys::DialogKeys(QWidget* window, Options options) : QObject(window), m_window(window), m_options(std::move(options))
{
    qApp->installEventFilter(this);
}

DialogKeys::DialogKeys(QWidget* window) : DialogKeys(window, Options{Escape::Closes, false, {}}) {}

DialogKeys::DialogKeys(QWidget* window, Handler handler) : DialogKeys(window, Options{Escape::Closes, false, std::move(handler)}) {}

bool DialogKeys::eventFilter(QObject* watched, QEvent* e)
{
    // Qt sends every key press after its ShortcutOverride: the key in hand is over by then.
    if (e->type() == QEvent::KeyRelease || e->type() == QEvent::ShortcutOverride) m_last = nullptr;
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w != m_window && !m_window->isAncestorOf(w)) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    // Esc while a cell is being edited cancels that edit only.
    if (ke->key() == Qt::Key_Escape && IsEditingSheetCell(w)) return false;
    // The first receiver sees a key first; one left unaccepted travels up to the window. Each is
    // handled once, also when a filter installed while it was handled (an OperationGuard, a
    // dialog's keys) has Qt pass it through this filter again.
    if (e != m_last) {
        m_last = e;
        m_target = w;
        m_windowKeyDone = false;
        if (m_options.handler) {
            const QPointer<DialogKeys> self(this);
            const QPointer<QWidget> target(w);
            const bool taken = m_options.handler(w, ke);
            if (!self) return taken;
            // Keys typed meanwhile (into a lookup the handler opened) end their own turn, not this one.
            m_last = e;
            m_target = target;
            if (taken) return true;
        }
    }
    if (w != m_window || m_windowKeyDone) return false;
    m_windowKeyDone = true;
    return windowKey(ke);
}

bool DialogKeys::windowKey(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (m_options.escape == Escape::Ignored) return true;
        if (auto* d = qobject_cast<QDialog*>(m_window)) d->reject();
        else m_window->close();
        return true;
    }
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    QWidget* focus = m_target ? m_target.data() : QApplication::focusWidget();
    if (auto* button = qobject_cast<QPushButton*>(focus); button && m_options.pressButtons) {
        button->click();
        return true;
    }
    if (!m_options.enterMovesOn) return false;
    for (QWidget* p = focus; p && p != m_window; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QPlainTextEdit*>(p) || qobject_cast<QTextEdit*>(p))
            return false;
    FocusNextControl(m_window);
    return true;
}

void FocusNextControl(QWidget* window)
{
    // Right after a lookup closed the window is not active again yet: its own focus child is the control.
    QWidget* from = QApplication::focusWidget();
    if (!from || !window->isAncestorOf(from)) from = window->focusWidget();
    if (!from || !window->isAncestorOf(from)) from = window;
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w != window && window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() &&
            w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void PressEnter(QWidget* w)
{
    w->setFocus(Qt::OtherFocusReason);
    // Sent as typed keys come, after their ShortcutOverride, which ends the key filters' key in hand.
    QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &over);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &enter);
}

namespace {

// The length typing is held to: a byte or character limit installed on the box, else its maximum length.
int heldLength(const QLineEdit& box)
{
    for (const char* limit : {"maxBytes", "maxCharacters"})
        if (const int n = box.property(limit).toInt(); n > 0) return n;
    return box.maxLength();
}

} // namespace

DialogKeys::Handler FullBoxKeys(std::vector<QLineEdit*> boxes)
{
    return [boxes = std::move(boxes)](QWidget* target, QKeyEvent* e) {
        auto* box = qobject_cast<QLineEdit*>(target);
        if (e->type() != QEvent::KeyPress || !box || std::find(boxes.begin(), boxes.end(), box) == boxes.end() ||
            LenBytes(box->text()) < heldLength(*box))
            return false;
        switch (e->key()) {
        case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Backspace: case Qt::Key_Delete: case Qt::Key_Insert:
        case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Escape: case Qt::Key_Tab: case Qt::Key_Backtab:
            return false;
        default:
            return true;
        }
    };
}

ConfirmButtons MakeConfirmButtons(QWidget* dialog)
{
    ConfirmButtons b{new QPushButton(QStringLiteral("確 定"), dialog), new QPushButton(QStringLiteral("取 消"), dialog)};
    b.ok->setObjectName(QStringLiteral("scmd確定"));
    b.cancel->setObjectName(QStringLiteral("scmd取消"));
    for (QPushButton* button : {b.ok, b.cancel}) button->setAutoDefault(false);
    return b;
}
