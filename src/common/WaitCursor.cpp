#include "common/WaitCursor.h"
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_on = true;
}

WaitCursor::~WaitCursor() { restore(); }

void WaitCursor::restore()
{
    if (!m_on) return;
    m_on = false;
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void LetEventsRun() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

BusyPointer::BusyPointer() { LetEventsRun(); }

namespace {

bool isUserInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease: return true;
    default: return false;
    }
}

// Drops user input aimed at the guarded windows. Installed anew by each outermost guard, so it
// sees the events before every filter installed earlier (a window's own key map among them).
class InputDropper : public QObject {
public:
    QHash<const QWidget*, int> depth;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (depth.isEmpty() || !watched->isWidgetType() || !isUserInput(e->type())) return false;
        return depth.contains(static_cast<QWidget*>(watched)->window());
    }
};

InputDropper& dropper()
{
    static InputDropper* d = new InputDropper;
    return *d;
}

} // namespace

OperationGuard::OperationGuard(QWidget* window) : m_window(window ? window->window() : nullptr)
{
    if (!m_window) return;
    InputDropper& d = dropper();
    if (d.depth.isEmpty()) qApp->installEventFilter(&d);
    ++d.depth[m_window];
}

OperationGuard::~OperationGuard()
{
    if (!m_window) return;
    InputDropper& d = dropper();
    if (d.depth.value(m_window) == 1) {
        // Input that waited while the operation ran goes now, into the filter.
        QCoreApplication::processEvents();
    }
    if (--d.depth[m_window] <= 0) d.depth.remove(m_window);
    if (d.depth.isEmpty()) qApp->removeEventFilter(&d);
}

bool OperationGuard::isActive(const QWidget* window)
{
    return window && dropper().depth.contains(window->window());
}
