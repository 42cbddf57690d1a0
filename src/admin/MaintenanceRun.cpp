/*
 * Runs the given work on a second thread with its own database connection, while the calling
 * thread polls for progress, updates a modal dialog and keeps the windows painted. It returns only
 * after the worker has ended.
 */
#include "admin/MaintenanceRun.h"
#include "db/Settings.h"
#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

void RunWithProgress(QWidget* parent, const QString& title,
                     const std::function<void(db::Connection&, const MaintenanceProgress&)>& work)
{
    auto* dialog = new QProgressDialog(parent);
    dialog->setObjectName(QStringLiteral("dlg進度"));
    dialog->setWindowTitle(title);
    dialog->setCancelButton(nullptr);
    dialog->setRange(0, 100);
    dialog->setMinimumDuration(0);
    dialog->setWindowModality(Qt::WindowModal);
    // Reaching 100 must not close or reset the dialog, since the work may still be finishing.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setValue(0);
    // Becomes null if the parent is destroyed and takes the dialog along.
    QPointer<QProgressDialog> guard(dialog);

    std::mutex lock;
    int percent = 0;
    QString step;
    std::exception_ptr error;
    std::atomic<bool> done{false};
    const db::ConnectionInfo info = db::configured();
    std::thread worker([&] {
        try {
            std::unique_ptr<db::Connection> own = db::open(info);
            work(*own, [&](int p, const QString& s) {
                std::lock_guard<std::mutex> l(lock);
                percent = p;
                step = s;
            });
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is carried
            // over and read only after join().
            error = std::current_exception();
        }
        done = true;
    });
    while (!done) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard<std::mutex> l(lock);
        if (guard) {
            guard->setLabelText(step);
            guard->setValue(percent);
        }
    }
    worker.join();
    delete guard.data();
    if (error) std::rethrow_exception(error);
}

