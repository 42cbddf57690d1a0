#pragma once
// Shared helpers of the backup, compaction, data repair and clearing tests.
#include "admin/AdminFixture.h"
#include "ChildProcess.h"
#include <QTemporaryDir>
#include <map>

namespace maintenancetest {

using namespace admintest;

// Every row of every table, as text, in a fixed order: two databases holding the same data give
// the same picture whatever their engine stored on disk.
std::map<QString, QStringList> contents(db::Connection& c);
// The same picture without the signed-in workstations (SYSUSER), which no backup holds.
std::map<QString, QStringList> withoutSessions(std::map<QString, QStringList> picture);
// Names the tables whose rows differ.
void expectSame(const std::map<QString, QStringList>& got, const std::map<QString, QStringList>& want);

// Maintenance runs: this workstation signed in as "ws-self", a folder for backups, the backup hook
// cleared afterwards.
class MaintenanceTest : public AdminTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void signIn(const QString& id, const QString& user);

    QTemporaryDir dir;
};

// Backups of a small company's data, the folder they go to, what they hold.
class BackupTest : public MaintenanceTest {
protected:
    // A company with a logo holding every byte value, phrases, this workstation signed in.
    void seed();
    QString target(const QString& name = QStringLiteral("backup.bak")) const { return dir.filePath(name); }
    // The data the backup holds: on the embedded engine the file itself opened as a database; on the
    // server (whose backup is sealed) restored by the program into a database of its own.
    std::map<QString, QStringList> restored(const QString& backup);
    // The files of the backup folder, hidden ones too.
    QStringList leftovers() const;
    // The files the backups `names` are in that folder: on the embedded engine each with its digest.
    QStringList backupFiles(QStringList names) const;
};

// The server's pg_dump archive (custom format, unsealed) of the database `info` names, in `file`.
void dumpPlainArchive(const db::ConnectionInfo& info, const QString& file);

// A stand-in for the client tool `program` (pg_restore, psql) first on PATH while it stands: its
// call number `hangAt` (counted from 1) notes that it was reached and then sits for 20 s reading
// nothing, as pg_restore on a damaged archive that it never ends; every other call runs the real tool.
class HangingTool {
public:
    HangingTool(const QString& folder, const QString& program, int hangAt);
    ~HangingTool();
    HangingTool(const HangingTool&) = delete;
    HangingTool& operator=(const HangingTool&) = delete;
    bool reached() const;

private:
    QString m_folder;
    QByteArray m_path;
};

} // namespace maintenancetest
