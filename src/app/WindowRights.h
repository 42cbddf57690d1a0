#pragma once
// What the main window checks before it opens each of its windows (the right of a tile's group and
// its feature, of a menu and its item), made the guard of each window by name, so that a window
// opened from inside another checks the same as its tile or menu item.
#include "admin/Permissions.h"
#include <QString>
#include <optional>
#include <vector>

namespace app {

// One way into a window from the main window.
struct WindowRight {
    std::optional<PermissionModule> control;   // its group button or top menu is disabled by ModuleRight "0"
    std::optional<PermissionModule> feature;   // then FeatureCheck(feature, position)
    int position = 0;
    bool allowed() const;
};

// Every way into `form` from the main window (none: the window has no tile or menu item).
std::vector<WindowRight> WindowRights(const QString& form);

// Guards every window that has a way in from the main window: opening it by name asks that one of
// its ways lets the user in, otherwise "你的權限無法使用該項功能!".
void GuardWindowsByTheirRights();

} // namespace app
