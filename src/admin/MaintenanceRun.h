#pragma once
// Long maintenance work beside the window: a worker thread on a connection of its own, a progress
// dialog over the window showing its steps; the window stays painted.
#include "admin/Maintenance.h"
#include <QString>
#include <functional>

class QWidget;

// Rethrows what `work` threw.
void RunWithProgress(QWidget* parent, const QString& title,
                     const std::function<void(db::Connection&, const MaintenanceProgress&)>& work);
