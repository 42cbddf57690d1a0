#pragma once
// Backup and compaction of the whole database, and the times they were last done.
//
// A backup is written to a temporary file beside its target, verified, and only then renamed
// over the target: an existing backup stays as it was until a verified copy replaces it.
// SQLCipher: the live database copied page by page into a file keyed with the same password, then
// opened on its own, integrity-checked and compared table by table. PostgreSQL: pg_dump in its custom
// format, read back whole by pg_restore and checked to hold every table; owner-only (0600).
// Compaction: VACUUM in place (the live file is never renamed), refused while another workstation
// is signed in.
#include "db/Database.h"
#include <QString>
#include <functional>

// Progress of a long step: percent done (0-100) and what is being done.
using MaintenanceProgress = std::function<void(int percent, const QString& step)>;

struct MaintenanceTimes {
    QString backup, compaction;   // "YYYY/MM/DD  HH:mm:ss", "" when never done
};
MaintenanceTimes LoadMaintenanceTimes(db::Connection& c);
// Stores each time that is not empty.
void SaveMaintenanceTimes(db::Connection& c, const MaintenanceTimes& times);
// The time text stored for `when`.
QString MaintenanceTimeText(const QDateTime& when);

// The proposed backup file: <folder>/<first four characters of the company>-<ROC date><extension>,
// the extension ".db" for SQLCipher, ".dump" for PostgreSQL.
QString DefaultBackupPath(const QString& folder, const QString& companyName, const QString& rocToday, db::Engine engine);

// Whether two paths name the same file (symbolic links and "." / ".." resolved; a file that does
// not exist yet is compared through its folder).
bool SameFile(const QString& a, const QString& b);

// Refuses (RuleViolation) a backup target that is empty, relative, the database itself, a folder,
// or in a folder that does not exist.
void CheckBackupTarget(const db::ConnectionInfo& info, const QString& target);

// Writes a verified backup of the database `info` describes (the one `c` is connected to) to
// `target`. Throws RuleViolation for a target it refuses (empty, the database itself, a folder),
// std::exception for a failed or unverified copy; the target is then untouched.
void BackupDatabase(db::Connection& c, const db::ConnectionInfo& info, const QString& target,
                    const MaintenanceProgress& progress = {});

// The workstations signed in besides this one (gSessionId), by their user names.
QStringList OtherWorkstations(db::Connection& c);
// Refuses (RuleViolation) while another workstation is signed in.
void RefuseOtherWorkstations(db::Connection& c);

// Compacts the database in place. Throws RuleViolation while another workstation is signed in.
void CompactDatabase(db::Connection& c, const MaintenanceProgress& progress = {});

// Tests: runs on the temporary copy after it is written and before it is verified.
void SetBackupCopyHook(std::function<void(const QString& temporaryPath)> hook);
