#pragma once
// Data clearing: one of eight fixed scopes deleted in ONE transaction, after a verified backup.
// Nothing is deleted before the backup has been written and checked, and a run is refused while
// another workstation is signed in. The whole-database scopes (0, 1, 5) walk the database's own
// catalogue, so a table added later is cleared too.
#include "maintenance/Maintenance.h"
#include <QDateTime>
#include <QStringList>

// The scopes by index, as the options stand: captions of opt選擇(0..7).
const QStringList& ClearScopeCaptions();
inline constexpr int kClearScopeCount = 8;

// The backup the clearing writes first: <folder>/清除前備份-<ROC date>-<HHmmss><.db|.dump>.
QString ClearingBackupPath(const QString& folder, const QDateTime& now, db::Engine engine);

// Writes a verified backup of the database to `backup`, then clears `scope` in one transaction.
// A refused, failed or unverified backup throws before anything is deleted; a failed statement
// throws and leaves the database as it was.
void ClearDatabaseData(db::Connection& c, const db::ConnectionInfo& info, int scope, const QString& backup,
                       const MaintenanceProgress& progress = {});
