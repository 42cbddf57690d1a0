/*
 * Turns the tile and menu tables into one map from window name to the ways that lead to it, then
 * registers a guard for each window that needs one. A window opens if at least one of its ways is
 * allowed. The map is built once; the rights themselves are looked up when a guard runs.
 */
#include "app/WindowRights.h"
#include "app/Tiles.h"
#include "common/FormRegistry.h"
#include <QHash>
#include <algorithm>

namespace app {
namespace {

using Ways = QHash<QString, std::vector<WindowRight>>;

bool disablesControl(PermissionModule m)
{
    for (const ModuleControl& mc : moduleControls())
        if (mc.module == m) return true;
    return false;
}

void addMenuEntries(Ways& ways, const TopMenuDef& top, const std::vector<MenuEntry>& entries)
{
    for (const MenuEntry& e : entries) {
        if (e.kind == MenuEntry::Kind::Submenu) addMenuEntries(ways, top, e.children);
        // A submenu has already been walked above and adds no way of its own.
        if (e.kind != MenuEntry::Kind::Item || e.form.isEmpty()) continue;
        ways[e.form].push_back({top.rightModule, e.module, e.position});
    }
}

const Ways& allWays()
{
    static const Ways ways = [] {
        Ways w;
        for (const GroupDef& g : tileGroups()) {
            const std::optional<PermissionModule> control =
                disablesControl(g.module) ? std::optional<PermissionModule>(g.module) : std::nullopt;
            for (int k = 0; k < kTileCount; ++k) {
                const TileDef& t = g.tiles[size_t(k)];
                // Both forms get the same right; slot k counts as position k + 1.
                for (const QString& form : {t.form, t.wideForm})
                    if (!t.hidden() && !form.isEmpty()) w[form].push_back({control, g.module, k + 1});
            }
        }
        for (const TopMenuDef& top : topMenus()) addMenuEntries(w, top, top.entries);
        for (const WindowOfTile& inner : windowsOfTiles()) {
            // Taken as a copy, since adding inner.form to the hash may move its contents.
            const std::vector<WindowRight> of = w.value(inner.tileForm);
            w[inner.form].insert(w[inner.form].end(), of.begin(), of.end());
        }
        return w;
    }();
    return ways;
}

} // namespace

// Both tests must pass, the control's first; a missing control or feature counts as passed.
bool WindowRight::allowed() const
{
    if (control && moduleRight(*control) == QLatin1String("0")) return false;
    return !feature || FeatureCheck(*feature, position);
}

std::vector<WindowRight> WindowRights(const QString& form) { return allWays().value(form); }

void GuardWindowsByTheirRights()
{
    for (auto it = allWays().constBegin(); it != allWays().constEnd(); ++it) {
        const std::vector<WindowRight>& ways = it.value();
        // One unrestricted way, as for frm關於系統, makes a guard pointless.
        if (std::any_of(ways.begin(), ways.end(), [](const WindowRight& r) { return !r.control && !r.feature; })) continue;
        // The guard keeps its own copy of the ways.
        guardForm(it.key(), [ways](QWidget* caller) {
            if (std::any_of(ways.begin(), ways.end(), [](const WindowRight& r) { return r.allowed(); })) return true;
            RefuseFeature(caller);
            return false;
        });
    }
}

} // namespace app
