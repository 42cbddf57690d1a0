#include "report/LayoutRegistry.h"
#include <map>

namespace report {
namespace {

std::map<QString, LayoutFactory>& layouts()
{
    static std::map<QString, LayoutFactory> m;
    return m;
}

std::map<QString, RequestLayoutFactory>& requestLayouts()
{
    static std::map<QString, RequestLayoutFactory> m;
    return m;
}

} // namespace

void registerLayout(const QString& name, LayoutFactory factory) { layouts()[name] = std::move(factory); }

std::unique_ptr<Layout> createLayout(const QString& name)
{
    const auto it = layouts().find(name);
    return it == layouts().end() ? nullptr : it->second();
}

void registerRequestLayout(const QString& name, RequestLayoutFactory factory)
{
    requestLayouts()[name] = std::move(factory);
}

std::unique_ptr<Layout> createLayout(const QString& name, const PrintRequest& request)
{
    const auto it = requestLayouts().find(name);
    return it == requestLayouts().end() ? nullptr : it->second(request);
}

QStringList registeredLayoutNames()
{
    QStringList out;
    for (const auto& [name, factory] : layouts()) out << name;
    return out;
}

} // namespace report
