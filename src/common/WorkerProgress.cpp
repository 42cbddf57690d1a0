#include "common/WorkerProgress.h"
#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QProgressDialog>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// The dialog stays shown, over its window, until the work ends: its close box and Esc stop the
// work as its 取消 does where the work may be stopped, and do nothing otherwise. A hidden dialog
// would leave its window open to a close while the work still runs.
class JobProgressDialog : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;
    std::function<void()> closeBoxCancels;

    void reject() override
    {
        if (closeBoxCancels) closeBoxCancels();
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        e->ignore();
        reject();
    }
};

} // namespace

void RunWithProgress(QWidget* parent, const QString& title,
                     const std::function<void(db::Connection&, const WorkProgress&)>& work,
                     const WorkProgress& shown, Cancel cancel)
{
    auto* dialog = new JobProgressDialog(parent);
    dialog->setObjectName(QStringLiteral("dlg進度"));
    dialog->setWindowTitle(title);
    // 取消 marks the work cancelled and leaves the dialog up while the work winds down.
    QObject::disconnect(dialog, SIGNAL(canceled()), dialog, SLOT(cancel()));
    std::atomic<bool> cancelled{false};
    if (cancel == Cancel::Allowed) {
        dialog->setCancelButtonText(QStringLiteral("取消"));
        QObject::connect(dialog, &QProgressDialog::canceled, dialog, [&cancelled, dialog] {
            cancelled = true;
            dialog->setCancelButtonText(QStringLiteral("正在取消…"));
        });
        dialog->closeBoxCancels = [dialog] { emit dialog->canceled(); };
    } else {
        dialog->setCancelButton(nullptr);
    }
    dialog->setRange(0, 100);
    dialog->setMinimumDuration(0);
    // Modal to the whole program: the user's input reaches the dialog (its 取消) while the work
    // runs, and no other window.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setValue(0);
    QPointer<QProgressDialog> guard(dialog);

    std::mutex lock;
    int percent = 0;
    QString step;
    std::exception_ptr error;
    std::atomic<bool> done{false};
    int shownPercent = -1;
    QString shownStep;
    const db::ConnectionInfo info = db::configured();
    std::thread worker([&] {
        try {
            std::unique_ptr<db::Connection> own = db::open(info);
            work(*own, [&](int p, const QString& s) {
                if (cancelled) throw WorkCancelled();
                std::lock_guard<std::mutex> l(lock);
                percent = p;
                step = s;
            });
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    });
    while (!done) {
        QApplication::processEvents(QEventLoop::AllEvents, 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        int nowPercent = 0;
        QString nowStep;
        {
            std::lock_guard<std::mutex> l(lock);
            nowPercent = percent;
            nowStep = step;
        }
        if (guard) {
            guard->setLabelText(cancelled ? QStringLiteral("正在取消…") : nowStep);
            guard->setValue(nowPercent);
        }
        if (shown && (nowPercent != shownPercent || nowStep != shownStep)) {
            shownPercent = nowPercent;
            shownStep = nowStep;
            shown(nowPercent, nowStep);
        }
    }
    worker.join();
    delete guard.data();
    if (error) std::rethrow_exception(error);
}
