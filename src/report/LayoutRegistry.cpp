/*
 * Keeps a map from layout name to factory; createLayout calls the factory anew each time.
 */
#include "report/LayoutRegistry.h"
#include <map>

namespace report {
namespace {

// Built on first use, so registerLayout also works during static initialisation, whatever the
// order.
std::map<QString, LayoutFactory>& layouts()
{
    static std::map<QString, LayoutFactory> m;
    return m;
}

} // namespace

void registerLayout(const QString& name, LayoutFactory factory) { layouts()[name] = std::move(factory); }

std::unique_ptr<Layout> createLayout(const QString& name)
{
    const auto it = layouts().find(name);
    return it == layouts().end() ? nullptr : it->second();
}

QStringList registeredLayoutNames()
{
    QStringList out;
    for (const auto& [name, factory] : layouts()) out << name;
    return out;
}

} // namespace report
