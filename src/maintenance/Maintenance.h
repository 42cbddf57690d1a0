#pragma once
// Backup, restore and compaction of the whole database, and the times they were last done.
//
// A backup is written to a hidden temporary file beside its target, verified, and only then renamed
// over the target: an existing backup stays as it was until a verified copy replaces it.
// SQLCipher: the database file's encrypted bytes copied as they stand at one moment (others go on
// writing into the log meanwhile), read back from the disk and compared with what was copied, then
// opened on its own with the password and its schema compared; its size and digest go into a file
// beside it (<backup>.digest), which a restore checks it against. PostgreSQL: pg_dump's directory
// format written by several jobs (ServerDumpJobs) into a hidden owner-only folder of the program's,
// packed into one file encrypted with the database password (BackupFolder.h, BackupCipher.h), then
// decrypted from the disk and compared with what was packed, and the dump read whole by pg_restore
// in as many jobs, which must find every table's data; the folder goes afterwards. Backups made
// before hold pg_dump's single custom-format archive sealed the same way, and are still restored.
// Both owner-only (0600); neither holds the signed-in workstations.
// Compaction: refused while another workstation is signed in. SQLCipher: with no other connection
// open, the database written anew (pages of the size new files take) into a hidden file beside it,
// which then takes its place in one rename while the database is locked against every other
// connection; otherwise VACUUM in place.
// A progress report may throw (a cancel, WorkCancelled): the work then stops and leaves nothing
// behind, neither a temporary file nor a change to the database.
#include "common/WorkerProgress.h"
#include "db/Database.h"
#include <QString>
#include <functional>

// Progress of a long step: percent done (0-100) and what is being done.
using MaintenanceProgress = WorkProgress;

struct MaintenanceTimes {
    QString backup, compaction;   // "YYYY/MM/DD  HH:mm:ss", "" when never done
};
MaintenanceTimes LoadMaintenanceTimes(db::Connection& c);
// Stores each time that is not empty.
void SaveMaintenanceTimes(db::Connection& c, const MaintenanceTimes& times);
// The time text stored for `when`.
QString MaintenanceTimeText(const QDateTime& when);

// The proposed backup file: <folder>/<first four characters of the company>-<ROC date><extension>,
// the extension ".db" for SQLCipher, ".dump" for PostgreSQL. The company's characters are taken as
// a file name in `folder`: a separator or another character no file name takes becomes "_", and
// leading dots and spaces are dropped.
QString DefaultBackupPath(const QString& folder, const QString& companyName, const QString& rocToday, db::Engine engine);

// Whether two paths name the same file (symbolic and hard links and "." / ".." resolved; a file
// that does not exist yet is compared through its folder).
bool SameFile(const QString& a, const QString& b);

// Refuses (RuleViolation) a backup target that is empty, relative, the database itself, a folder,
// or in a folder that does not exist.
void CheckBackupTarget(const db::ConnectionInfo& info, const QString& target);

// Writes a verified backup of the database `info` describes (the one `c` is connected to) to
// `target`. Throws RuleViolation for a target it refuses (empty, the database itself, a folder),
// std::exception for a failed or unverified copy; the target is then untouched. Stale temporary
// copies of earlier runs in the target's folder are removed first.
void BackupDatabase(db::Connection& c, const db::ConnectionInfo& info, const QString& target,
                    const MaintenanceProgress& progress = {});

// What a backup file chosen for a restore is: this program's (the embedded engine's file, the
// server's sealed archive) or a plain pg_dump archive, which `description` names (the database it
// came from, when, the company it holds) for the administrator to confirm. Refuses (RuleViolation)
// a file that is missing, a folder, the database itself (under any name), no backup or no archive of
// this program's database.
// The embedded file's own checks come with the restore. While pg_restore reads a plain archive (it
// can spin on a damaged one) `progress` is called every fifth of a second: a cancel stops it.
struct BackupFile {
    enum class Kind { Embedded, Sealed, PlainArchive };
    Kind kind = Kind::Embedded;
    QString description;
};
BackupFile InspectBackup(const db::ConnectionInfo& info, const QString& source, const MaintenanceProgress& progress = {});

// Replaces the whole database `c` is connected to with the backup `source` made by BackupDatabase
// (of this engine, sealed with the same password; a plain pg_dump archive only with
// `plainArchiveConfirmed`). The backup is checked whole before anything is replaced, and the
// restored database before it is kept; a RuleViolation names the check that refused:
//   SQLCipher: no log or journal of the engine's beside it (which the engine would read as part of
//   it), the digest file written beside it (when there is one), its size against its pages,
//   the key, the engine's integrity check, the program's tables; the database as it was is copied
//   beside it first and put back when the restored one fails its integrity check.
//   PostgreSQL: every sealed piece opened before the restore (a packed dump folder unpacked into a
//   folder of the program's and read whole by pg_restore), which runs in one transaction and is
//   checked inside it, so that a failure, a refusal or a cancel commits nothing.
// A database that records schema steps this program does not have (a later version's) fails the
// restored database's check. The restored database holds no signed-in workstation but this one, and
// is brought up to the program's schema. Throws RuleViolation while another workstation is signed in.
void RestoreDatabase(db::Connection& c, const db::ConnectionInfo& info, const QString& source,
                     const MaintenanceProgress& progress = {}, bool plainArchiveConfirmed = false);

// The jobs a server backup's pg_dump and the pg_restore reading it back run: half the machine's
// cores (each job compresses here while the server copies a table out), at least 2, at most 8.
int ServerDumpJobs();

// The last report of work that is done: a cancel pressed meanwhile comes too late and is let be.
void ReportFinished(const MaintenanceProgress& progress);

// The workstations signed in besides this one (gSessionId), by their user names.
QStringList OtherWorkstations(db::Connection& c);
// Refuses (RuleViolation) while another workstation is signed in.
void RefuseOtherWorkstations(db::Connection& c);

// Compacts the database in place. Throws RuleViolation while another workstation is signed in. The
// new files that killed compactions left beside an embedded database go first.
void CompactDatabase(db::Connection& c, const MaintenanceProgress& progress = {});

// Removes the temporary copies that backups killed half-way left in `folder`: only this program's
// (hidden, named after their target, owned by this user), and none that a running backup still
// holds (each is locked while it is written).
void SweepStaleBackupCopies(const QString& folder);
// The same in the program's folder and in every folder a backup was written to (at start).
void SweepStaleBackupCopiesEverywhere();

// Tests: runs on the temporary copy after it is written and before it is verified.
void SetBackupCopyHook(std::function<void(const QString& temporaryPath)> hook);
// Tests: SQL run on the restored database before it is checked (on the server inside the restore's
// transaction).
void SetRestoredDatabaseHook(std::function<QString()> sql);
