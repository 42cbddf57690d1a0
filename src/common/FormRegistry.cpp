/*
 * Keeps two tables by window name, one of factories and one of guards. Both are function-local
 * statics, built on first use, so a registration made during static initialisation finds its table
 * ready.
 */
#include "common/FormRegistry.h"
#include <QHash>
#include <QStringList>

namespace {
QHash<QString, RequestFormFactory>& registry()
{
    static QHash<QString, RequestFormFactory> r;
    return r;
}
QHash<QString, FormGuard>& guards()
{
    static QHash<QString, FormGuard> g;
    return g;
}
} // namespace

void registerForm(const QString& name, FormFactory factory)
{
    // The request is dropped here; a window built this way gets it only through openOn in
    // createForm. Registering a name again replaces its factory.
    registry().insert(name, [factory = std::move(factory)](const OpenRequest&) { return factory(); });
}
void registerFormOn(const QString& name, RequestFormFactory factory) { registry().insert(name, std::move(factory)); }
bool hasForm(const QString& name) { return registry().contains(name); }
QWidget* createForm(const QString& name, const OpenRequest& request)
{
    auto it = registry().constFind(name);
    if (it == registry().constEnd()) return nullptr;
    QWidget* form = (*it)(request);
    // A factory that returned nullptr passes through: the cast of a null pointer is null.
    if (auto* opens = dynamic_cast<OpensOnRecord*>(form)) opens->openOn(request);
    return form;
}

QStringList registeredFormNames()
{
    QStringList names = registry().keys();
    names.sort();
    return names;
}

void guardForm(const QString& name, FormGuard guard) { guards().insert(name, std::move(guard)); }

bool PassesFormGuard(const QString& name, QWidget* caller)
{
    const FormGuard guard = guards().value(name);   // a copy: the guard may open windows of its own
    return !guard || guard(caller);
}
