#include "maintenance/Maintenance.h"
#include "admin/SystemSettings.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "db/Schema.h"
#include "db/Settings.h"
#include "db/SqliteFile.h"
#include "maintenance/BackupCipher.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sodium.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kBackupColumn = QStringLiteral("備份時間");
const QString kCompactionColumn = QStringLiteral("重整時間");
// The temporary copy beside the target: "." + the target's name + this + six random characters.
const QString kTemporaryMark = QStringLiteral(".zelvora-");
const char* const kCompanions[] = {"-journal", "-wal", "-shm"};
// The restored server database's check says what it found after this.
const char* const kRestoreCheckMark = "zelvora-restore-check: ";

std::function<void(const QString&)>& copyHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

std::function<QString()>& restoredHook()
{
    static std::function<QString()> hook;
    return hook;
}

void reportProgress(const MaintenanceProgress& progress, int percent, const QString& step)
{
    if (progress) progress(percent, step);
}

[[noreturn]] void fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

QString systemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Flushes a file (or folder) to the disk.
void syncPath(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail(QStringLiteral("無法開啟 %1: %2").arg(path, systemError(errno)));
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (rc != 0 && !QFileInfo(path).isDir()) fail(QStringLiteral("無法寫入 %1: %2").arg(path, systemError(err)));
}

void writeFully(int fd, const char* bytes, qint64 size, const QString& path)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(QStringLiteral("無法寫入 %1: %2").arg(path, systemError(n < 0 ? errno : ENOSPC)));
        bytes += n;
        size -= n;
    }
}

// A lock on the temporary copy's first byte, held by its open file description (not by the
// process, so that SQLite closing a descriptor of the same file keeps it); it goes with the
// process however that ends.
bool lockFirstByte(int fd)
{
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = 0;
    l.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

// The folders backups were written to, besides the program's, one a line.
QString foldersFile() { return QDir(db::programFolder()).filePath(QStringLiteral(".zelvora-backup-folders")); }

QStringList rememberedFolders()
{
    QFile f(foldersFile());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList out;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) out << QString::fromUtf8(line.trimmed());
    return out;
}

void rememberFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || canonical == QFileInfo(db::programFolder()).canonicalFilePath()) return;
    if (rememberedFolders().contains(canonical)) return;
    const int fd = ::open(QFile::encodeName(foldersFile()).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;   // a folder not remembered is still swept at its next backup
    const QByteArray line = canonical.toUtf8() + '\n';
    [[maybe_unused]] const ssize_t n = ::write(fd, line.constData(), size_t(line.size()));
    ::close(fd);
}

// The hidden copy a backup writes beside its target: created owner-only and locked, removed with
// what SQLite made beside it unless it was put in the target's place.
class TemporaryCopy {
public:
    explicit TemporaryCopy(const QString& target)
    {
        const QFileInfo fi(target);
        rememberFolder(fi.absolutePath());
        for (int attempt = 0; attempt < 10 && m_fd < 0; ++attempt) {
            QByteArray name = QFile::encodeName(QDir(fi.absolutePath()).filePath(QLatin1Char('.') + fi.fileName() + kTemporaryMark)) + "XXXXXX";
            const int fd = ::mkostemp(name.data(), O_CLOEXEC);   // 0600
            if (fd < 0) fail(QStringLiteral("無法建立 %1: %2").arg(QFile::decodeName(name), systemError(errno)));
            // A sweep may have taken the file between its creation and the lock: then try another.
            struct stat mine {}, named {};
            if (lockFirstByte(fd) && ::fstat(fd, &mine) == 0 && ::stat(name.constData(), &named) == 0 && mine.st_ino == named.st_ino &&
                mine.st_dev == named.st_dev) {
                m_fd = fd;
                m_path = QFile::decodeName(name);
            } else {
                ::close(fd);
            }
        }
        if (m_fd < 0) fail(QStringLiteral("無法在 %1 建立暫存檔").arg(fi.absolutePath()));
    }
    ~TemporaryCopy()
    {
        if (!m_placed) {
            QFile::remove(m_path);
            removeCompanions();
        }
        if (m_fd >= 0) ::close(m_fd);
    }
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    const QString& path() const { return m_path; }
    int fd() const { return m_fd; }
    // Closed (and unlocked) before the file becomes a database someone else holds locks on: the
    // system drops all of this process's locks on a file when any descriptor of it closes.
    void letGo()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    void removeCompanions() const
    {
        for (const char* suffix : kCompanions) QFile::remove(m_path + QLatin1String(suffix));
    }
    void flush() const
    {
        if (::fdatasync(m_fd) != 0) fail(QStringLiteral("無法寫入 %1: %2").arg(m_path, systemError(errno)));
    }
    // Reads the copy back from the disk, not from the memory that wrote it.
    template <class Piece>
    qint64 readBack(Piece piece) const
    {
        flush();
        ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_DONTNEED);
        std::vector<char> buffer(size_t(4) << 20);
        qint64 at = 0;
        for (;;) {
            const ssize_t n = ::pread(m_fd, buffer.data(), buffer.size(), at);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fail(QStringLiteral("無法讀取 %1: %2").arg(m_path, systemError(errno)));
            if (n == 0) return at;
            piece(buffer.data(), qint64(n));
            at += n;
        }
    }
    // Moves the verified copy over the target in one step, then makes the rename durable.
    void place(const QString& target)
    {
        flush();
        if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) != 0)
            fail(QStringLiteral("無法寫入 %1: %2").arg(target, systemError(errno)));
        m_placed = true;
        syncPath(QFileInfo(target).absolutePath());
    }

private:
    QString m_path;
    int m_fd = -1;
    bool m_placed = false;
};

// A running hash of bytes.
class Digest {
public:
    Digest() { crypto_generichash_init(&m_state, nullptr, 0, sizeof m_out); }
    void add(const char* bytes, qint64 size) { crypto_generichash_update(&m_state, reinterpret_cast<const unsigned char*>(bytes), quint64(size)); }
    QByteArray result()
    {
        crypto_generichash_final(&m_state, m_out, sizeof m_out);
        return QByteArray(reinterpret_cast<const char*>(m_out), sizeof m_out);
    }

private:
    crypto_generichash_state m_state;
    unsigned char m_out[32];
};

// Reports at most every 100 ms: a progress callback is a cancel check too, but cheap to skip.
class Throttle {
public:
    bool due()
    {
        if (m_timer.isValid() && m_timer.elapsed() < 100) return false;
        m_timer.start();
        return true;
    }

private:
    QElapsedTimer m_timer;
};

int share(int from, int to, qint64 done, qint64 total)
{
    return from + int((to - from) * (total > 0 ? std::min<qint64>(done, total) : 0) / std::max<qint64>(total, 1));
}

// The schema objects of an SQLite database as text, in a fixed order.
QStringList sqliteSchema(db::Connection& c)
{
    QStringList out;
    for (const db::Row& r : c.query(QStringLiteral("SELECT type, name, tbl_name, COALESCE(sql, '') FROM sqlite_master ORDER BY type, name")))
        out << r.text(0) + QLatin1Char('|') + r.text(1) + QLatin1Char('|') + r.text(2) + QLatin1Char('|') + r.text(3);
    out << QStringLiteral("user_version|") + c.scalar(QStringLiteral("PRAGMA user_version")).toString();
    return out;
}

// The database file's bytes as they stand at one moment copied into `copy`, read back from the disk
// and compared with what was copied; `sameState` runs in that moment. Percent from `from` to `to`.
void copyDatabaseFile(db::Connection& c, TemporaryCopy& copy, const MaintenanceProgress& progress, int from, int to,
                      const std::function<void()>& sameState = {}, bool backup = false)
{
    const int middle = from + (to - from) * 2 / 3;
    reportProgress(progress, from, QStringLiteral("複製資料庫"));
    Digest copied;
    qint64 written = 0;
    Throttle throttle;
    db::readDatabaseFile(c, [&](const char* bytes, qint64 size, qint64 total) {
        writeFully(copy.fd(), bytes, size, copy.path());
        copied.add(bytes, size);
        written += size;
        if (throttle.due()) reportProgress(progress, share(from, middle, written, total), QStringLiteral("複製資料庫"));
    }, sameState);

    if (backup && copyHook()) copyHook()(copy.path());

    reportProgress(progress, middle, QStringLiteral("檢查備份檔"));
    Digest readBack;
    qint64 read = 0;
    const qint64 size = copy.readBack([&](const char* bytes, qint64 n) {
        readBack.add(bytes, n);
        read += n;
        if (throttle.due()) reportProgress(progress, share(middle, to, read, written), QStringLiteral("檢查備份檔"));
    });
    if (size != written || readBack.result() != copied.result()) fail(QStringLiteral("備份檔讀回的內容與資料庫不同, 備份失敗"));
}

// The digest file beside an embedded backup (<backup>.digest): the backup's size and its BLAKE2b
// digest as they were written. Programs before it ignore it; a backup without one is checked
// without it.
const QString kDigestSuffix = QStringLiteral(".digest");
const QByteArray kDigestHead = "zelvora-backup-digest 1";

struct FileDigest {
    qint64 size = -1;
    QByteArray digest;   // 32 bytes
    bool operator==(const FileDigest&) const = default;
};

QByteArray digestFileText(const FileDigest& d)
{
    return kDigestHead + "\nsize " + QByteArray::number(d.size) + "\nblake2b-256 " + d.digest.toHex() + "\n";
}

// The digest file of `backup`: none when absent; one that is unreadable or damaged matches nothing.
std::optional<FileDigest> readDigestFile(const QString& backup)
{
    QFile f(backup + kDigestSuffix);
    if (!f.exists()) return std::nullopt;
    FileDigest d;
    if (!f.open(QIODevice::ReadOnly)) return d;
    const QList<QByteArray> lines = f.read(4096).split('\n');
    if (lines.size() < 3 || lines[0] != kDigestHead || !lines[1].startsWith("size ") || !lines[2].startsWith("blake2b-256 ")) return d;
    bool ok = false;
    const qint64 size = lines[1].mid(5).toLongLong(&ok);
    const QByteArray digest = QByteArray::fromHex(lines[2].mid(12));
    if (ok && digest.size() == 32) d = {size, digest};
    return d;
}

// The size and digest of a file read whole; percent from `from` to `to`.
FileDigest digestOf(int fd, const QString& path, const MaintenanceProgress& progress, int from, int to, const QString& step)
{
    Digest digest;
    const qint64 total = ::lseek(fd, 0, SEEK_END);
    std::vector<char> buffer(size_t(4) << 20);
    Throttle throttle;
    qint64 at = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(QStringLiteral("無法讀取 %1: %2").arg(path, systemError(errno)));
        if (n == 0) break;
        digest.add(buffer.data(), n);
        at += n;
        if (throttle.due()) reportProgress(progress, share(from, to, at, total), step);
    }
    return {at, digest.result()};
}

// Returns the digest of the backup as it is left in `copy`.
FileDigest backupSqlite(db::Connection& c, const db::ConnectionInfo& info, TemporaryCopy& copy, const MaintenanceProgress& progress)
{
    QStringList liveSchema;
    copyDatabaseFile(c, copy, progress, 2, 92, [&] { liveSchema = sqliteSchema(c); }, true);

    // On its own with the password: the same schema; no signed-in workstation; one file.
    reportProgress(progress, 92, QStringLiteral("檢查備份檔"));
    db::ConnectionInfo copyInfo;
    copyInfo.engine = db::Engine::SQLite;
    copyInfo.path = copy.path();
    copyInfo.password = info.password;
    {
        std::unique_ptr<db::Connection> opened = db::open(copyInfo);
        if (sqliteSchema(*opened) != liveSchema) fail(QStringLiteral("備份檔的資料表與資料庫不同"));
        opened->exec(QStringLiteral("DELETE FROM SYSUSER"));
        opened->execScript(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    copy.removeCompanions();
    copy.flush();
    return digestOf(copy.fd(), copy.path(), progress, 93, 95, QStringLiteral("檢查備份檔"));
}

QProcessEnvironment toolEnvironment(const db::ConnectionInfo& info)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!info.password.isEmpty()) env.insert(QStringLiteral("PGPASSWORD"), info.password);
    if (!info.sslMode.isEmpty()) env.insert(QStringLiteral("PGSSLMODE"), info.sslMode);
    if (!info.sslRootCert.isEmpty()) env.insert(QStringLiteral("PGSSLROOTCERT"), info.sslRootCert);
    env.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
    return env;
}

QStringList connectionArgs(const db::ConnectionInfo& info)
{
    QStringList args{QStringLiteral("--no-password")};
    if (!info.host.isEmpty()) args << QStringLiteral("--host") << info.host;
    args << QStringLiteral("--port") << QString::number(info.port);
    if (!info.user.isEmpty()) args << QStringLiteral("--username") << info.user;
    return args;
}

// A PostgreSQL client tool, ended (and waited for) however the work around it ends.
class Tool {
public:
    Tool(const QString& program, const QStringList& args, const db::ConnectionInfo& info) : m_program(program)
    {
        m_process.setProcessEnvironment(toolEnvironment(info));
        m_process.start(program, args);
        if (!m_process.waitForStarted(30000)) fail(QStringLiteral("無法執行 %1: %2").arg(program, m_process.errorString()));
    }
    ~Tool()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(30000);
        }
    }
    QProcess& process() { return m_process; }
    // Waits for the end; throws with the tool's error output when it failed.
    void finish()
    {
        m_process.closeWriteChannel();
        while (m_process.state() != QProcess::NotRunning) {
            m_process.waitForFinished(200);
            m_errors += m_process.readAllStandardError();
        }
        m_errors += m_process.readAllStandardError();
        if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0)
            fail(QStringLiteral("%1 失敗: %2").arg(m_program, lastLines()));
    }
    // Error output read so far, whole lines.
    QList<QByteArray> takeLines()
    {
        m_errors += m_process.readAllStandardError();
        const qsizetype end = m_errors.lastIndexOf('\n');
        if (end < 0) return {};
        QList<QByteArray> lines = m_errors.left(end).split('\n');
        m_seen += m_errors.left(end + 1);
        m_errors.remove(0, end + 1);
        return lines;
    }
    // Feeds `bytes` to the tool's input; false once the tool has stopped reading.
    bool feed(const QByteArray& bytes)
    {
        if (m_process.state() != QProcess::Running) return false;
        m_process.write(bytes);
        while (m_process.bytesToWrite() > (qint64(4) << 20))
            if (!m_process.waitForBytesWritten(1000) && m_process.state() != QProcess::Running) return false;
        return true;
    }

private:
    QString lastLines() const
    {
        QList<QByteArray> lines = (m_seen + m_errors).trimmed().split('\n');
        QStringList errors;
        for (const QByteArray& l : lines)
            if (l.contains("error") || l.contains("ERROR") || l.contains("FATAL")) errors << QString::fromLocal8Bit(l).trimmed();
        if (errors.isEmpty())
            for (qsizetype i = std::max<qsizetype>(0, lines.size() - 3); i < lines.size(); ++i) errors << QString::fromLocal8Bit(lines[i]).trimmed();
        return errors.isEmpty() ? m_process.errorString() : errors.join(QLatin1Char('\n'));
    }

    QString m_program;
    QProcess m_process;
    QByteArray m_errors, m_seen;
};

// A table named by one of the tools' messages: "...table \"schema.name\"".
QString quotedTable(const QByteArray& line, const char* after)
{
    const qsizetype at = line.indexOf(after);
    if (at < 0) return {};
    QByteArray rest = line.mid(at + qsizetype(std::strlen(after)));
    if (!rest.startsWith('"') || !rest.endsWith('"')) return {};
    return QString::fromUtf8(rest.mid(1, rest.size() - 2));
}

struct ServerTable {
    QString name;   // "schema.table"
    qint64 size = 0;
};

std::vector<ServerTable> serverTables(db::Connection& c)
{
    std::vector<ServerTable> out;
    for (const db::Row& r : c.query(QStringLiteral(
             "SELECT table_schema, table_name, pg_table_size(format('%I.%I', table_schema, table_name)::regclass) FROM information_schema.tables "
             "WHERE table_type = 'BASE TABLE' AND table_schema NOT IN ('pg_catalog', 'information_schema') ORDER BY 1, 2")))
        out.push_back({r.text(0) + QLatin1Char('.') + r.text(1), qint64(r.number(2))});
    return out;
}

bool isSessionTable(const QString& qualified) { return qualified.section(QLatin1Char('.'), -1).compare(QLatin1String("sysuser"), Qt::CaseInsensitive) == 0; }

void backupPostgres(db::Connection& c, const db::ConnectionInfo& info, TemporaryCopy& copy, const MaintenanceProgress& progress)
{
    reportProgress(progress, 2, QStringLiteral("匯出資料庫"));
    const std::vector<ServerTable> tables = serverTables(c);
    std::map<QString, qint64> sizes;
    qint64 total = 0;
    for (const ServerTable& t : tables) total += sizes[t.name] = std::max<qint64>(t.size, 1);

    // pg_dump's archive sealed as it arrives: the plain dump never reaches the disk.
    BackupEncryptor sealer(info.password, [&](const char* bytes, size_t n) { writeFully(copy.fd(), bytes, qint64(n), copy.path()); });
    Tool dump(QStringLiteral("pg_dump"),
              connectionArgs(info) << QStringLiteral("--format=custom") << QStringLiteral("--verbose")
                                   << QStringLiteral("--exclude-table-data=sysuser") << QStringLiteral("--dbname") << info.database,
              info);
    qint64 done = 0, current = 0;
    Throttle throttle;
    while (dump.process().state() != QProcess::NotRunning || dump.process().bytesAvailable() > 0) {
        dump.process().waitForReadyRead(100);
        const QByteArray bytes = dump.process().readAllStandardOutput();
        if (!bytes.isEmpty()) sealer.write(bytes.constData(), size_t(bytes.size()));
        // The table being dumped: the ones before it are done.
        for (const QByteArray& line : dump.takeLines()) {
            const QString table = quotedTable(line, "dumping contents of table ");
            if (table.isEmpty()) continue;
            done += current;
            current = sizes.count(table) ? sizes[table] : 0;
        }
        if (throttle.due()) reportProgress(progress, share(2, 60, done, total), QStringLiteral("匯出資料庫"));
    }
    dump.finish();
    sealer.finish();

    if (copyHook()) copyHook()(copy.path());

    // Read back from the disk, opened with the password, and read whole by pg_restore, which has
    // to find the data of every table.
    reportProgress(progress, 60, QStringLiteral("檢查備份檔"));
    const qint64 size = ::lseek(copy.fd(), 0, SEEK_END);
    copy.flush();
    ::posix_fadvise(copy.fd(), 0, 0, POSIX_FADV_DONTNEED);
    qint64 at = 0;
    BackupDecryptor opener(info.password, [&](char* into, size_t max) -> size_t {
        for (;;) {
            const ssize_t n = ::pread(copy.fd(), into, max, at);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fail(QStringLiteral("無法讀取 %1: %2").arg(copy.path(), systemError(errno)));
            at += n;
            return size_t(n);
        }
    });
    Tool restore(QStringLiteral("pg_restore"), {QStringLiteral("--verbose"), QStringLiteral("--file=/dev/null")}, info);
    QSet<QString> restored;
    auto seen = [&] {
        for (const QByteArray& line : restore.takeLines()) {
            const QString table = quotedTable(line, "processing data for table ");
            if (!table.isEmpty()) restored.insert(table);
        }
    };
    for (QByteArray piece = opener.next(); !piece.isEmpty(); piece = opener.next()) {
        if (!restore.feed(piece)) break;
        seen();
        if (throttle.due()) reportProgress(progress, share(60, 95, at, size), QStringLiteral("檢查備份檔"));
    }
    restore.finish();
    seen();
    for (const ServerTable& t : tables)
        if (!isSessionTable(t.name) && !restored.contains(t.name)) fail(QStringLiteral("備份檔缺少資料表 %1").arg(t.name.section(QLatin1Char('.'), -1)));
}

// The bytes this process has read and written so far, as the system counts them (0 where it does not).
qint64 bytesMoved()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return 0;
    qint64 sum = 0;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:") || line.startsWith("wchar:")) sum += line.mid(6).trimmed().toLongLong();
    return sum;
}

// Restores the server's database from the sealed archive in one transaction: the schema emptied,
// then pg_restore's statements run by psql, which stops at the first error; the commit is sent only
// once pg_restore has ended well, so a failure or a cancel (psql ended first) commits nothing.
void restorePostgres(db::Connection& c, const db::ConnectionInfo& info, const QString& source, bool plain, const MaintenanceProgress& progress)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("無法開啟 %1: %2").arg(source, file.errorString()));
    const qint64 size = file.size();
    auto read = [&](char* into, size_t max) -> size_t {
        const qint64 n = file.read(into, qint64(max));
        if (n < 0) fail(QStringLiteral("無法讀取 %1: %2").arg(source, file.errorString()));
        return size_t(n);
    };
    std::unique_ptr<BackupDecryptor> opener;
    if (!plain) opener = std::make_unique<BackupDecryptor>(info.password, read);
    auto next = [&]() -> QByteArray {
        if (opener) return opener->next();
        QByteArray piece(1 << 20, Qt::Uninitialized);
        piece.resize(qsizetype(read(piece.data(), size_t(piece.size()))));
        return piece;
    };
    const QString schemaName = c.scalar(QStringLiteral("SELECT current_schema()")).toString();
    QString schema = schemaName;
    schema = QLatin1Char('"') + schema.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    QString schemaLiteral = schemaName;
    schemaLiteral = QLatin1Char('\'') + schemaLiteral.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    Tool statements(QStringLiteral("pg_restore"), {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--file=-")}, info);
    Tool apply(QStringLiteral("psql"),
               connectionArgs(info) << QStringLiteral("--quiet") << QStringLiteral("--no-psqlrc") << QStringLiteral("--set=ON_ERROR_STOP=1")
                                    << QStringLiteral("--output=/dev/null") << QStringLiteral("--file=-") << QStringLiteral("--dbname") << info.database,
               info);
    // psql ends only on an error: its message, or this one.
    auto run = [&](const QByteArray& sql) {
        if (apply.feed(sql)) return;
        apply.finish();
        fail(QStringLiteral("psql 提早結束"));
    };
    run(QStringLiteral("SET lock_timeout = '30s';\nBEGIN;\nDROP SCHEMA %1 CASCADE;\nCREATE SCHEMA %1;\n").arg(schema).toUtf8());
    auto pass = [&] {
        const QByteArray sql = statements.process().readAllStandardOutput();
        if (!sql.isEmpty()) run(sql);
    };
    Throttle throttle;
    for (QByteArray piece = next(); !piece.isEmpty(); piece = next()) {
        if (!statements.feed(piece)) break;
        pass();
        if (throttle.due()) reportProgress(progress, share(20, 90, file.pos(), size), QStringLiteral("還原資料庫"));
    }
    statements.process().closeWriteChannel();
    while (statements.process().state() != QProcess::NotRunning) {
        statements.process().waitForReadyRead(100);
        pass();
    }
    pass();
    statements.finish();
    // The restored database checked inside the transaction: what fails it is never committed.
    reportProgress(progress, 92, QStringLiteral("檢查還原後的資料庫"));
    try {
        if (restoredHook()) run(restoredHook()().toUtf8() + "\n");
        run(QStringLiteral("DO $zelvora$ DECLARE n bigint; BEGIN\n"
                           "  IF to_regclass(format('%I.schema_migrations', %1)) IS NULL THEN RAISE EXCEPTION '%2沒有本系統的資料表'; END IF;\n"
                           "  EXECUTE format('SELECT count(*) FROM %I.schema_migrations', %1) INTO n;\n"
                           "  IF n = 0 THEN RAISE EXCEPTION '%2沒有本系統的資料庫更新紀錄'; END IF;\n"
                           "END $zelvora$;\n")
                .arg(schemaLiteral, QLatin1String(kRestoreCheckMark))
                .toUtf8());
        run("COMMIT;\n");
        apply.finish();
    } catch (const std::runtime_error& e) {
        const QString text = QString::fromUtf8(e.what());
        const qsizetype at = text.indexOf(QLatin1String(kRestoreCheckMark));
        if (at < 0) throw;
        const QString finding = text.mid(at + qsizetype(std::strlen(kRestoreCheckMark))).section(QLatin1Char('\n'), 0, 0).trimmed();
        throw RuleViolation(QStringLiteral("還原後的資料庫未通過檢查 (%1), 資料庫未變更!!").arg(finding), QStringLiteral("警告"),
                            RuleViolation::Icon::Exclamation);
    }
}

// The whole sealed archive opened with the password before anything is restored: every piece
// authenticated and the last one marked final, so that a file cut short or altered anywhere is
// refused at once.
void checkSealedArchive(const db::ConnectionInfo& info, const QString& source, const MaintenanceProgress& progress)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("無法開啟 %1: %2").arg(source, file.errorString()));
    const qint64 size = file.size();
    Throttle throttle;
    try {
        BackupDecryptor opener(info.password, [&](char* into, size_t max) -> size_t {
            const qint64 n = file.read(into, qint64(max));
            if (n < 0) fail(QStringLiteral("無法讀取 %1: %2").arg(source, file.errorString()));
            return size_t(n);
        });
        while (!opener.next().isEmpty())
            if (throttle.due()) reportProgress(progress, share(2, 20, file.pos(), size), QStringLiteral("檢查備份檔"));
    } catch (const WorkCancelled&) {
        throw;
    } catch (const std::runtime_error& e) {
        QString why = QString::fromUtf8(e.what());
        if (why.contains(QLatin1String(": "))) why = why.section(QStringLiteral(": "), 1);
        throw RuleViolation(QStringLiteral("備份檔 %1 無法解開 (%2), 無法還原!!").arg(QDir::toNativeSeparators(source), why), QStringLiteral("警告"),
                            RuleViolation::Icon::Exclamation);
    }
}

[[noreturn]] void refuseBackup(const QString& source, const QString& why)
{
    throw RuleViolation(QStringLiteral("備份檔 %1 %2, 無法還原!!").arg(QDir::toNativeSeparators(source), why), QStringLiteral("警告"),
                        RuleViolation::Icon::Exclamation);
}

[[noreturn]] void refuseNotOurs(const QString& source)
{
    throw RuleViolation(QStringLiteral("%1 不是本系統的資料庫備份檔, 或密碼與資料庫不同!!").arg(source), QStringLiteral("警告"),
                        RuleViolation::Icon::Exclamation);
}

// Refuses an embedded backup that is not whole, naming the check it fails: its digest file (when
// it has one), its size against its pages, the key, the integrity check, the program's tables.
// Reads the file without writing to it. Percent from 2 to 30.
void checkSqliteBackup(const db::ConnectionInfo& info, const QString& source, const MaintenanceProgress& progress)
{
    const qint64 size = QFileInfo(source).size();
    if (const std::optional<FileDigest> recorded = readDigestFile(source)) {
        const int fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) fail(QStringLiteral("無法開啟 %1: %2").arg(source, systemError(errno)));
        FileDigest now;
        try {
            now = digestOf(fd, source, progress, 2, 12, QStringLiteral("檢查備份檔"));
        } catch (...) {
            ::close(fd);
            throw;
        }
        ::close(fd);
        if (!(now == *recorded)) refuseBackup(source, QStringLiteral("與備份時記下的檢查碼不符 (檔案不完整或已被改動)"));
    }
    // Pages are 1 KB or 4 KB.
    if (size < db::kOlderSqlitePageSize || size % db::kOlderSqlitePageSize != 0)
        refuseBackup(source, QStringLiteral("不完整 (%1 位元組, 不是整數個資料頁)").arg(size));
    reportProgress(progress, 12, QStringLiteral("檢查備份檔"));
    const qint64 start = bytesMoved();
    Throttle throttle;
    const db::SqliteFileCheck check = db::checkSqliteFile(source, info.password.toUtf8(), [&] {
        if (throttle.due()) reportProgress(progress, share(12, 30, bytesMoved() - start, size), QStringLiteral("檢查備份檔"));
    });
    if (check.opened == db::SqliteFileCheck::Opened::WrongKey) refuseNotOurs(source);
    // The engine refuses at once a file shorter than its header says.
    if (check.opened != db::SqliteFileCheck::Opened::Yes) refuseBackup(source, QStringLiteral("不完整或已損壞 (開啟時: %1)").arg(check.error));
    if (size != check.pageCount * check.pageSize)
        refuseBackup(source, QStringLiteral("不完整 (%1 位元組, 其檔頭記載 %2 頁共 %3 位元組)").arg(size).arg(check.pageCount).arg(check.pageCount * check.pageSize));
    if (check.integrity != QLatin1String("ok")) refuseBackup(source, QStringLiteral("已損壞 (完整性檢查: %1)").arg(check.integrity));
    if (!check.hasMigrations) refuseNotOurs(source);
}

// What is wrong with the database `info` names after a restore ("" when nothing), opened afresh as
// the program's next start opens it.
QString restoredFinding(const db::ConnectionInfo& info)
{
    try {
        const std::unique_ptr<db::Connection> c = db::open(info);
        if (!c->hasTable(QStringLiteral("schema_migrations"))) return QStringLiteral("沒有本系統的資料表");
        QStringList findings;
        for (const db::Row& r : c->query(QStringLiteral("PRAGMA integrity_check(10)"))) findings << r.text(0);
        if (findings != QStringList{QStringLiteral("ok")}) return QStringLiteral("完整性檢查: %1").arg(findings.join(QStringLiteral("; ")));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Replaces the embedded database with the checked backup `source`, the database as it was kept
// beside it first: when the restored database fails its check, that copy is put back.
void restoreSqlite(db::Connection& c, const db::ConnectionInfo& info, const QString& source, const MaintenanceProgress& progress)
{
    checkSqliteBackup(info, source, progress);
    const QString live = QFileInfo(info.path).canonicalFilePath();
    TemporaryCopy kept(live.isEmpty() ? info.path : live);
    copyDatabaseFile(c, kept, progress, 30, 45);
    Throttle throttle;
    std::optional<TemporaryCopy> scratch;
    const db::ScratchFile scratchFile{[&](const QString& database) { return scratch.emplace(database).path(); }, [&] { scratch->letGo(); }};
    db::replaceDatabaseWith(c, source, info.password, [&](qint64 done, qint64 total) {
        if (throttle.due()) reportProgress(progress, share(45, 90, done, total), QStringLiteral("還原資料庫"));
    }, scratchFile);
    // Past the point of no return: a cancel now is let be.
    try {
        reportProgress(progress, 92, QStringLiteral("檢查還原後的資料庫"));
    } catch (const WorkCancelled&) {
    }
    if (restoredHook()) {
        try {
            if (const QString sql = restoredHook()(); !sql.isEmpty()) c.execScript(sql);
        } catch (const std::exception& e) {
            qWarning("restored database hook: %s", e.what());
        }
    }
    const QString finding = restoredFinding(info);
    if (finding.isEmpty()) return;
    try {
        scratch.reset();
        db::replaceDatabaseWith(c, kept.path(), info.password, {}, scratchFile);
    } catch (const std::exception& e) {
        // Kept under a name of its own: no sweep takes it.
        const QString keptAs = (live.isEmpty() ? info.path : live) + QStringLiteral(".還原前");
        QString where;
        try {
            kept.place(keptAs);
            where = QStringLiteral("原來的資料庫保存在 %1").arg(QDir::toNativeSeparators(keptAs));
        } catch (const std::exception&) {
            where = QStringLiteral("原來的資料庫也無法保存");
        }
        fail(QStringLiteral("還原後的資料庫未通過檢查 (%1), 而放回原來的資料庫時失敗 (%2); %3").arg(finding, QString::fromUtf8(e.what()), where));
    }
    throw RuleViolation(QStringLiteral("還原後的資料庫未通過檢查 (%1), 已放回原來的資料庫!!").arg(finding), QStringLiteral("警告"),
                        RuleViolation::Icon::Exclamation);
}

// A plain archive of pg_dump's as its table of contents and its company row tell: the database it
// came from, when, and the company's name. Refused when it holds no database of this program.
QString describePlainArchive(const db::ConnectionInfo& info, const QString& source)
{
    Tool list(QStringLiteral("pg_restore"), {QStringLiteral("--list"), QStringLiteral("--"), source}, info);
    list.finish();
    const QString toc = QString::fromUtf8(list.process().readAllStandardOutput());
    QString database, created;
    bool migrations = false;
    for (const QString& line : toc.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l.startsWith(QLatin1String("; Archive created at "))) created = l.mid(21).trimmed();
        else if (l.startsWith(QLatin1String(";     dbname: ")) || l.startsWith(QLatin1String("; dbname: "))) database = l.section(QStringLiteral("dbname: "), 1).trimmed();
        else if (!l.startsWith(QLatin1Char(';')) && l.contains(QLatin1String(" TABLE DATA ")) && l.section(QLatin1Char(' '), -2, -2) == QLatin1String("schema_migrations"))
            migrations = true;
    }
    if (!migrations)
        throw RuleViolation(QStringLiteral("%1 不是本系統的資料庫備份檔!!").arg(source), QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
    QString company;
    Tool data(QStringLiteral("pg_restore"),
              {QStringLiteral("--data-only"), QStringLiteral("--table=公司基本資料"), QStringLiteral("--file=-"), QStringLiteral("--"), source}, info);
    data.finish();
    const QStringList lines = QString::fromUtf8(data.process().readAllStandardOutput()).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].startsWith(QLatin1String("COPY "))) continue;
        const QString columns = lines[i].section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
        const QStringList names = columns.split(QStringLiteral(", "));
        const QStringList cells = lines[i + 1].split(QLatin1Char('\t'));
        for (qsizetype k = 0; k < names.size() && k < cells.size(); ++k) {
            QString name = names[k].trimmed();
            name.remove(QLatin1Char('"'));
            if (name == QStringLiteral("公司名稱") && cells[k] != QLatin1String("\\N") && lines[i + 1] != QLatin1String("\\.")) company = cells[k].trimmed();
        }
        break;
    }
    QString text = QStringLiteral("伺服器資料庫「%1」").arg(database);
    if (!created.isEmpty()) text += QStringLiteral("於 %1 匯出").arg(created);
    text += QStringLiteral("的未加密 pg_dump 備份檔");
    if (!company.isEmpty()) text += QStringLiteral(", 公司名稱「%1」").arg(company);
    return text;
}


} // namespace

QString MaintenanceTimeText(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy/MM/dd  HH:mm:ss"));
}

MaintenanceTimes LoadMaintenanceTimes(db::Connection& c)
{
    return {ReadSystemStamp(c, kBackupColumn).trimmed(), ReadSystemStamp(c, kCompactionColumn).trimmed()};
}

void SaveMaintenanceTimes(db::Connection& c, const MaintenanceTimes& times)
{
    db::Transaction tx(c);
    if (!times.backup.trimmed().isEmpty()) WriteSystemStamp(c, kBackupColumn, times.backup.trimmed());
    if (!times.compaction.trimmed().isEmpty()) WriteSystemStamp(c, kCompactionColumn, times.compaction.trimmed());
    tx.commit();
}

QString DefaultBackupPath(const QString& folder, const QString& companyName, const QString& rocToday, db::Engine engine)
{
    QString part = companyName.trimmed().left(4);
    // Characters no file name in the folder takes (or that other systems refuse) become "_".
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f\\x7f]"));
    part.replace(unsafe, QStringLiteral("_"));
    while (part.startsWith(QLatin1Char('.')) || part.startsWith(QLatin1Char(' '))) part.remove(0, 1);
    const QString name = part + QLatin1Char('-') + rocToday + (engine == db::Engine::SQLite ? QStringLiteral(".db") : QStringLiteral(".dump"));
    return QDir(folder).filePath(name);
}

bool SameFile(const QString& a, const QString& b)
{
    auto canonical = [](const QString& p) {
        const QFileInfo fi(p);
        if (fi.exists()) return fi.canonicalFilePath();
        const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
        return (dir.isEmpty() ? fi.absolutePath() : dir) + QLatin1Char('/') + fi.fileName();
    };
    return canonical(a) == canonical(b);
}

void CheckBackupTarget(const db::ConnectionInfo& info, const QString& target)
{
    const QString path = target.trimmed();
    if (path.isEmpty()) throw RuleViolation(QStringLiteral("請輸入資料備份目錄名稱!!"), QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
    if (info.engine == db::Engine::SQLite) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            if (SameFile(path, info.path + QLatin1String(suffix)))
                throw RuleViolation(QStringLiteral("您輸入的資料備份目錄名稱與為目前系統資料庫目錄一樣, 請重新輸入!!"),
                                    QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
    }
    const QFileInfo fi(path);
    // A relative name would land wherever the program happened to start.
    if (fi.isRelative()) throw RuleViolation(QStringLiteral("資料備份目錄名稱請輸入完整路徑!!"), QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
    if (fi.isDir()) throw RuleViolation(QStringLiteral("%1 是一個目錄, 請輸入檔案名稱!!").arg(path), QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
    if (!QFileInfo(fi.absolutePath()).isDir())
        throw RuleViolation(QStringLiteral("目錄 %1 不存在, 請重新輸入!!").arg(fi.absolutePath()), QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
}

void BackupDatabase(db::Connection& c, const db::ConnectionInfo& info, const QString& target, const MaintenanceProgress& progress)
{
    CheckBackupTarget(info, target);
    const QFileInfo fi(target.trimmed());
    if (c.inTransaction()) fail(QStringLiteral("交易進行中, 無法備份"));
    SweepStaleBackupCopies(fi.absolutePath());
    TemporaryCopy copy(fi.absoluteFilePath());
    if (info.engine != db::Engine::SQLite) {
        backupPostgres(c, info, copy, progress);
        reportProgress(progress, 96, QStringLiteral("寫入備份檔"));
        copy.place(fi.absoluteFilePath());
        ReportFinished(progress);
        return;
    }
    const FileDigest digest = backupSqlite(c, info, copy, progress);
    const QString digestPath = fi.absoluteFilePath() + kDigestSuffix;
    TemporaryCopy digestCopy(digestPath);
    const QByteArray text = digestFileText(digest);
    writeFully(digestCopy.fd(), text.constData(), text.size(), digestCopy.path());
    reportProgress(progress, 96, QStringLiteral("寫入備份檔"));
    // The older digest goes first: a kill between the renames leaves a backup without one (checked
    // without it), never a backup beside another's digest.
    if (::unlink(QFile::encodeName(digestPath).constData()) != 0 && errno != ENOENT)
        fail(QStringLiteral("無法寫入 %1: %2").arg(digestPath, systemError(errno)));
    copy.place(fi.absoluteFilePath());
    digestCopy.place(digestPath);
    ReportFinished(progress);
}

BackupFile InspectBackup(const db::ConnectionInfo& info, const QString& source)
{
    const QString path = source.trimmed();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw RuleViolation(QStringLiteral("備份檔 %1 不存在, 請重新輸入!!").arg(path), QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
    if (info.engine == db::Engine::SQLite) {
        if (SameFile(path, info.path))
            throw RuleViolation(QStringLiteral("您輸入的備份檔即是目前的系統資料庫, 請重新輸入!!"), QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
        return {BackupFile::Kind::Embedded, {}};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("無法開啟 %1: %2").arg(path, file.errorString()));
    const QByteArray head = file.peek(64);
    if (IsEncryptedBackup(head)) return {BackupFile::Kind::Sealed, {}};
    if (!head.startsWith("PGDMP"))
        throw RuleViolation(QStringLiteral("%1 不是本系統的資料庫備份檔!!").arg(path), QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
    return {BackupFile::Kind::PlainArchive, describePlainArchive(info, path)};
}

void RestoreDatabase(db::Connection& c, const db::ConnectionInfo& info, const QString& source, const MaintenanceProgress& progress,
                     bool plainArchiveConfirmed)
{
    const QString path = source.trimmed();
    const BackupFile kind = InspectBackup(info, path);
    // An archive the program did not seal (older backups, or another database's) only as the
    // administrator confirmed it by what it holds.
    if (kind.kind == BackupFile::Kind::PlainArchive && !plainArchiveConfirmed)
        throw RuleViolation(QStringLiteral("備份檔 %1 不是本系統加密的備份檔 (%2), 未經確認不還原!!").arg(QDir::toNativeSeparators(path), kind.description),
                            QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
    if (c.inTransaction()) fail(QStringLiteral("交易進行中, 無法還原"));
    RefuseOtherWorkstations(c);
    const db::Rows own = c.query(QStringLiteral("SELECT ID, IDATE, ITIME, \"USER\" FROM SYSUSER WHERE ID = ?"), {gSessionId});
    reportProgress(progress, 2, QStringLiteral("檢查備份檔"));
    if (info.engine == db::Engine::SQLite) {
        restoreSqlite(c, info, path, progress);
    } else {
        if (kind.kind == BackupFile::Kind::Sealed) checkSealedArchive(info, path, progress);
        restorePostgres(c, info, path, kind.kind == BackupFile::Kind::PlainArchive, progress);
    }
    // The backup's moment had its own workstations signed in: none of them is here now. A
    // connection of its own, since the server's schema was made anew under this one.
    std::unique_ptr<db::Connection> restored = db::open(info);
    {
        db::Transaction tx(*restored);
        restored->exec(QStringLiteral("DELETE FROM SYSUSER"));
        for (const db::Row& r : own)
            restored->exec(QStringLiteral("INSERT INTO SYSUSER (ID, IDATE, ITIME, \"USER\") VALUES (?, ?, ?, ?)"), {r[0], r[1], r[2], r[3]});
        tx.commit();
    }
    db::migrate(*restored);
    ReportFinished(progress);
}

void ReportFinished(const MaintenanceProgress& progress)
{
    try {
        reportProgress(progress, 100, QStringLiteral("完成"));
    } catch (const WorkCancelled&) {
    }
}

QStringList OtherWorkstations(db::Connection& c)
{
    QStringList users;
    for (const db::Row& r : c.query(QStringLiteral("SELECT \"USER\" FROM SYSUSER WHERE ID <> ? ORDER BY ID"), {gSessionId}))
        users << r.text(0).trimmed();
    return users;
}

void RefuseOtherWorkstations(db::Connection& c)
{
    const QStringList others = OtherWorkstations(c);
    if (!others.isEmpty())
        throw RuleViolation(QStringLiteral("尚有其他人使用本系統 (%1), 請其他電腦退出軟體!!").arg(others.join(QStringLiteral(", "))),
                            QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
}

void CompactDatabase(db::Connection& c, const MaintenanceProgress& progress)
{
    RefuseOtherWorkstations(c);
    if (c.inTransaction()) fail(QStringLiteral("交易進行中, 無法重整"));
    reportProgress(progress, 2, QStringLiteral("資料重整"));
    // The work is told by what is read and written: the engine reads the database once and writes
    // its new file once, a little smaller.
    qint64 expected = 0;
    if (c.engine() == db::Engine::SQLite) {
        expected = 2 * c.scalar(QStringLiteral("PRAGMA page_count")).toLongLong() * c.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        // The new files of compactions killed before their rename go first, as they would at the next start.
        for (const db::Row& r : c.query(QStringLiteral("PRAGMA database_list")))
            if (r.text(1) == QLatin1String("main") && !r.text(2).isEmpty()) SweepStaleBackupCopies(QFileInfo(r.text(2)).absolutePath());
    }
    const qint64 start = bytesMoved();
    Throttle throttle;
    // The new file beside the database, swept like a backup's copy when the work is killed.
    std::optional<TemporaryCopy> scratch;
    db::compactDatabase(c, [&] {
        if (throttle.due()) reportProgress(progress, share(2, 98, bytesMoved() - start, expected), QStringLiteral("資料重整"));
    }, {[&](const QString& database) { return scratch.emplace(database).path(); }, [&] { scratch->letGo(); }});
    ReportFinished(progress);
}

void SweepStaleBackupCopies(const QString& folder)
{
    static const QRegularExpression ours(QStringLiteral("^\\..+\\.zelvora-[A-Za-z0-9]{6}(-journal|-wal|-shm)?$"));
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QSet<QString> held;
    auto mine = [](const QByteArray& path) {
        struct stat st {};
        return ::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    };
    for (const QString& name : names) {
        const QRegularExpressionMatch m = ours.match(name);
        if (!m.hasMatch() || !m.captured(1).isEmpty()) continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        if (!mine(path)) continue;
        const int fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // Locked: a backup is writing it.
        if (!lockFirstByte(fd)) {
            held.insert(name);
            ::close(fd);
            continue;
        }
        ::unlink(path.constData());
        ::close(fd);
    }
    // What SQLite left beside a copy that is gone.
    for (const QString& name : names) {
        const QRegularExpressionMatch m = ours.match(name);
        if (!m.hasMatch() || m.captured(1).isEmpty()) continue;
        const QString base = name.left(name.size() - m.captured(1).size());
        if (held.contains(base) || dir.exists(base)) continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        if (mine(path)) ::unlink(path.constData());
    }
}

void SweepStaleBackupCopiesEverywhere()
{
    SweepStaleBackupCopies(db::programFolder());
    for (const QString& folder : rememberedFolders())
        if (QFileInfo(folder).isDir()) SweepStaleBackupCopies(folder);
}

void SetBackupCopyHook(std::function<void(const QString&)> hook) { copyHook() = std::move(hook); }

void SetRestoredDatabaseHook(std::function<QString()> sql) { restoredHook() = std::move(sql); }
