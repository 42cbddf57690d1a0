#include "common/WaitCursor.h"
#include "common/LoadPointer.h"
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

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

namespace {

// The windows whose load is under way (one entry per RecordLoad), and the repaints that their
// event passes hold back until the load is done.
class PaintHold : public QObject {
public:
    QList<QPointer<QWidget>> loading;
    QList<QPointer<QWidget>> held;
    int passes = 0;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::UpdateRequest || !passes) return false;
        // A message shown from inside the pass has the window painted behind it.
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != watched) return false;
        if (!held.contains(static_cast<QWidget*>(watched))) held << static_cast<QWidget*>(watched);
        return true;
    }
};

PaintHold& paintHold()
{
    static PaintHold* h = new PaintHold;
    return *h;
}

} // namespace

void LetEventsRun()
{
    PaintHold& h = paintHold();
    if (h.loading.isEmpty()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    QList<QPointer<QWidget>> windows;
    if (!h.passes++)
        for (const QPointer<QWidget>& w : std::as_const(h.loading))
            if (w && !windows.contains(w)) {
                windows << w;
                w->installEventFilter(&h);
            }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (--h.passes) return;
    for (const QPointer<QWidget>& w : std::as_const(windows))
        if (w) w->removeEventFilter(&h);
    // The held repaint waits in the queue for the first pass after the load.
    for (const QPointer<QWidget>& w : std::exchange(h.held, {}))
        if (w) QCoreApplication::postEvent(w, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

RecordLoad::RecordLoad(QWidget& window) : m_window(window.window()) { paintHold().loading << m_window; }

RecordLoad::~RecordLoad()
{
    QList<QPointer<QWidget>>& loading = paintHold().loading;
    // What the window's views left to do once the events ran (their laying out of rows and
    // columns) is done before it is painted; the opening load runs no events at all.
    if (m_window && loading.count(m_window) == 1 && !m_window->property(kOpeningLoadProperty).toBool()) LetEventsRun();
    // (A window gone meanwhile leaves an empty entry: one of those goes.)
    const qsizetype i = loading.lastIndexOf(m_window);
    if (i >= 0) loading.removeAt(i);
}

namespace {

// The windows whose opening load runs, innermost last.
QList<QPointer<QWidget>>& openingLoads()
{
    static QList<QPointer<QWidget>> loads;
    return loads;
}

} // namespace

OpeningLoad::OpeningLoad(QWidget& window) : m_window(window.window())
{
    m_was = m_window->property(kOpeningLoadProperty).toBool();
    m_window->setProperty(kOpeningLoadProperty, true);
    openingLoads() << m_window;
}

OpeningLoad::~OpeningLoad()
{
    QList<QPointer<QWidget>>& loads = openingLoads();
    const qsizetype i = loads.lastIndexOf(m_window);
    if (i >= 0) loads.removeAt(i);
    if (m_window && !m_was) m_window->setProperty(kOpeningLoadProperty, false);
}

BusyPointer::BusyPointer()
{
    // Inside a window's opening load the window paints once, when the load is done: the load of
    // a window that opens from its showing runs before that window is the active one.
    const QWidget* active = QApplication::activeWindow();
    if (active && active->property(kOpeningLoadProperty).toBool()) return;
    const QList<QPointer<QWidget>>& loads = openingLoads();
    const QWidget* modal = QApplication::activeModalWidget();
    if (!loads.isEmpty() && loads.last() && (!modal || modal == loads.last())) return;
    LetEventsRun();
}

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
// While a guard hands out the input that waited for its window, input for the other windows is
// held back and posted again afterwards, so it is neither run inside the operation nor sent to a
// window the operation left disabled.
class InputDropper : public QObject {
public:
    QHash<const QWidget*, int> depth;
    int flushing = 0;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (depth.isEmpty() || !watched->isWidgetType()) return false;
        // The close box (the window system's close) is refused as long as the operation runs; the
        // program's own close() goes through.
        if (e->type() == QEvent::Close && e->spontaneous() && depth.contains(static_cast<QWidget*>(watched))) {
            e->ignore();
            return true;
        }
        if (!isUserInput(e->type())) return false;
        if (depth.contains(static_cast<QWidget*>(watched)->window())) return true;
        if (flushing && isHeldBack(e->type())) {
            held.emplace_back(watched, std::unique_ptr<QEvent>(e->clone()));
            return true;
        }
        return false;
    }

    static bool isHeldBack(QEvent::Type t)
    {
        switch (t) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::InputMethod: return true;
        default: return false;
        }
    }

    void forget(const QWidget* window) { depth.remove(window); }
};

InputDropper& dropper()
{
    static InputDropper* d = new InputDropper;
    return *d;
}

} // namespace

OperationGuard::OperationGuard(QWidget* window, QueuedInput queued)
    : m_window(window ? window->window() : nullptr), m_queued(queued)
{
    if (!m_window) return;
    InputDropper& d = dropper();
    if (d.depth.isEmpty()) qApp->installEventFilter(&d);
    if (!d.depth.contains(m_window))
        // A window gone during its operation leaves no entry behind for another at its address.
        QObject::connect(m_window, &QObject::destroyed, &d, [w = m_window] { dropper().forget(w); });
    ++d.depth[m_window];
}

OperationGuard::~OperationGuard()
{
    if (!m_window) return;
    InputDropper& d = dropper();
    if (!d.depth.contains(m_window)) {   // the window went meanwhile
        if (d.depth.isEmpty()) qApp->removeEventFilter(&d);
        return;
    }
    if (d.depth.value(m_window) == 1 && m_queued == QueuedInput::Drop) {
        // Input that waited while the operation ran goes now, into the filter.
        ++d.flushing;
        QCoreApplication::processEvents();
        --d.flushing;
    }
    // (A window gone during the flush is forgotten already.)
    if (d.depth.contains(m_window) && --d.depth[m_window] <= 0) {
        d.depth.remove(m_window);
        QObject::disconnect(m_window, &QObject::destroyed, &d, nullptr);
    }
    if (d.depth.isEmpty()) qApp->removeEventFilter(&d);
    if (!d.flushing) {
        // What the other windows were sent meanwhile, in its order, after the operation.
        auto held = std::move(d.held);
        d.held.clear();
        for (auto& [receiver, event] : held)
            if (receiver) QCoreApplication::postEvent(receiver, event.release());
    }
}

bool OperationGuard::isActive(const QWidget* window)
{
    return window && dropper().depth.contains(window->window());
}
