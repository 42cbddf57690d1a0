#pragma once
// The embedded engine's files. New files take SQLCipher pages of 4 KB; files made by earlier
// versions have pages of 1 KB until their next compaction rewrites them. A file's page size is
// nowhere outside its encrypted pages: it is told by which of the two sizes its first page opens
// with (the key is derived once for both tries), or by the page size its rollback journal names.
#include <QByteArray>
#include <QString>
#include <functional>

struct sqlite3;

namespace db {

inline constexpr int kSqlitePageSize = 4096;
inline constexpr int kOlderSqlitePageSize = 1024;

// Keys the connection `handle`, just opened on the file `path`, with `key` (none: a plain file) and
// reads the file's first page at the file's own page size. Returns SQLite's code of that read
// (SQLITE_NOTADB: a wrong key, or not a database).
int keySqliteFile(sqlite3* handle, const QByteArray& path, const QByteArray& key);

// The same with the key derived here from the passphrase `key` and the salt the file begins with,
// as the cipher derives it (PBKDF2-HMAC-SHA1, 64 000 rounds, 32 bytes), and handed over raw with
// that salt: the same key, in a third of the cipher's time. A raw key (x'...'), no key or a file
// without a salt yet (a new one) go to keySqliteFile unchanged. The salt is read from the file the
// handle has open, before the handle's first read.
int keySqliteFileFromItsSalt(sqlite3* handle, const QByteArray& path, const QByteArray& key);

// The bytes free to this user on the file system of a folder, as a database that will not open is
// looked at (-1: unknown); tests replace it, an empty function restores the system's.
void setFreeSpaceFunction(std::function<qint64(const QString& folder)> function);
// What the file `path` holds as a database keyed with `key`, read without writing to it (a backup
// before it is restored): whether it opens, its page size and the pages its header counts, what the
// engine's integrity check finds (every page read, so a page the cipher cannot authenticate shows
// there) and whether it holds the program's migrations. `tick` is called every so often while the
// check reads; an exception from it stops the check and is rethrown.
struct SqliteFileCheck {
    enum class Opened { Yes, WrongKey, Damaged };
    Opened opened = Opened::Damaged;
    QString error;               // the engine's words when it did not open
    qint64 pageSize = 0;
    qint64 pageCount = 0;        // as the header counts them
    QString integrity;           // "ok" when whole, else the first findings
    bool hasMigrations = false;  // schema_migrations
};
SqliteFileCheck checkSqliteFile(const QString& path, const QByteArray& key, const std::function<void()>& tick = {});
// Whether the engine's code `code` of a failed copy of a backup into the database (replaceDatabaseWith)
// tells a page of the backup the cipher could not read (a free page, which no check reads): the
// backup's damage, not the machine's.
bool isUnreadableBackupPage(int code);

} // namespace db
