#pragma once
// Long work on a worker thread behind a progress dialog: the window stays painted and its
// controls take no input until the work is done.
#include "db/Database.h"
#include <QString>
#include <functional>
#include <stdexcept>

class QWidget;

// Progress of a long step: percent done (0-100) and what is being done.
using WorkProgress = std::function<void(int percent, const QString& step)>;

// What a progress report throws once the user has cancelled the work: the work stops at that
// report and undoes what it began, as for any failure.
struct WorkCancelled : std::runtime_error {
    WorkCancelled() : std::runtime_error("作業已取消") {}
};

enum class Cancel { No, Allowed };

// Runs `work` on a connection of its own to the configured database in a worker thread while a
// progress dialog (objectName "dlg進度") over `parent` shows its steps; `shown`, when given, sees
// each new step on the window's thread too (a window's own progress display). With
// Cancel::Allowed the dialog has a "取消" button: once pressed (or the dialog's close box, or Esc),
// the work's next report throws WorkCancelled. The dialog is modal to the whole program and stays
// up until the work ends. Rethrows what `work` threw.
void RunWithProgress(QWidget* parent, const QString& title,
                     const std::function<void(db::Connection&, const WorkProgress&)>& work,
                     const WorkProgress& shown = {}, Cancel cancel = Cancel::No);
