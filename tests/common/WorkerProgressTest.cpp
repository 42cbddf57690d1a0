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

namespace {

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

} // namespace
