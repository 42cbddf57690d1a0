/*
 * Opens windows by name, modeless or modal, with the guard asked before anything is created. The
 * modeless path looks for a visible window of the name first and builds one only when there is
 * none. The modal path runs in two steps: ClearNamedForm turns a passed guard into a ClearedForm,
 * whose showModal builds the window, waits for it and deletes it without asking again.
 */
#include "common/ModalChild.h"
#include "common/NamedForms.h"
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

QWidget* created(const QString& name, QWidget* caller, const OpenRequest& request)
{
    QWidget* form = createForm(name, request);
    if (!form) msg::info(QStringLiteral("此功能尚未提供"), msg::kInfo, caller);
    return form;
}

} // namespace

QWidget* OpenNamedForm(const QString& name)
{
    // A hidden window of the name does not count, so ShowNamedForm then builds another.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

QWidget* ShowNamedForm(const QString& name, QWidget* caller, const OpenRequest& request)
{
    if (!PassesFormGuard(name, caller)) return nullptr;
    if (QWidget* open = OpenNamedForm(name)) {
        if (open->isMinimized()) open->showNormal();
        open->raise();
        open->activateWindow();
        return open;
    }
    QWidget* form = created(name, caller, request);
    if (!form) return nullptr;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

std::optional<ClearedForm> ClearNamedForm(const QString& name, QWidget* caller, const OpenRequest& request)
{
    if (!PassesFormGuard(name, caller)) return std::nullopt;
    return ClearedForm(name, request);
}

bool ShowNamedFormModal(const QString& name, QWidget* caller, const OpenRequest& request)
{
    const std::optional<ClearedForm> cleared = ClearNamedForm(name, caller, request);
    return cleared && cleared->showModal(caller);
}

bool ClearedForm::showModal(QWidget* caller) const
{
    QPointer<QWidget> form(created(m_name, caller, m_request));
    if (!form) return false;
    const CallerGuard waiting(caller);
    // Over its caller, as the caller's dialog.
    if (caller) form->setParent(caller->window(), form->windowFlags() | Qt::Dialog);
    // The deletion is left to the end of this method: a close during the wait must not destroy the
    // form while it is still used here.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    bool accepted = false;
    if (auto* dialog = qobject_cast<QDialog*>(form.data())) {
        accepted = dialog->exec() == QDialog::Accepted;
    } else {
        QEventLoop loop;
        HiddenWatcher watcher(loop);
        form->installEventFilter(&watcher);
        form->setWindowModality(Qt::ApplicationModal);
        QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
        form->show();
        // A form that hid or vanished during show() has already sent its quit, which a loop not
        // yet running would lose; exec() would then wait for good.
        if (form && form->isVisible()) loop.exec();
        if (form) form->removeEventFilter(&watcher);
    }
    // Null when the form went with its parent during the wait; deleting null does nothing.
    delete form.data();
    // A caller whose window went meanwhile is told nothing was accepted.
    return accepted && waiting.standing();
}
