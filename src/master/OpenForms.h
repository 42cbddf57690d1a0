#pragma once
// Opening another window by its name from a master window: a modeless window already open is
// brought to the front instead of opening a second one; a modal one is shown and waited for.
// A window not built yet says "此功能尚未提供".
#include <QString>

class QWidget;

// Returns the window (nullptr when none of that name is built or it closed while modal).
QWidget* ShowNamedForm(const QString& name, bool modal, QWidget* caller);
// The open top-level window of that name, or nullptr.
QWidget* OpenNamedForm(const QString& name);
