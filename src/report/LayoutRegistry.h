#pragma once
// Layouts by name: an area registers a factory per layout that can be built on its own (its
// data read by the layout itself), so that a layout nothing opens is still reachable and tested.
#include "report/Report.h"
#include <QStringList>
#include <functional>
#include <memory>

namespace report {

using LayoutFactory = std::function<std::unique_ptr<Layout>()>;

void registerLayout(const QString& name, LayoutFactory factory);
// A new instance, or nullptr when no layout of that name is registered.
std::unique_ptr<Layout> createLayout(const QString& name);
// Every registered name, sorted.
QStringList registeredLayoutNames();

} // namespace report
