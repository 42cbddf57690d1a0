/*
 * Brings windows up by object name, either modeless or as a blocking call. A modeless request
 * first reuses a visible top-level window of that name, and otherwise the form registry builds one
 * that deletes itself on close. Because a modal window may be gone when its loop ends, it is
 * followed through a QPointer.
 */
#include "master/OpenForms.h"
#include "common/FormRegistry.h"
#include "common/MessageConvention.h"
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {

// Ends the modal loop of a window that is hidden rather than closed.
class HiddenWatcher : public QObject {
public:
    explicit HiddenWatcher(QEventLoop& loop) : m_loop(loop) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide) m_loop.quit();
        return false;
    }

private:
    QEventLoop& m_loop;
};

} // namespace

QWidget* OpenNamedForm(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

QWidget* ShowNamedForm(const QString& name, bool modal, QWidget* caller)
{
    if (!modal) {
        if (QWidget* open = OpenNamedForm(name)) {
            if (open->isMinimized()) open->showNormal();
            open->raise();
            open->activateWindow();
            return open;
        }
    }
    QWidget* form = createForm(name);
    if (!form) {
        msg::info(QStringLiteral("此功能尚未提供"), msg::kInfo, caller);
        return nullptr;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (!modal) {
        form->show();
        form->raise();
        form->activateWindow();
        return form;
    }
    QPointer<QWidget> guard(form);
    if (auto* dialog = qobject_cast<QDialog*>(form)) {
        dialog->exec();
        // QDialog::exec deletes a WA_DeleteOnClose dialog before it returns, so the guard is null
        // here instead of dangling.
        return guard;
    }
    QEventLoop loop;
    HiddenWatcher watcher(loop);
    form->installEventFilter(&watcher);
    form->setWindowModality(Qt::ApplicationModal);
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    // A quit before exec has no effect, so a window already hidden during show must not start the
    // loop.
    if (guard && guard->isVisible()) loop.exec();
    if (guard) guard->removeEventFilter(&watcher);
    return guard;
}
