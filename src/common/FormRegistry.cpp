#include "common/FormRegistry.h"
#include <QHash>
#include <QStringList>

namespace {
QHash<QString, FormFactory>& registry()
{
    static QHash<QString, FormFactory> r;
    return r;
}
} // namespace

void registerForm(const QString& name, FormFactory factory) { registry().insert(name, std::move(factory)); }
bool hasForm(const QString& name) { return registry().contains(name); }
QWidget* createForm(const QString& name)
{
    auto it = registry().constFind(name);
    return it == registry().constEnd() ? nullptr : (*it)();
}

QStringList registeredFormNames()
{
    QStringList names = registry().keys();
    names.sort();
    return names;
}
