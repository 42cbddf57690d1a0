#pragma once
// A modal dialog that a window opens over itself. It lives on the heap as the window's child, never
// in a stack frame: a window closed while the dialog is open (the system ending the session, the
// main window closing its windows) is deleted with the dialog, which its exec() survives, instead of
// deleting a stack frame's object under it. After exec() the caller goes on only while both still
// stand: exec() says Rejected otherwise, and the caller must not touch itself or the dialog then.
//
//   ModalChild stock(new frm紙品倉別(this));
//   stock->openOn({currentKey()});
//   if (stock.exec() == QDialog::Accepted) box("txt庫存數量")->setText(stock->total());
#include <QDialog>
#include <QPointer>

template <class Dialog>
class ModalChild {
public:
    explicit ModalChild(Dialog* dialog)
        : m_dialog(dialog), m_owner(dialog && dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr),
          m_owned(m_owner != nullptr)
    {
    }
    ModalChild(ModalChild&& other) noexcept : m_dialog(other.m_dialog), m_owner(other.m_owner), m_owned(other.m_owned) { other.m_dialog.clear(); }
    ~ModalChild() { delete m_dialog.data(); }
    ModalChild(const ModalChild&) = delete;
    ModalChild& operator=(const ModalChild&) = delete;
    ModalChild& operator=(ModalChild&&) = delete;

    Dialog* operator->() const { return m_dialog.data(); }
    Dialog& operator*() const { return *m_dialog; }
    Dialog* get() const { return m_dialog.data(); }

    // The dialog's result, Rejected when it or the window it was opened over went while it was open.
    int exec()
    {
        if (!m_dialog) return QDialog::Rejected;
        const int result = m_dialog->exec();
        return standing() ? result : int(QDialog::Rejected);
    }
    // Whether the dialog and the window it was opened over still stand.
    bool standing() const { return m_dialog && (!m_owned || m_owner); }

private:
    QPointer<Dialog> m_dialog;
    QPointer<QWidget> m_owner;
    bool m_owned;
};

// A window made by name (createForm) as the modal child of `parent`: holding no dialog (get() null)
// when `made` is no Dialog, which is then deleted.
template <class Dialog>
ModalChild<Dialog> ChildForm(QWidget* made, QWidget* parent)
{
    auto* dialog = dynamic_cast<Dialog*>(made);
    if (!dialog) {
        delete made;
        return ModalChild<Dialog>(nullptr);
    }
    if (parent) dialog->setParent(parent, dialog->windowFlags() | Qt::Dialog);
    return ModalChild<Dialog>(dialog);
}

// Whether the window of `caller` (none: nothing to lose) still stands: for a caller that waited in a
// modal dialog and goes on afterwards.
class CallerGuard {
public:
    explicit CallerGuard(QWidget* caller) : m_window(caller ? caller->window() : nullptr), m_had(caller != nullptr) {}
    bool standing() const { return !m_had || m_window; }

private:
    QPointer<QWidget> m_window;
    bool m_had;
};
