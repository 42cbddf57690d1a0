#pragma once
// Opening another window by its name, from any window: a modeless window already open is brought
// to the front as it is instead of opening a second one; a modal one is shown over its caller and
// waited for. A window not built yet says "此功能尚未提供".
#include "common/FormRegistry.h"
#include <QString>

class QWidget;

// Opens the window modeless on `request`; returns it (nullptr when none of that name is built).
QWidget* ShowNamedForm(const QString& name, QWidget* caller, const OpenRequest& request = {});
// Shows the window modally over the caller on `request` and waits until it is closed or hidden; the
// window is gone when this returns. True when it was a dialog the user accepted.
bool ShowNamedFormModal(const QString& name, QWidget* caller, const OpenRequest& request = {});
// The open top-level window of that name, or nullptr.
QWidget* OpenNamedForm(const QString& name);
