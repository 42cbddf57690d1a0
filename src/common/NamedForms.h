#pragma once
// Opening another window by its name, from any window: a modeless window already open is brought
// to the front as it is instead of opening a second one; a modal one is shown over its caller and
// waited for. A window not built yet says "此功能尚未提供". Each helper first asks what the
// window's guard asks (the right of its tile or menu item, a passcode: FormRegistry.h) and opens
// nothing when the user is refused.
#include "common/FormRegistry.h"
#include <QString>
#include <optional>

class QWidget;

// Opens the window modeless on `request`; returns it (nullptr when none of that name is built).
QWidget* ShowNamedForm(const QString& name, QWidget* caller, const OpenRequest& request = {});
// Shows the window modally over the caller on `request` and waits until it is closed or hidden; the
// window is gone when this returns. True when it was a dialog the user accepted.
bool ShowNamedFormModal(const QString& name, QWidget* caller, const OpenRequest& request = {});
// A window whose guard the user has passed, shown later as ShowNamedFormModal shows it: for a caller
// that does something between the question and the window (the import chooser closes itself).
class ClearedForm {
public:
    bool showModal(QWidget* caller) const;

private:
    friend std::optional<ClearedForm> ClearNamedForm(const QString&, QWidget*, const OpenRequest&);
    ClearedForm(QString name, OpenRequest request) : m_name(std::move(name)), m_request(std::move(request)) {}
    QString m_name;
    OpenRequest m_request;
};
// Asks the window's guard over `caller`; nothing when the user is refused.
std::optional<ClearedForm> ClearNamedForm(const QString& name, QWidget* caller, const OpenRequest& request = {});
// The open top-level window of that name, or nullptr.
QWidget* OpenNamedForm(const QString& name);
