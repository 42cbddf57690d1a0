/*
 * Plays a user's input into widgets and waits for what follows. The direct helpers send events at
 * once, while the queue helpers only post them, to the widget or to the window system's queue, so
 * a later run of the event loop has to deliver them. A modal window blocks its opener inside
 * exec(), so whenModal must be called before the step that opens it; a timer then polls for the
 * window from within that loop. Those timers are kept in one shared list, which is emptied between
 * tests.
 */
#include "Ui.h"
#include "common/FormRegistry.h"
#include <QPointer>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

// Qt's queue of window-system events (exported by QtGui, its header not installed).
class QWindowSystemInterface {
public:
    // An empty tag used as template argument: it picks the variant that queues the event instead
    // of delivering it at once. It is part of the exported symbol's name, so it and the signatures
    // below must match the Qt in use or the tests do not link.
    class AsynchronousDelivery {};
    template <typename Delivery>
    static bool handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global, Qt::MouseButtons state,
                                 Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods,
                                 Qt::MouseEventSource source);
    template <typename Delivery>
    static bool handleKeyEvent(QWindow* window, QEvent::Type t, int k, Qt::KeyboardModifiers mods, const QString& text,
                               bool autorep, ushort count);
    template <typename Delivery>
    static bool handleCloseEvent(QWindow* window);
};

namespace ui {

// Looks for buildPages() through the meta-object, so no window class has to be known here; objects
// without such a slot or invokable method are passed over.
void buildPagesOf(QObject* parent)
{
    // The window itself or any window around the control.
    for (QObject* o = parent; o; o = o->parent())
        if (o->metaObject()->indexOfMethod("buildPages()") >= 0) QMetaObject::invokeMethod(o, "buildPages");
    // This runs after the walk upwards, so it also sees children just built there. The list is a
    // snapshot: objects created during this loop are not visited.
    for (QObject* o : parent->findChildren<QObject*>())
        if (o->metaObject()->indexOfMethod("buildPages()") >= 0) QMetaObject::invokeMethod(o, "buildPages");
}

void focus(QWidget* w)
{
    if (QWidget* win = w->window()) {
        win->activateWindow();
        // activateWindow() only asks the platform; this makes Qt treat the window as active now,
        // without which setFocus() would not take effect yet.
        QApplication::setActiveWindow(win);
    }
    // Qt's line edit selects its whole text when focused by Tab, but not for this reason, so
    // type() adds at the cursor instead of replacing.
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

void type(QWidget* w, const QString& text)
{
    focus(w);
    QTest::keyClicks(w, text);
    QApplication::processEvents();
}

void retype(QWidget* w, const QString& text)
{
    focus(w);
    if (auto* le = qobject_cast<QLineEdit*>(w)) le->selectAll();
    else if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) cb->lineEdit()->selectAll();
    // Typing an empty string would send no key at all and leave the old text, so the selection is
    // deleted instead.
    if (text.isEmpty()) QTest::keyClick(w, Qt::Key_Delete);
    else QTest::keyClicks(w, text);
    QApplication::processEvents();
}

void commitText(QLineEdit* w, const QString& text)
{
    focus(w);
    w->selectAll();
    QInputMethodEvent e;
    e.setCommitString(text);
    // A commit string replaces the selection. sendEvent() delivers before it returns, so the event
    // may live on the stack.
    QApplication::sendEvent(w, &e);
    QApplication::processEvents();
}

void commitInput(QWidget* w, const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
    QApplication::processEvents();
}

void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(w, k, mods);
    QApplication::processEvents();
}

void click(QWidget* w, Qt::MouseButton b, QPoint pos)
{
    // QPoint(0, 0) counts as null too and therefore clicks the centre; the nearest point to the
    // corner that can be asked for is QPoint(1, 0).
    QTest::mouseClick(w, b, Qt::NoModifier, pos.isNull() ? w->rect().center() : pos);
    QApplication::processEvents();
}

QString clickInAndType(QLineEdit* box, QWidget* elsewhere, const QString& text, const QString& typed)
{
    box->setText(text);
    // The focus has to leave first: if the box already had it, the click would bring no focus
    // change to test.
    focus(elsewhere);
    settle();
    // A box of 120 x 24 is clicked at (116, 12), right of a short left-aligned text.
    click(box, Qt::LeftButton, QPoint(box->width() - 4, box->height() / 2));
    settle();
    QTest::keyClicks(box, typed);
    return box->text();
}

QString tabInAndType(QLineEdit* box, QWidget* elsewhere, const QString& text, const QString& typed)
{
    box->setText(text);
    focus(elsewhere);
    settle();
    // The focus is set directly with Tab as its reason, so `elsewhere` need not be the box's
    // neighbour in the tab order.
    box->setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClicks(box, typed);
    return box->text();
}

void pick(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    // Checked before the list opens, so a missing item leaves no popup behind.
    if (i < 0) throw std::runtime_error("no item " + text.toStdString() + " in " + box->objectName().toStdString());
    focus(box);
    box->showPopup();
    QApplication::processEvents();
    QAbstractItemView* list = box->view();
    // This only moves the highlight in the open list; the Return key below makes the choice.
    list->setCurrentIndex(box->model()->index(i, box->modelColumn()));
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
}

void doubleClick(QWidget* w, QPoint pos)
{
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, pos.isNull() ? w->rect().center() : pos);
    QApplication::processEvents();
}

void doubleClickCell(QAbstractItemView* view, const QModelIndex& index)
{
    // visualRect() depends on the scroll position, so the cell is brought into view and events run
    // before its place is read.
    view->scrollTo(index);
    QApplication::processEvents();
    const QPoint pos = view->visualRect(index).center();
    click(view->viewport(), Qt::LeftButton, pos);
    doubleClick(view->viewport(), pos);
}

void clickBox(QCheckBox* box)
{
    QStyleOptionButton opt;
    opt.initFrom(box);
    // The middle of a wide check box can lie beyond its text, where a click toggles nothing, so
    // the style is asked where the indicator is.
    const QRect r = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box);
    click(box, Qt::LeftButton, r.center());
}

void activateAwayAndBack(QWidget* w)
{
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    // Lets the window see that it lost activation before it is activated again.
    settle();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    settle();
}

void settle(int ms)
{
    QApplication::processEvents();
    if (ms > 0) QTest::qWait(ms);
}

void queueKey(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods, const QString& text)
{
    // Qt takes ownership of posted events and deletes them, so they must come from new. Press and
    // release arrive in the order posted.
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, k, mods, text));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, k, mods, text));
}

void queueClick(QWidget* w)
{
    const QPointF local = w->rect().center();
    const QPointF global = w->mapToGlobal(local);
    QCoreApplication::postEvent(
        w, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    // After the release no button is held, while the one that caused the event is still the left.
    QCoreApplication::postEvent(
        w, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

void queueSystemClick(QWidget* w)
{
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    const QPoint centre = w->rect().center();
    QWidget* top = w->window();
    // The window system addresses windows, not widgets: Qt looks up the widget at this point, so
    // it must be visible and uncovered. For a widget of 80 x 20 at (100, 40) in its window, the
    // centre (39, 9) becomes (139, 49).
    const QPointF local = w->mapTo(top, centre), global = w->mapToGlobal(centre);
    QWindowSystemInterface::handleMouseEvent<Queued>(top->windowHandle(), local, global, Qt::LeftButton, Qt::LeftButton,
                                                     QEvent::MouseButtonPress, Qt::NoModifier, Qt::MouseEventNotSynthesized);
    QWindowSystemInterface::handleMouseEvent<Queued>(top->windowHandle(), local, global, Qt::NoButton, Qt::LeftButton,
                                                     QEvent::MouseButtonRelease, Qt::NoModifier, Qt::MouseEventNotSynthesized);
}

void queueSystemKey(QWidget* window, Qt::Key k, const QString& text)
{
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    // Null until the window has a native handle, so it must have been shown before.
    QWindow* h = window->window()->windowHandle();
    QWindowSystemInterface::handleKeyEvent<Queued>(h, QEvent::KeyPress, k, Qt::NoModifier, text, false, 1);
    QWindowSystemInterface::handleKeyEvent<Queued>(h, QEvent::KeyRelease, k, Qt::NoModifier, text, false, 1);
}

void queueSystemClose(QWidget* window)
{
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(window->window()->windowHandle());
}

namespace {
// Handlers still waiting for their modal window: dropped when their test ends.
std::vector<QPointer<QTimer>>& pendingModals()
{
    // Timers delete themselves once their wait ends, which turns their entries here to null.
    static std::vector<QPointer<QTimer>> timers;
    return timers;
}
} // namespace

void dropPendingModals()
{
    for (const QPointer<QTimer>& t : pendingModals())
        if (t) {
            t->stop();
            t->deleteLater();
        }
    pendingModals().clear();
}

void whenModal(std::function<void(QWidget*)> action, int timeoutMs)
{
    auto* timer = new QTimer;
    pendingModals().push_back(timer);
    // Shared, because the timer's handler uses this state long after whenModal has returned.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    auto seen = std::make_shared<bool>(false);
    auto seenAt = std::make_shared<QElapsedTimer>();
    // The modal windows open now are the caller's, never the next one: events that run before the
    // next one shows (a busy pointer lets them run) must not hand one of them to the action, nor
    // the one below the caller's once the caller's closes.
    auto before = std::make_shared<std::vector<QPointer<QWidget>>>();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal()) before->push_back(w);
    const auto openBefore = [before](QWidget* w) {
        // An entry turns null when its window is deleted, so a new window at the same address is
        // not mistaken for an old one.
        return std::any_of(before->begin(), before->end(), [w](const QPointer<QWidget>& b) { return b == w; });
    };
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action, started, timeoutMs, seen, seenAt, openBefore] {
        // The window must have finished loading: shown, taking input, no hourglass. (Loads let
        // timer events run, so the action could otherwise fire in the middle of one.)
        // A caller's hourglass that stays on while its dialog is open is waited out for two seconds.
        QWidget* m = QApplication::activeModalWidget();
        if (m && openBefore(m)) m = nullptr;
        if (m && !*seen) {
            *seen = true;
            // The two seconds count from the first sight of a window, not from the start of the
            // wait: one seen at 5000 ms under a lasting hourglass gets the action just after 7000
            // ms.
            seenAt->start();
        }
        // (A message or dialog asked under the hourglass shows the normal pointer over it: no wait then.)
        const QCursor* pointer = QApplication::overrideCursor();
        const bool busy = pointer && pointer->shape() == Qt::WaitCursor;
        if (m && m->isVisible() && m->isEnabled() && (!busy || seenAt->elapsed() > 2000)) {
            // Stopped before the action runs, so that events handled inside it cannot start it
            // again.
            timer->stop();
            timer->deleteLater();
            // An exception must not cross Qt's event loop (it ends the binary): it fails the test.
            try {
                action(m);
            } catch (const std::exception& e) {
                // A control that find() misses inside the action ends up here.
                ADD_FAILURE() << "in the action on the modal window " << m->objectName().toStdString() << ": " << e.what();
            }
        } else if (started->elapsed() > timeoutMs) {
            // Also reached when a window is open but not ready: with a limit of 1000 ms, an
            // hourglass that stays on ends the wait before its two seconds are over.
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

void saveNamedWindowPictures(const QStringList& names, const QString& dir, int width)
{
    for (const QString& name : names) {
        QWidget* w = createForm(name);
        if (!w) continue;
        w->show();
        settle(50);
        // The width only goes into the file name, and the window keeps its own size: "out",
        // "Orders" and 1280 give out/Orders_1280.png.
        w->grab().save(QStringLiteral("%1/%2_%3.png").arg(dir, name).arg(width));
        delete w;
    }
}

} // namespace ui
