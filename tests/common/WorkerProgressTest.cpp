// The progress dialog of long work stays over its window until the work has ended, whatever the
// user presses on it: its close box stops work that may be stopped, as 取消 does, and does nothing
// to work that may not.
#include "common/WorkerProgress.h"
#include "DbFixture.h"
#include "Ui.h"
#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QWindow>

// Qt's queue of window-system events (exported by QtGui, its header not installed): input put there
// reaches the program as a user's clicks do, only when the program takes such input.
class QWindowSystemInterface {
public:
    class AsynchronousDelivery {};
    template <typename Delivery>
    static bool handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global, Qt::MouseButtons state,
                                 Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods,
                                 Qt::MouseEventSource source);
    template <typename Delivery>
    static bool handleCloseEvent(QWindow* window);
};

namespace {

using Queued = QWindowSystemInterface::AsynchronousDelivery;

// A left click on `w` as the window system hands it over.
void ClickThroughWindowSystem(QWidget* w)
{
    const QPoint centre = w->rect().center();
    QWidget* top = w->window();
    const QPointF local = w->mapTo(top, centre), global = w->mapToGlobal(centre);
    for (const auto& [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                        std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}})
        QWindowSystemInterface::handleMouseEvent<Queued>(top->windowHandle(), local, global, buttons, Qt::LeftButton, type,
                                                         Qt::NoModifier, Qt::MouseEventNotSynthesized);
}

class WorkerProgressTest : public test::DbTest {};

enum class Press { CloseBox, CancelButton };

// Presses the dialog's close box or 取消 once, at the work's second step, and then notes at once
// and at every later step whether the dialog is still shown. Returns whether the work was cancelled.
bool RunAndPress(QWidget* window, Cancel cancel, Press press, int& stepsDone, bool& shownThroughout)
{
    stepsDone = 0;
    shownThroughout = true;
    bool pressed = false;
    auto dialog = [window] { return window->findChild<QProgressDialog*>(QStringLiteral("dlg進度")); };
    const WorkProgress shown = [&](int percent, const QString&) {
        QProgressDialog* d = dialog();
        if (!d) return;
        if (pressed) shownThroughout = shownThroughout && d->isVisible();
        if (percent < 2 || pressed) return;
        pressed = true;
        if (press == Press::CloseBox) {
            QCloseEvent e;
            QApplication::sendEvent(d, &e);
        } else {
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("取消")) b->click();
        }
        shownThroughout = d->isVisible();
        ui::settle();
        shownThroughout = shownThroughout && d->isVisible();
    };
    try {
        RunWithProgress(window, QStringLiteral("資料匯出"), [&](db::Connection&, const WorkProgress& progress) {
            for (int i = 1; i <= 12; ++i) {
                progress(i, QString::number(i));
                QThread::msleep(60);
                stepsDone = i;
            }
        }, shown, cancel);
    } catch (const WorkCancelled&) {
        return true;
    }
    return false;
}

TEST_F(WorkerProgressTest, TheDialogStaysOverItsWindowUntilTheWorkEnds)
{
    struct Case {
        const char* name;
        Cancel cancel;
        Press press;
        bool cancels;
    };
    const Case cases[] = {
        {"close box, work that may not be stopped", Cancel::No, Press::CloseBox, false},
        {"close box, work that may be stopped", Cancel::Allowed, Press::CloseBox, true},
        {"取消", Cancel::Allowed, Press::CancelButton, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QWidget window;
        window.show();
        ui::settle();
        int steps = 0;
        bool shown = false;
        EXPECT_EQ(RunAndPress(&window, k.cancel, k.press, steps, shown), k.cancels);
        EXPECT_TRUE(shown) << "the dialog was hidden while the work still ran";
        if (k.cancels)
            EXPECT_LT(steps, 12);
        else
            EXPECT_EQ(steps, 12) << "the work runs to its end";
        EXPECT_EQ(window.findChild<QProgressDialog*>(QStringLiteral("dlg進度")), nullptr) << "gone with the work";
    }
}

// Pressed by the user while the work runs, 取消 and the dialog's close box stop it at its next report;
// nothing else takes the user's input meanwhile: another window's button, the window's close box.
TEST_F(WorkerProgressTest, TheUserStopsTheWorkFromTheDialogAndFromNothingElse)
{
    enum class Way { CancelButton, DialogCloseBox, OtherWindow, WindowCloseBox };
    struct Case {
        const char* name;
        Way way;
        bool cancels;
    };
    const Case cases[] = {
        {"取消", Way::CancelButton, true},
        {"the dialog's close box", Way::DialogCloseBox, true},
        {"another window's button", Way::OtherWindow, false},
        {"the window's close box", Way::WindowCloseBox, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QWidget window;
        window.show();
        QPushButton other(QStringLiteral("其他"));
        other.show();
        ui::settle();
        int otherClicks = 0;
        QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
        bool pressed = false, windowShown = true;
        int stepsDone = 0;
        const WorkProgress shown = [&](int percent, const QString&) {
            auto* d = window.findChild<QProgressDialog*>(QStringLiteral("dlg進度"));
            if (pressed) windowShown = windowShown && window.isVisible();
            if (!d || !d->windowHandle() || pressed || percent < 2) return;
            pressed = true;
            switch (k.way) {
            case Way::CancelButton:
                for (QPushButton* b : d->findChildren<QPushButton*>()) ClickThroughWindowSystem(b);
                break;
            case Way::DialogCloseBox: QWindowSystemInterface::handleCloseEvent<Queued>(d->windowHandle()); break;
            case Way::OtherWindow: ClickThroughWindowSystem(&other); break;
            case Way::WindowCloseBox: QWindowSystemInterface::handleCloseEvent<Queued>(window.windowHandle()); break;
            }
        };
        bool cancelled = false;
        try {
            RunWithProgress(&window, QStringLiteral("資料備份"), [&](db::Connection&, const WorkProgress& progress) {
                for (int i = 1; i <= 12; ++i) {
                    progress(i, QString::number(i));
                    QThread::msleep(40);
                    stepsDone = i;
                }
            }, shown, Cancel::Allowed);
        } catch (const WorkCancelled&) {
            cancelled = true;
        }
        EXPECT_TRUE(pressed);
        EXPECT_EQ(cancelled, k.cancels);
        EXPECT_EQ(stepsDone < 12, k.cancels);
        ui::settle();
        EXPECT_EQ(otherClicks, 0) << "no other window took the click, during the work or after it";
        EXPECT_TRUE(windowShown && window.isVisible()) << "the window stays open";
    }
}

} // namespace
