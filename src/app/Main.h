#pragma once
// Start-up: settings, workstation key, single instance, login, main window.
#include "db/Settings.h"
#include <QString>
#include <memory>

class QLockFile;

int zelvoraMain(int argc, char** argv);

// The workstation's computer name, or "" when it cannot be read.
QString LocalComputerName();

class QTranslator;

namespace app {

// Qt's own texts (print, page setup and file dialogs, the print preview) in Traditional Chinese:
// the qtbase_zh_TW translation of the Qt installation, installed on the application. nullptr
// when it cannot be loaded (the dialogs then speak English).
QTranslator* InstallQtTranslations();

// The user name of the session: the environment's "username", else the login name of the
// system account the program runs under (USER, then LOGNAME, when the account has none).
QString WindowsUserName();
// The connection string shown for the installation's database; never holds the password.
QString ConnectionStringFor(const db::ConnectionInfo& info);
// The start-up variables: gLoginOk, gDbPassword, gReamWeightFormat, gSessionId,
// gConnectionString and the seven grid colours.
void SetStartupVariables(const db::InstallSettings& settings);

// One running program per workstation and user (keyed by gSessionId): an owner-only lock file in
// InstanceLockFolder().
class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    // False when another instance holds the lock.
    bool acquire(const QString& sessionId);

private:
    std::unique_ptr<QLockFile> m_lock;
};
// Where the lock files live: the user's own runtime folder ($XDG_RUNTIME_DIR), or else a folder
// of the user's own cache, created owner-only; "" when neither is the user's alone. A test moves them.
QString InstanceLockFolder();
void SetInstanceLockFolder(const QString& folder);

// Runs the migrations of `areas` on a connection of its own to the configured database while a
// progress dialog says "資料庫更新中…" with the step; without the dialog when none is pending or
// the database is new.
void MigrateWithProgress(db::Connection& c, const std::vector<db::AreaSchema>& areas = db::allSchemas());

// Everything after the QApplication exists: settings, variables, single instance, database,
// login, main window and its event loop. Returns the exit code.
int RunProgram();

} // namespace app
