#pragma once
// What the main window offers: the nine groups with their tiles, the menu bar and the
// module that disables each group button or top menu. Plain data (no widgets), also read
// by the picture generator that draws the tile pictures from the captions.
#include "admin/Permissions.h"
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace app {

struct TileDef {
    QString caption;      // "" = hidden tile; also the stem of its picture files
    QString form;         // window opened ("" for the exit tile)
    QString wideForm;     // opened instead on a wide screen ("" = none)
    bool hidden() const { return caption.trimmed().isEmpty(); }
};

inline constexpr int kTileCount = 9;   // 8 feature tiles and the exit tile
inline constexpr int kExitTile = 8;
inline const QString kExitCaption = QStringLiteral("離開");

struct GroupDef {
    QString name;         // "進貨作業"
    QString button;       // "cmd進貨作業"
    QString label;        // caption beneath the button: "採購作業"
    PermissionModule module;
    std::array<TileDef, kTileCount> tiles;
};

// The nine groups: the left column top to bottom, then the right column.
const std::vector<GroupDef>& tileGroups();
const GroupDef* findGroup(const QString& name);
// The nine captions of the start view (all empty).
std::array<QString, kTileCount> startViewCaptions();
// Every distinct tile caption, the exit tile included (for the picture files).
QStringList allTileCaptions();

struct MenuEntry {
    enum class Kind { Item, Separator, Submenu };
    Kind kind = Kind::Item;
    QString caption;
    QString control;                          // objectName: "m派車作業系統"
    QString form;                             // window opened
    std::optional<PermissionModule> module;   // feature test, none when empty
    int position = 0;                         // position in the module's feature string
    bool modal = false;
    std::vector<MenuEntry> children;          // a submenu's items
};

struct TopMenuDef {
    QString caption;
    QString control;                          // "m派車作業"
    std::optional<PermissionModule> rightModule;   // ModuleRight "0" disables the menu
    std::vector<MenuEntry> entries;           // none: choosing the caption is a command (離開)
};

const std::vector<TopMenuDef>& topMenus();

// Windows with no tile or menu item of their own, opened from inside other windows, that carry the
// right of a tile's window: the product list-price bulk adjustments, as their party-price namesakes.
struct WindowOfTile {
    QString form;
    QString tileForm;
};
const std::vector<WindowOfTile>& windowsOfTiles();

// Which control each module's ModuleRight "0" disables, in the order they are checked.
struct ModuleControl {
    PermissionModule module;
    QString control;   // group button or top menu objectName
};
const std::vector<ModuleControl>& moduleControls();

} // namespace app
