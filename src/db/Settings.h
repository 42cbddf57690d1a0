#pragma once
// The installation settings: a file beside the program (zelvora.ini), readable by its
// owner only, naming the engine, its connection data and the database password, and the
// code and password of the first administrator created with a new database.
#include "db/Schema.h"

namespace db {

struct InstallSettings {
    ConnectionInfo connection;
    QString adminCode;        // first administrator of a new database
    QString adminPassword;
    QString file;             // where these were read from
};

// The program's folder: $ZELVORA_HOME when set, otherwise the executable's folder.
QString programFolder();

// Reads <folder>/zelvora.ini; creates it (mode 0600, random database password) when absent. A file
// others may read is made owner-only. Throws db::Error when the file exists but cannot be read or
// kept from others, or names no database password.
InstallSettings loadOrCreateSettings(const QString& folder);

// Sets the first administrator's password in the settings file `file`, or removes it (empty): the
// rest of the file is kept as it is, and the file stays readable by its owner only.
void writeFirstAdminPassword(const QString& file, const QString& password);

// A random printable secret of the given length (libsodium).
QString randomSecret(int length = 24);

// Opens the configured database and runs pending migrations; configures db::conn().
// When the database was new, `onCreated` fills it (the first administrator) in one transaction.
// A server database that does not exist yet is created when the configured role may create
// databases (true is returned then); otherwise the error says in Chinese what to do.
// `runMigrations`, when given, runs the migrations in place of migrate(c) (the program shows
// their progress).
bool openInstallation(const InstallSettings& s, const std::function<void(Connection&)>& onCreated = {},
                      const std::function<void(Connection&)>& runMigrations = {});

} // namespace db
