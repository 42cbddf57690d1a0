#include "maintenance/Maintenance.h"
#include "admin/SystemSettings.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "db/Schema.h"
#include "db/Settings.h"
#include "db/SqliteFile.h"
#include "db/Table.h"
#include "maintenance/BackupCipher.h"
#include "maintenance/BackupFolder.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <set>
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
// And this before the definitions that differ from the program's own.
const char* const kRestoreDamageMark = "zelvora-restore-damage: ";
// The scratch schemas that hold the program's own definitions while a plain archive is restored.
const char* const kReferencePrefix = "zelvora_reference_";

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

[[noreturn]] void refuseBackup(const QString& source, const QString& why);

// A database a later version of the program brought up to its schema records steps this one does
// not have: it is not restored, since this version would read and write it by its older schema.
QString newerStepsFinding(const QStringList& unknown)
{
    return QStringLiteral("由較新版本的程式建立, 含本程式沒有的資料庫更新 %1").arg(unknown.join(QStringLiteral(", ")));
}

// A backup that records every step of this program yet lacks one of its tables would be restored
// without it: the steps that made it are not run again.
QString missingTablesFinding(const QStringList& missing)
{
    return QStringLiteral("缺少資料表 %1").arg(missing.join(QStringLiteral(", ")));
}

// A backup whose table lacks one of the program's columns would fail the first statement that
// names it. Ten are named, and how many more.
QString missingColumnsFinding(const QStringList& missing, qsizetype total)
{
    QString text = QStringLiteral("缺少欄位 %1").arg(missing.mid(0, 10).join(QStringLiteral(", ")));
    if (total > 10) text += QStringLiteral(" 等 %1 個").arg(total);
    return text;
}

// The program's columns, each as "table.column", as the rows of an ARRAY (the table as statements
// name it, the column as given).
QString programColumnsArrays(QString* columnsArray)
{
    QStringList tables, columns;
    auto literal = [](QString text) { return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
    for (const db::Table* t : db::allTables())
        for (const QString& column : t->columnNames()) {
            tables << literal(db::sqlName(t->name));
            columns << literal(column);
        }
    *columnsArray = QStringLiteral("ARRAY[%1]::text[]").arg(columns.join(QLatin1Char(',')));
    return QStringLiteral("ARRAY[%1]::text[]").arg(tables.join(QLatin1Char(',')));
}

// The program's tables, as statements name them, as the rows of an ARRAY.
QString programTablesArray()
{
    QStringList names;
    for (const db::Table* t : db::allTables()) names << QLatin1Char('\'') + db::sqlName(t->name).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    return QStringLiteral("ARRAY[%1]::text[]").arg(names.join(QLatin1Char(',')));
}

int knownStepCount()
{
    int n = 0;
    for (const db::AreaSchema& area : db::allSchemas()) n += int(area.migrations.size());
    return n;
}

// The (area, number) pairs of every step this program has, as the rows of a VALUES list.
QString knownStepsValues()
{
    QStringList rows;
    for (const db::AreaSchema& area : db::allSchemas()) {
        QString name = area.area;
        name.replace(QLatin1Char('\''), QStringLiteral("''"));
        for (const db::Migration& m : area.migrations) rows << QStringLiteral("('%1', %2)").arg(name).arg(m.number);
    }
    return rows.join(QLatin1Char(','));
}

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

// The server's dump as pg_dump's directory format writes it, while it is sealed or restored: a
// hidden owner-only folder in the program's folder (the local disk that holds the installation
// settings, never the backup's medium), locked while it is used and removed with all it holds
// afterwards; one a killed run left is swept at the next start (SweepStaleBackupCopies).
const QString kDumpFolderMark = QStringLiteral(".zelvora-dump-");
const char* const kDumpFolderLock = "lock";

class DumpFolder {
public:
    DumpFolder()
    {
        QByteArray name = QFile::encodeName(QDir(db::programFolder()).filePath(kDumpFolderMark)) + "XXXXXX";
        if (!::mkdtemp(name.data())) fail(QStringLiteral("無法建立 %1: %2").arg(QFile::decodeName(name), systemError(errno)));   // 0700
        m_path = QFile::decodeName(name);
        m_lock = ::open((name + '/' + kDumpFolderLock).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_lock < 0 || !lockFirstByte(m_lock)) {
            const int err = errno;
            remove();
            fail(QStringLiteral("無法建立 %1: %2").arg(m_path, systemError(err)));
        }
    }
    ~DumpFolder() { remove(); }
    DumpFolder(const DumpFolder&) = delete;
    DumpFolder& operator=(const DumpFolder&) = delete;

    // The dump's own folder inside (pg_dump makes it).
    QString dump() const { return m_path + QStringLiteral("/dump"); }
    QString file(const QString& name) const { return m_path + QLatin1Char('/') + name; }

private:
    void remove()
    {
        if (!m_path.isEmpty()) QDir(m_path).removeRecursively();
        if (m_lock >= 0) ::close(m_lock);
        m_lock = -1;
    }
    QString m_path;
    int m_lock = -1;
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

// A PostgreSQL client tool, ended (and waited for) however the work around it ends: in a process
// group of its own, so that the workers a parallel pg_dump forks end with it.
class Tool {
public:
    Tool(const QString& program, const QStringList& args, const db::ConnectionInfo& info) : m_program(program)
    {
        m_process.setProcessEnvironment(toolEnvironment(info));
        m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
        m_process.start(program, args);
        if (!m_process.waitForStarted(30000)) fail(QStringLiteral("無法執行 %1: %2").arg(program, m_process.errorString()));
    }
    ~Tool()
    {
        if (m_process.state() != QProcess::NotRunning) {
            if (const qint64 pid = m_process.processId(); pid > 0) ::kill(-pid_t(pid), SIGKILL);
            m_process.kill();
            m_process.waitForFinished(30000);
        }
    }
    QProcess& process() { return m_process; }
    // Waits for the end; throws with the tool's error output when it failed. `waiting` is called
    // every fifth of a second meanwhile (a cancel check: pg_restore can spin on a damaged archive).
    void finish(const std::function<void()>& waiting = {})
    {
        m_process.closeWriteChannel();
        while (m_process.state() != QProcess::NotRunning) {
            m_process.waitForFinished(200);
            m_errors += m_process.readAllStandardError();
            if (waiting) waiting();
        }
        m_errors += m_process.readAllStandardError();
        if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0)
            fail(QStringLiteral("%1 失敗: %2").arg(m_program, lastLines()));
    }
    // The same, the tool's failure (but the user's cancel) refusing `source` as damaged.
    void finishOrRefuse(const QString& source, const std::function<void()>& waiting = {})
    {
        try {
            finish(waiting);
        } catch (const WorkCancelled&) {
            throw;
        } catch (const std::runtime_error& e) {
            refuseBackup(source, QStringLiteral("不完整或已損壞 (%1)").arg(QString::fromUtf8(e.what())));
        }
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
    // Feeds `bytes` to the tool's input; false once the tool has stopped reading. `waiting` is
    // called at least every second while the tool is behind (a cancel check), also when it takes a
    // little now and then.
    bool feed(const QByteArray& bytes, const std::function<void()>& waiting = {})
    {
        if (m_process.state() != QProcess::Running) return false;
        m_process.write(bytes);
        while (m_process.bytesToWrite() > (qint64(4) << 20)) {
            if (!m_process.waitForBytesWritten(1000) && m_process.state() != QProcess::Running) return false;
            if (waiting) waiting();
        }
        return true;
    }

private:
    QString lastLines() const
    {
        QList<QByteArray> lines = (m_seen + m_errors).trimmed().split('\n');
        lines.removeIf([](const QByteArray& l) { return l.trimmed().isEmpty(); });
        QStringList errors;
        for (const QByteArray& l : lines)
            if (l.contains("error") || l.contains("ERROR") || l.contains("FATAL")) errors << QString::fromLocal8Bit(l).trimmed();
        if (errors.isEmpty())
            for (qsizetype i = std::max<qsizetype>(0, lines.size() - 3); i < lines.size(); ++i) errors << QString::fromLocal8Bit(lines[i]).trimmed();
        if (!errors.isEmpty()) return errors.join(QLatin1Char('\n'));
        // A tool that ends without a word: say how it ended.
        if (m_process.exitStatus() != QProcess::NormalExit) return QStringLiteral("程式異常結束");
        return QStringLiteral("結束碼 %1").arg(m_process.exitCode());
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

// An entry of a dump folder's table of contents that holds a table's data, with the size of its file.
struct DumpData {
    QByteArray line;   // as pg_restore --list writes it
    QString table;     // "schema.table"
    qint64 size = 0;
};

std::vector<DumpData> dumpData(const db::ConnectionInfo& info, const QString& folder, const std::function<void()>& waiting)
{
    Tool list(QStringLiteral("pg_restore"), {QStringLiteral("--list"), QStringLiteral("--"), folder}, info);
    list.finish(waiting);
    std::vector<DumpData> out;
    for (const QByteArray& line : list.process().readAllStandardOutput().split('\n')) {
        // "<id>; <catalog> <oid> TABLE DATA <schema> <table> <owner>"
        if (line.startsWith(';') || !line.contains(" TABLE DATA ")) continue;
        const QList<QByteArray> words = line.split(' ');
        if (words.size() < 6) continue;
        const QString id = QString::fromUtf8(line.left(line.indexOf(';')));
        const QFileInfo gz(folder + QLatin1Char('/') + id + QStringLiteral(".dat.gz")), plain(folder + QLatin1Char('/') + id + QStringLiteral(".dat"));
        out.push_back({line, QString::fromUtf8(words[words.size() - 3] + '.' + words[words.size() - 2]),
                       std::max<qint64>(1, gz.exists() ? gz.size() : plain.size())});
    }
    return out;
}

// Every table's data in the dump folder read whole by pg_restore, its entries shared among jobs
// (each pg_restore reads the ones of its list); throws with the tool's message when one fails or
// skips one. Returns the tables read. Percent from `from` to `to`.
QSet<QString> readWholeDump(const db::ConnectionInfo& info, const DumpFolder& folder, const MaintenanceProgress& progress, int from, int to,
                            const QString& step)
{
    std::vector<DumpData> entries = dumpData(info, folder.dump(), [&] { reportProgress(progress, from, step); });
    std::sort(entries.begin(), entries.end(), [](const DumpData& a, const DumpData& b) { return a.size > b.size; });
    const int jobs = std::max(1, std::min<int>(ServerDumpJobs(), int(entries.size())));
    // The largest first, each to the job with the least so far.
    std::vector<QByteArray> lists(static_cast<size_t>(jobs));
    std::vector<qint64> load(size_t(jobs), 0);
    std::vector<int> expected(size_t(jobs), 0);
    std::map<QString, qint64> sizes;
    qint64 total = 0;
    for (const DumpData& e : entries) {
        const size_t j = size_t(std::min_element(load.begin(), load.end()) - load.begin());
        lists[j] += e.line + '\n';
        load[j] += e.size;
        ++expected[j];
        sizes[e.table] = e.size;
        total += e.size;
    }
    std::vector<std::unique_ptr<Tool>> readers;
    for (int j = 0; j < jobs; ++j) {
        const QString list = folder.file(QStringLiteral("list-%1").arg(j));
        QFile f(list);
        if (!f.open(QIODevice::WriteOnly) || f.write(lists[size_t(j)]) != lists[size_t(j)].size() || !f.flush())
            fail(QStringLiteral("無法寫入 %1: %2").arg(list, f.errorString()));
        f.close();
        readers.push_back(std::make_unique<Tool>(QStringLiteral("pg_restore"),
                                                 QStringList{QStringLiteral("--verbose"), QStringLiteral("--file=/dev/null"), QStringLiteral("--use-list"),
                                                             list, QStringLiteral("--"), folder.dump()},
                                                 info));
    }
    QSet<QString> read;
    std::vector<int> seen(size_t(jobs), 0);
    std::vector<qint64> current(size_t(jobs), 0);
    qint64 done = 0;
    Throttle throttle;
    auto take = [&](size_t j) {
        for (const QByteArray& line : readers[j]->takeLines()) {
            const QString table = quotedTable(line, "processing data for table ");
            if (table.isEmpty()) continue;
            read.insert(table);
            ++seen[j];
            done += current[j];
            current[j] = sizes.count(table) ? sizes[table] : 0;
        }
    };
    for (bool running = true; running;) {
        running = false;
        for (size_t j = 0; j < readers.size(); ++j) {
            if (readers[j]->process().state() == QProcess::NotRunning) continue;
            running = true;
            readers[j]->process().waitForFinished(readers.size() > 1 ? 20 : 100);
            take(j);
        }
        if (throttle.due()) reportProgress(progress, share(from, to, done, total), step);
    }
    for (size_t j = 0; j < readers.size(); ++j) {
        readers[j]->finish();
        take(j);
        if (seen[j] < expected[j]) fail(QStringLiteral("pg_restore 只讀到 %1 個資料表, 應有 %2 個").arg(seen[j]).arg(expected[j]));
    }
    return read;
}

// pg_dump's directory format written by several jobs into a folder of this machine, then sealed
// into the backup file with the password as one packed folder (BackupFolder.h), read back from the
// disk and opened (every file as it was packed), and the dump read whole by pg_restore, which has to
// find the data of every table.
void backupPostgres(db::Connection& c, const db::ConnectionInfo& info, TemporaryCopy& copy, const MaintenanceProgress& progress)
{
    reportProgress(progress, 2, QStringLiteral("匯出資料庫"));
    const std::vector<ServerTable> tables = serverTables(c);
    std::map<QString, qint64> sizes;
    qint64 total = 0;
    for (const ServerTable& t : tables) total += sizes[t.name] = std::max<qint64>(t.size, 1);

    DumpFolder folder;
    Throttle throttle;
    {
        Tool dump(QStringLiteral("pg_dump"),
                  connectionArgs(info) << QStringLiteral("--format=directory") << QStringLiteral("--jobs=%1").arg(ServerDumpJobs())
                                       << QStringLiteral("--verbose") << QStringLiteral("--exclude-table-data=sysuser")
                                       << QStringLiteral("--file") << folder.dump() << QStringLiteral("--dbname") << info.database,
                  info);
        // The tables begun count as done: the jobs write several at once.
        qint64 begun = 0;
        while (dump.process().state() != QProcess::NotRunning) {
            dump.process().waitForFinished(100);
            for (const QByteArray& line : dump.takeLines()) {
                const QString table = quotedTable(line, "dumping contents of table ");
                if (!table.isEmpty() && sizes.count(table)) begun += sizes[table];
            }
            if (throttle.due()) reportProgress(progress, share(2, 50, begun, total), QStringLiteral("匯出資料庫"));
        }
        dump.finish();
    }

    reportProgress(progress, 50, QStringLiteral("寫入備份檔"));
    QStringList names = QDir(folder.dump()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    // The table of contents first: what reads the folder back meets it before the data.
    if (names.removeAll(QStringLiteral("toc.dat")) != 1) fail(QStringLiteral("pg_dump 沒有寫出目錄檔 toc.dat"));
    names.prepend(QStringLiteral("toc.dat"));
    qint64 dumped = 0, packed = 0;
    for (const QString& name : names) dumped += QFileInfo(folder.dump() + QLatin1Char('/') + name).size();
    std::map<QString, QByteArray> digests;
    {
        BackupEncryptor sealer(info.password, [&](const char* bytes, size_t n) { writeFully(copy.fd(), bytes, qint64(n), copy.path()); });
        FolderPacker pack(sealer);
        for (const QString& name : names) {
            const QString path = folder.dump() + QLatin1Char('/') + name;
            digests[name] = pack.add(path, name, [&](qint64 at) {
                if (throttle.due()) reportProgress(progress, share(50, 62, packed + at, dumped), QStringLiteral("寫入備份檔"));
            });
            packed += QFileInfo(path).size();
        }
        pack.finish();
        sealer.finish();
    }

    if (copyHook()) copyHook()(copy.path());

    reportProgress(progress, 62, QStringLiteral("檢查備份檔"));
    const qint64 size = ::lseek(copy.fd(), 0, SEEK_END);
    copy.flush();
    ::posix_fadvise(copy.fd(), 0, 0, POSIX_FADV_DONTNEED);
    qint64 at = 0;
    std::map<QString, QByteArray> readBack;
    {
        BackupDecryptor opener(info.password, [&](char* into, size_t max) -> size_t {
            for (;;) {
                const ssize_t n = ::pread(copy.fd(), into, max, at);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) fail(QStringLiteral("無法讀取 %1: %2").arg(copy.path(), systemError(errno)));
                at += n;
                return size_t(n);
            }
        });
        FolderUnpacker reader(opener);
        QString name;
        qint64 bytes = 0;
        while (reader.next(name, bytes)) {
            Digest digest;
            reader.read([&](const char* piece, qint64 n) {
                digest.add(piece, n);
                if (throttle.due()) reportProgress(progress, share(62, 72, at, size), QStringLiteral("檢查備份檔"));
            });
            readBack[name] = digest.result();
        }
    }
    if (readBack != digests) fail(QStringLiteral("備份檔讀回的內容與匯出的資料不同, 備份失敗"));

    const QSet<QString> read = readWholeDump(info, folder, progress, 72, 95, QStringLiteral("檢查備份檔"));
    for (const ServerTable& t : tables)
        if (!isSessionTable(t.name) && !read.contains(t.name)) fail(QStringLiteral("備份檔缺少資料表 %1").arg(t.name.section(QLatin1Char('.'), -1)));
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

// The program's own schema made in a scratch schema of the server's database, for a plain archive's
// definitions to be compared with; dropped again whatever happens. Restores are done alone, so
// scratch schemas a stopped restore left are dropped first.
class ReferenceSchema {
public:
    explicit ReferenceSchema(const db::ConnectionInfo& info)
        : m_c(db::open(info)), m_name(QStringLiteral("%1%2").arg(QLatin1String(kReferencePrefix)).arg(randombytes_random(), 8, 16, QLatin1Char('0')))
    {
        for (const db::Row& r : m_c->query(QStringLiteral("SELECT quote_ident(nspname) FROM pg_namespace WHERE starts_with(nspname, ?)"),
                                           {QLatin1String(kReferencePrefix)}))
            m_c->execScript(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(r.text(0)));
        m_c->execScript(QStringLiteral("CREATE SCHEMA %1").arg(m_name));
        try {
            m_c->execScript(QStringLiteral("SET search_path = %1").arg(m_name));
            db::migrate(*m_c);
        } catch (...) {
            drop();
            throw;
        }
    }
    ~ReferenceSchema() { drop(); }
    ReferenceSchema(const ReferenceSchema&) = delete;
    ReferenceSchema& operator=(const ReferenceSchema&) = delete;
    const QString& name() const { return m_name; }

private:
    void drop() noexcept
    {
        try {
            m_c->execScript(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_name));
        } catch (const std::exception&) {
            // Dropped by the next restore.
        }
    }
    std::unique_ptr<db::Connection> m_c;
    QString m_name;   // lower-case letters, digits and '_': needs no quoting
};

// The definitions of a schema's views, indexes, triggers, functions, table columns, constraints and
// sequences, each named by what it is and its name, as the server prints them with
// that schema on the search path.
QString definitionsOf(const QString& schemaLiteral)
{
    return QStringLiteral(
               "SELECT 1 AS g, '查詢' AS k, c.relname::text AS nm, pg_get_viewdef(c.oid) AS d FROM pg_class c "
               "WHERE c.relnamespace = to_regnamespace(%1) AND c.relkind IN ('v', 'm') "
               "UNION ALL SELECT 2, '索引', c.relname::text, pg_get_indexdef(c.oid, 0, true) FROM pg_class c "
               "WHERE c.relnamespace = to_regnamespace(%1) AND c.relkind IN ('i', 'I') "
               "UNION ALL SELECT 3, '觸發程序', c.relname || '.' || t.tgname, pg_get_triggerdef(t.oid, true) FROM pg_trigger t "
               "JOIN pg_class c ON c.oid = t.tgrelid WHERE c.relnamespace = to_regnamespace(%1) AND NOT t.tgisinternal "
               "UNION ALL SELECT 4, '函數', p.proname || '(' || pg_get_function_identity_arguments(p.oid) || ')', "
               "concat_ws(' ', pg_get_function_result(p.oid), l.lanname, p.provolatile, p.proparallel, p.prosrc) FROM pg_proc p "
               "JOIN pg_language l ON l.oid = p.prolang WHERE p.pronamespace = to_regnamespace(%1) "
               "UNION ALL SELECT 5, '欄位', c.relname || '.' || a.attname, concat_ws(' ', format_type(a.atttypid, a.atttypmod), a.attnotnull, "
               "a.attidentity, a.attgenerated, pg_get_expr(d.adbin, d.adrelid), a.attcollation) FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
               "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
               "WHERE c.relnamespace = to_regnamespace(%1) AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped "
               "UNION ALL SELECT 6, '條件約束', c.relname || '.' || k.conname, pg_get_constraintdef(k.oid, true) FROM pg_constraint k "
               "JOIN pg_class c ON c.oid = k.conrelid WHERE c.relnamespace = to_regnamespace(%1) "
               "UNION ALL SELECT 7, '序列', c.relname::text, concat_ws(' ', format_type(s.seqtypid, NULL), s.seqstart, s.seqincrement, s.seqmax, "
               "s.seqmin, s.seqcache, s.seqcycle) FROM pg_sequence s JOIN pg_class c ON c.oid = s.seqrelid WHERE c.relnamespace = to_regnamespace(%1)")
        .arg(schemaLiteral);
}

// Restores the server's database from the sealed archive in one transaction: the schema emptied,
// then pg_restore's statements run by psql, which stops at the first error; the commit is sent only
// once pg_restore has ended well, so a failure or a cancel (psql ended first) commits nothing.
void restorePostgres(db::Connection& c, const db::ConnectionInfo& info, const QString& source, bool plain, const MaintenanceProgress& outer,
                     const DumpFolder* unpacked)
{
    // The last report is kept: while psql works through a long statement the cancel is checked with
    // it again, the bar left where it stands.
    int shownPercent = -1;
    QString shownStep;
    const MaintenanceProgress progress = [&](int percent, const QString& step) {
        shownPercent = percent;
        shownStep = step;
        reportProgress(outer, percent, step);
    };
    Throttle checks;
    auto stillWanted = [&] {
        if (shownPercent >= 0 && checks.due()) reportProgress(outer, shownPercent, shownStep);
    };
    QFile file(source);
    if (!unpacked && !file.open(QIODevice::ReadOnly)) fail(QStringLiteral("無法開啟 %1: %2").arg(source, file.errorString()));
    const qint64 size = file.size();
    auto read = [&](char* into, size_t max) -> size_t {
        const qint64 n = file.read(into, qint64(max));
        if (n < 0) fail(QStringLiteral("無法讀取 %1: %2").arg(source, file.errorString()));
        return size_t(n);
    };
    std::unique_ptr<BackupDecryptor> opener;
    if (!plain && !unpacked) opener = std::make_unique<BackupDecryptor>(info.password, read);
    auto next = [&]() -> QByteArray {
        if (unpacked) return {};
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
    // A plain archive's damage shows only where the server refuses it: its definitions are compared
    // with the program's own too (the sealed ones are authenticated whole).
    std::optional<ReferenceSchema> reference;
    if (plain) reference.emplace(info);
    // An unpacked dump folder is read by pg_restore itself, which names each table as it comes to it.
    QStringList restoreArgs{QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--file=-")};
    std::map<QString, qint64> sizes;
    qint64 total = 0, done = 0;
    if (unpacked) {
        restoreArgs << QStringLiteral("--verbose") << QStringLiteral("--") << unpacked->dump();
        for (const DumpData& d : dumpData(info, unpacked->dump(), [&] { reportProgress(progress, 35, QStringLiteral("還原資料庫")); })) total += sizes[d.table] = d.size;
    }
    // A plain archive's data entry damaged in its table of contents (its section) is passed over by
    // pg_restore without a word, and not listed either: the data of every table it makes (but the
    // signed-in workstations', which backups may leave out) must be read.
    QSet<QString> listed, processed;
    if (plain) {
        restoreArgs << QStringLiteral("--verbose");
        Tool list(QStringLiteral("pg_restore"), {QStringLiteral("--list"), QStringLiteral("--"), source}, info);
        list.finish([&] { reportProgress(progress, 2, QStringLiteral("檢查備份檔")); });
        for (const QByteArray& line : list.process().readAllStandardOutput().split('\n')) {
            // "<id>; <catalog> <oid> TABLE <schema> <table> <owner>"
            const QList<QByteArray> words = line.split(' ');
            if (line.startsWith(';') || words.size() != 7 || words[3] != "TABLE") continue;
            const QString table = QString::fromUtf8(words[4] + '.' + words[5]);
            if (!isSessionTable(table)) listed.insert(table);
        }
    }
    Tool statements(QStringLiteral("pg_restore"), restoreArgs, info);
    Tool apply(QStringLiteral("psql"),
               connectionArgs(info) << QStringLiteral("--quiet") << QStringLiteral("--no-psqlrc") << QStringLiteral("--set=ON_ERROR_STOP=1")
                                    << QStringLiteral("--set=VERBOSITY=verbose") << QStringLiteral("--output=/dev/null") << QStringLiteral("--file=-") << QStringLiteral("--dbname") << info.database,
               info);
    // psql ends only on an error: its message, or this one. The server refusing one of the backup's
    // own statements for what it holds (a data file that does not fit its table, a statement naming
    // a schema that is not there or another database, or run where it cannot be) is a refusal of the
    // backup; nothing was committed.
    auto finishApply = [&] {
        try {
            apply.finish();
        } catch (const std::runtime_error& e) {
            const QString why = QString::fromUtf8(e.what());
            static const QRegularExpression content(QStringLiteral("ERROR:\\s+((0A|22|23|25|3F|42)[0-9A-Z]{3}):"));
            const QRegularExpressionMatch m = content.match(why);
            if (m.hasMatch() && m.captured(1) != QLatin1String("42501")) refuseBackup(source, QStringLiteral("不完整或已損壞 (%1)").arg(why));
            // A plain archive's data damaged inside its compression reaches psql as text (pg_restore
            // need not find it): psql refusing a line of it as a command of its own, or the archive
            // read whole failing, is the archive's damage.
            static const QRegularExpression command(QStringLiteral("psql:<stdin>:[0-9]+: error: (backslash commands are restricted|invalid command \\\\)"));
            if (plain && command.match(why).hasMatch()) refuseBackup(source, QStringLiteral("不完整或已損壞 (%1)").arg(why));
            if (plain) {
                Tool whole(QStringLiteral("pg_restore"), {QStringLiteral("--file=/dev/null"), QStringLiteral("--"), source}, info);
                whole.finishOrRefuse(source, [&] { reportProgress(progress, 90, QStringLiteral("檢查備份檔")); });
            }
            throw;
        }
    };
    auto run = [&](const QByteArray& sql) {
        if (apply.feed(sql, stillWanted)) return;
        finishApply();
        fail(QStringLiteral("psql 提早結束"));
    };
    run(QStringLiteral("SET lock_timeout = '30s';\nBEGIN;\nDROP SCHEMA %1 CASCADE;\nCREATE SCHEMA %1;\n").arg(schema).toUtf8());
    auto pass = [&] {
        const QByteArray sql = statements.process().readAllStandardOutput();
        if (!sql.isEmpty()) run(sql);
    };
    Throttle throttle;
    // A damaged archive can keep pg_restore busy without end: the cancel stays checked meanwhile.
    auto reading = [&] {
        if (throttle.due()) reportProgress(progress, share(20, 90, file.pos(), size), QStringLiteral("還原資料庫"));
    };
    for (QByteArray piece = next(); !piece.isEmpty(); piece = next()) {
        if (!statements.feed(piece, reading)) break;
        pass();
        reading();
    }
    statements.process().closeWriteChannel();
    qint64 current = 0;
    auto takeTables = [&] {
        for (const QByteArray& line : statements.takeLines()) {
            const QString table = quotedTable(line, "processing data for table ");
            if (table.isEmpty()) continue;
            processed.insert(table);
            done += current;
            current = sizes.count(table) ? sizes[table] : 0;
        }
    };
    while (statements.process().state() != QProcess::NotRunning) {
        statements.process().waitForReadyRead(100);
        pass();
        if (plain) takeTables();
        if (!unpacked) {
            reading();
            continue;
        }
        takeTables();
        if (throttle.due()) reportProgress(progress, share(35, 90, done, total), QStringLiteral("還原資料庫"));
    }
    pass();
    // Read to its end before anything was committed: an archive cut short or damaged inside its seal.
    statements.finishOrRefuse(source);
    if (plain) {
        takeTables();
        QStringList unread;
        for (const QString& t : listed)
            if (!processed.contains(t)) unread << t.section(QLatin1Char('.'), -1);
        unread.sort();
        if (!unread.isEmpty()) refuseBackup(source, QStringLiteral("不完整或已損壞 (pg_restore 未讀到資料表 %1 的資料)").arg(unread.join(QStringLiteral(", "))));
    }
    // The restored database checked inside the transaction: what fails it is never committed.
    reportProgress(progress, 92, QStringLiteral("檢查還原後的資料庫"));
    QString columnsArray;
    const QString tablesOfColumns = programColumnsArrays(&columnsArray);
    try {
        if (restoredHook()) run(restoredHook()().toUtf8() + "\n");
        run(QStringLiteral("DO $zelvora$ DECLARE n bigint; s text; BEGIN\n"
                           "  IF to_regclass(format('%I.schema_migrations', %1)) IS NULL THEN RAISE EXCEPTION '%2沒有本系統的資料表'; END IF;\n"
                           "  EXECUTE format('SELECT count(*) FROM %I.schema_migrations', %1) INTO n;\n"
                           "  IF n = 0 THEN RAISE EXCEPTION '%2沒有本系統的資料庫更新紀錄'; END IF;\n"
                           "  EXECUTE format('SELECT string_agg(m.area || '' '' || m.number, '', '' ORDER BY m.area, m.number) FROM %I.schema_migrations m '\n"
                           "    'WHERE NOT EXISTS (SELECT 1 FROM (VALUES %3) AS k (area, number) WHERE k.area = m.area AND k.number = m.number)', %1) INTO s;\n"
                           "  IF s IS NOT NULL THEN RAISE EXCEPTION '%2%4', s; END IF;\n"
                           "  IF n = %5 THEN\n"
                           "    SELECT string_agg(t, ', ' ORDER BY o) INTO s FROM unnest(%6) WITH ORDINALITY AS x (t, o)\n"
                           "      WHERE to_regclass(format('%I.', %1) || t) IS NULL;\n"
                           "    IF s IS NOT NULL THEN RAISE EXCEPTION '%2%7', s; END IF;\n"
                           "    SELECT string_agg(q.m, ', ' ORDER BY q.o) FILTER (WHERE q.o <= 10), count(*) INTO s, n FROM (\n"
                           "      SELECT x.t || '.' || x.c AS m, row_number() OVER (ORDER BY x.o) AS o FROM unnest(%8, %9) WITH ORDINALITY AS x (t, c, o)\n"
                           "      WHERE NOT EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = to_regclass(format('%I.', %1) || x.t)\n"
                           "        AND lower(a.attname) = lower(x.c) AND a.attnum > 0 AND NOT a.attisdropped)) q;\n"
                           "    IF n > 10 THEN s := s || ' 等 ' || n || ' 個'; END IF;\n"
                           "    IF n > 0 THEN RAISE EXCEPTION '%2%10', s; END IF;\n"
                           "  END IF;\n"
                           "END $zelvora$;\n")
                .arg(schemaLiteral, QLatin1String(kRestoreCheckMark), QString(knownStepsValues()).replace(QLatin1Char('\''), QStringLiteral("''")),
                     newerStepsFinding({QStringLiteral("%")}), QString::number(knownStepCount()), programTablesArray(),
                     missingTablesFinding({QStringLiteral("%")}), tablesOfColumns, columnsArray,
                     missingColumnsFinding({QStringLiteral("%")}, 0))
                .toUtf8());
        // An archive at this program's version holds the program's own definitions; an older one
        // may hold older ones.
        if (reference) {
            const QString referenceLiteral = QLatin1Char('\'') + reference->name() + QLatin1Char('\'');
            run(QStringLiteral("DO $zelvora$ DECLARE n bigint; s text; ks text[]; ns text[]; ds text[]; BEGIN\n"
                               "  EXECUTE format('SELECT count(*) FROM %I.schema_migrations', %1) INTO n;\n"
                               "  IF n <> %2 THEN RETURN; END IF;\n"
                               "  PERFORM set_config('search_path', quote_ident(%3), true);\n"
                               "  SELECT array_agg(x.k ORDER BY x.g, x.nm), array_agg(x.nm ORDER BY x.g, x.nm), array_agg(x.d ORDER BY x.g, x.nm)\n"
                               "    INTO ks, ns, ds FROM (%4) x;\n"
                               "  PERFORM set_config('search_path', quote_ident(%1), true);\n"
                               "  SELECT string_agg(q.f, '、' ORDER BY q.o) FILTER (WHERE q.o <= 5), count(*) INTO s, n FROM (\n"
                               "    SELECT r.k || '「' || r.nm || '」' AS f, row_number() OVER (ORDER BY r.o) AS o\n"
                               "    FROM unnest(ks, ns, ds) WITH ORDINALITY AS r (k, nm, d, o) LEFT JOIN (%5) x ON x.k = r.k AND x.nm = r.nm\n"
                               "    WHERE x.d IS DISTINCT FROM r.d) q;\n"
                               "  PERFORM set_config('search_path', '', true);\n"
                               "  IF n > 5 THEN s := s || ' 等 ' || n || ' 項'; END IF;\n"
                               "  IF n > 0 THEN RAISE EXCEPTION '%6%與本系統的定義不同', s; END IF;\n"
                               "END $zelvora$;\n")
                    .arg(schemaLiteral, QString::number(knownStepCount()), referenceLiteral, definitionsOf(referenceLiteral),
                         definitionsOf(schemaLiteral), QLatin1String(kRestoreDamageMark))
                    .toUtf8());
        }
        // A plain archive's sequence set (by its own statement) below the numbers its column holds
        // would hand them out again.
        if (plain)
            run(QStringLiteral("DO $zelvora$ DECLARE r record; top numeric; nextv numeric; called boolean; BEGIN\n"
                               "  FOR r IN SELECT q.relname AS seq, t.relname AS tab, a.attname AS col, s.seqincrement AS inc FROM pg_depend dp\n"
                               "    JOIN pg_class q ON q.oid = dp.objid AND q.relkind = 'S' JOIN pg_sequence s ON s.seqrelid = q.oid\n"
                               "    JOIN pg_class t ON t.oid = dp.refobjid JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = dp.refobjsubid\n"
                               "    WHERE dp.classid = 'pg_class'::regclass AND dp.refclassid = 'pg_class'::regclass AND dp.deptype IN ('a', 'i')\n"
                               "      AND q.relnamespace = to_regnamespace(%1) LOOP\n"
                               "    EXECUTE format('SELECT max(%I) FROM %I.%I', r.col, %1, r.tab) INTO top;\n"
                               "    EXECUTE format('SELECT last_value, is_called FROM %I.%I', %1, r.seq) INTO nextv, called;\n"
                               "    IF called THEN nextv := nextv + r.inc; END IF;\n"
                               "    IF top IS NOT NULL AND ((r.inc > 0 AND top >= nextv) OR (r.inc < 0 AND top <= nextv)) THEN\n"
                               "      RAISE EXCEPTION '%2序列「%」的下一個值 % 已在資料表「%」中', r.seq, nextv, r.tab;\n"
                               "    END IF;\n"
                               "  END LOOP;\n"
                               "END $zelvora$;\n")
                    .arg(schemaLiteral, QLatin1String(kRestoreDamageMark))
                    .toUtf8());
        run("COMMIT;\n");
        finishApply();
    } catch (const std::runtime_error& e) {
        const QString text = QString::fromUtf8(e.what());
        const qsizetype damaged = text.indexOf(QLatin1String(kRestoreDamageMark));
        if (damaged >= 0)
            refuseBackup(source, QStringLiteral("不完整或已損壞 (%1)")
                                     .arg(text.mid(damaged + qsizetype(std::strlen(kRestoreDamageMark))).section(QLatin1Char('\n'), 0, 0).trimmed()));
        const qsizetype at = text.indexOf(QLatin1String(kRestoreCheckMark));
        if (at < 0) throw;
        const QString finding = text.mid(at + qsizetype(std::strlen(kRestoreCheckMark))).section(QLatin1Char('\n'), 0, 0).trimmed();
        throw RuleViolation(QStringLiteral("還原後的資料庫未通過檢查 (%1), 資料庫未變更!!").arg(finding), QStringLiteral("警告"),
                            RuleViolation::Icon::Exclamation);
    }
}

// A member that cannot be written out (a full disk): a failure of this machine, not of the backup.
struct UnpackWriteFailed {
    QString text;
};

// The whole sealed archive opened with the password before anything is restored: every piece
// authenticated and the last one marked final, so that a file cut short or altered anywhere is
// refused at once. A packed dump folder (the backups made by several jobs) is unpacked meanwhile
// into a folder of this machine, which is returned once pg_restore has read it whole; an older
// backup (pg_dump's single archive) returns none and is read again by the restore.
std::unique_ptr<DumpFolder> openSealedArchive(const db::ConnectionInfo& info, const QString& source, const MaintenanceProgress& progress)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("無法開啟 %1: %2").arg(source, file.errorString()));
    const qint64 size = file.size();
    Throttle throttle;
    auto folder = std::make_unique<DumpFolder>();
    try {
        BackupDecryptor opener(info.password, [&](char* into, size_t max) -> size_t {
            const qint64 n = file.read(into, qint64(max));
            if (n < 0) fail(QStringLiteral("無法讀取 %1: %2").arg(source, file.errorString()));
            return size_t(n);
        });
        auto tick = [&] {
            if (throttle.due()) reportProgress(progress, share(2, 20, file.pos(), size), QStringLiteral("檢查備份檔"));
        };
        QByteArray first = opener.next();
        if (!IsPackedFolder(first)) {
            for (QByteArray piece = first; !piece.isEmpty(); piece = opener.next()) tick();
            return nullptr;
        }
        const QByteArray into = QFile::encodeName(folder->dump());
        if (::mkdir(into.constData(), 0700) != 0) throw UnpackWriteFailed{QStringLiteral("無法建立 %1: %2").arg(folder->dump(), systemError(errno))};
        FolderUnpacker unpacker(opener, std::move(first));
        QString name;
        qint64 bytes = 0;
        while (unpacker.next(name, bytes)) {
            const QByteArray path = into + '/' + QFile::encodeName(name);
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0 && errno == EEXIST) throw std::runtime_error("備份檔無法解開: 檔名重複");
            if (fd < 0) throw UnpackWriteFailed{QStringLiteral("無法建立 %1: %2").arg(QFile::decodeName(path), systemError(errno))};
            try {
                unpacker.read([&](const char* piece, qint64 n) {
                    while (n > 0) {
                        const ssize_t w = ::write(fd, piece, size_t(n));
                        if (w < 0 && errno == EINTR) continue;
                        if (w <= 0) throw UnpackWriteFailed{QStringLiteral("無法寫入 %1: %2").arg(QFile::decodeName(path), systemError(w < 0 ? errno : ENOSPC))};
                        piece += w;
                        n -= w;
                    }
                    tick();
                });
            } catch (...) {
                ::close(fd);
                throw;
            }
            if (::close(fd) != 0) throw UnpackWriteFailed{QStringLiteral("無法寫入 %1: %2").arg(QFile::decodeName(path), systemError(errno))};
        }
    } catch (const WorkCancelled&) {
        throw;
    } catch (const UnpackWriteFailed& e) {
        fail(e.text);
    } catch (const std::runtime_error& e) {
        QString why = QString::fromUtf8(e.what());
        if (why.contains(QLatin1String(": "))) why = why.section(QStringLiteral(": "), 1);
        throw RuleViolation(QStringLiteral("備份檔 %1 無法解開 (%2), 無法還原!!").arg(QDir::toNativeSeparators(source), why), QStringLiteral("警告"),
                            RuleViolation::Icon::Exclamation);
    }
    // A member missing or unreadable is found before the database is touched.
    try {
        readWholeDump(info, *folder, progress, 20, 35, QStringLiteral("檢查備份檔"));
    } catch (const WorkCancelled&) {
        throw;
    } catch (const std::runtime_error& e) {
        refuseBackup(source, QStringLiteral("不完整或已損壞 (%1)").arg(QString::fromUtf8(e.what())));
    }
    return folder;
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

// Refuses an embedded backup beside which stands a log or journal the engine would take as part of
// it: what it would read is then not the file that is checked (nor the one its digest describes),
// and opening it would write the log into the backup. A file beside it that is no engine's log is
// let be, as the engine lets it be.
void refuseCompanions(const QString& source)
{
    const std::pair<const char*, std::vector<QByteArray>> companions[] = {
        {"-wal", {QByteArray::fromHex("377f0682"), QByteArray::fromHex("377f0683")}},
        {"-journal", {QByteArray::fromHex("d9d505f920a163d7")}},
    };
    for (const auto& [suffix, marks] : companions) {
        QFile f(source + QLatin1String(suffix));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray head = f.read(32);
        for (const QByteArray& mark : marks)
            if (head.size() == 32 && head.startsWith(mark) && f.size() > 32)
                refuseBackup(source, QStringLiteral("旁有資料庫記錄檔 %1 (備份後曾被開啟寫入)").arg(QDir::toNativeSeparators(f.fileName())));
    }
}

// What the embedded backup's size alone shows, before anything is asked: a size other than the
// one its digest file records, or no whole number of pages. Returns the digest file's record.
std::optional<FileDigest> refuseByItsSize(const QString& source)
{
    const qint64 size = QFileInfo(source).size();
    std::optional<FileDigest> recorded = readDigestFile(source);
    if (recorded && recorded->size != size) refuseBackup(source, QStringLiteral("與備份時記下的檢查碼不符 (檔案不完整或已被改動)"));
    // Pages are 1 KB or 4 KB.
    if (size < db::kOlderSqlitePageSize || size % db::kOlderSqlitePageSize != 0)
        refuseBackup(source, QStringLiteral("不完整 (%1 位元組, 不是整數個資料頁)").arg(size));
    return recorded;
}

// Refuses an embedded backup that is not whole, naming the check it fails: a log beside it, its
// digest file (when it has one), its size against its pages, the key, the integrity check, the
// program's tables. Reads the file without writing to it. Percent from 2 to 30.
void checkSqliteBackup(const db::ConnectionInfo& info, const QString& source, const MaintenanceProgress& progress)
{
    refuseCompanions(source);
    const std::optional<FileDigest> recorded = refuseByItsSize(source);
    const qint64 size = QFileInfo(source).size();
    if (recorded) {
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
        std::set<std::pair<QString, int>> known;
        for (const db::AreaSchema& area : db::allSchemas())
            for (const db::Migration& m : area.migrations) known.emplace(area.area, m.number);
        QStringList unknown;
        for (const db::Row& r : c->query(QStringLiteral("SELECT area, number FROM schema_migrations ORDER BY area, number")))
            if (!known.count({r.text(0), r[1].toInt()})) unknown << QStringLiteral("%1 %2").arg(r.text(0)).arg(r[1].toInt());
        if (!unknown.isEmpty()) return newerStepsFinding(unknown);
        // An earlier version's backup is brought up to the program's schema first: the steps it
        // lacks make the tables they bring.
        db::migrate(*c);
        QStringList missing;
        for (const db::Table* t : db::allTables())
            if (!c->hasTable(t->qname())) missing << t->qname();
        if (!missing.isEmpty()) return missingTablesFinding(missing);
        QStringList lacking;
        for (const db::Table* t : db::allTables()) {
            const QStringList present = c->columnsOf(t->qname());
            for (const QString& column : t->columnNames())
                if (!present.contains(column, Qt::CaseInsensitive)) lacking << t->qname() + QLatin1Char('.') + column;
        }
        if (!lacking.isEmpty()) return missingColumnsFinding(lacking, lacking.size());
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
    try {
        db::replaceDatabaseWith(c, source, info.password, [&](qint64 done, qint64 total) {
            if (throttle.due()) reportProgress(progress, share(45, 90, done, total), QStringLiteral("還原資料庫"));
        }, scratchFile);
    } catch (const db::Error& e) {
        // The copy is one transaction: the database is as it was.
        if (db::isUnreadableBackupPage(e.code())) refuseBackup(source, QStringLiteral("已損壞 (有資料頁無法讀取)"));
        throw;
    }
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
// came from, when, and the company's name. Refused when it holds no database of this program. The
// progress is asked every fifth of a second while pg_restore reads (a cancel stops it).
QString describePlainArchive(const db::ConnectionInfo& info, const QString& source, const MaintenanceProgress& progress)
{
    auto waiting = [&] { reportProgress(progress, 0, QStringLiteral("檢查備份檔")); };
    Tool list(QStringLiteral("pg_restore"), {QStringLiteral("--list"), QStringLiteral("--"), source}, info);
    list.finishOrRefuse(source, waiting);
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
    // A table of contents that reads well over data that does not (its compression or blocks damaged).
    data.finishOrRefuse(source, waiting);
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
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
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
        // Once more at the end: a killed backup's copy can still be locked at the first sweep by
        // a process the killed one was forking, which holds its descriptor until its new program starts.
        SweepStaleBackupCopies(fi.absolutePath());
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
    SweepStaleBackupCopies(fi.absolutePath());
    ReportFinished(progress);
}

BackupFile InspectBackup(const db::ConnectionInfo& info, const QString& source, const MaintenanceProgress& progress)
{
    reportProgress(progress, 0, QStringLiteral("檢查備份檔"));
    const QString path = source.trimmed();
    if (!path.isEmpty() && QFileInfo(path).isDir())
        throw RuleViolation(QStringLiteral("%1 是一個目錄, 請輸入備份檔名稱!!").arg(path), QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw RuleViolation(QStringLiteral("備份檔 %1 不存在, 請重新輸入!!").arg(path), QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("無法開啟 %1: %2").arg(path, file.errorString()));
    const QByteArray head = file.peek(64);
    // A backup of the other engine is named as such, not as a damaged one.
    const bool serverBackup = IsEncryptedBackup(head) || head.startsWith("PGDMP");
    if (info.engine == db::Engine::SQLite) {
        if (SameFile(path, info.path))
            throw RuleViolation(QStringLiteral("您輸入的備份檔即是目前的系統資料庫, 請重新輸入!!"), QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
        if (serverBackup) refuseBackup(path, QStringLiteral("是資料庫伺服器的備份檔, 不是本機資料庫的備份檔"));
        refuseByItsSize(path);
        return {BackupFile::Kind::Embedded, {}};
    }
    const std::optional<FileDigest> embeddedDigest = readDigestFile(path);
    if (head.startsWith(QByteArray("SQLite format 3\0", 16)) || (!serverBackup && embeddedDigest && embeddedDigest->size == file.size()))
        refuseBackup(path, QStringLiteral("是本機資料庫的備份檔, 不是資料庫伺服器的備份檔"));
    if (IsEncryptedBackup(head)) return {BackupFile::Kind::Sealed, {}};
    if (!head.startsWith("PGDMP"))
        throw RuleViolation(QStringLiteral("%1 不是本系統的資料庫備份檔!!").arg(path), QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
    return {BackupFile::Kind::PlainArchive, describePlainArchive(info, path, progress)};
}

void RestoreDatabase(db::Connection& c, const db::ConnectionInfo& info, const QString& source, const MaintenanceProgress& progress,
                     bool plainArchiveConfirmed)
{
    const QString path = source.trimmed();
    const BackupFile kind = InspectBackup(info, path, progress);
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
        std::unique_ptr<DumpFolder> unpacked;
        if (kind.kind == BackupFile::Kind::Sealed) unpacked = openSealedArchive(info, path, progress);
        restorePostgres(c, info, path, kind.kind == BackupFile::Kind::PlainArchive, progress, unpacked.get());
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

int ServerDumpJobs() { return std::clamp(QThread::idealThreadCount() / 2, 2, 8); }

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
    // Dump folders of server backups and restores killed half-way: those whose lock nobody holds.
    static const QRegularExpression dumps(QStringLiteral("^\\.zelvora-dump-[A-Za-z0-9]{6}$"));
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (!dumps.match(name).hasMatch()) continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
        const int fd = ::open((path + '/' + kDumpFolderLock).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        const bool free = fd < 0 || lockFirstByte(fd);
        if (fd >= 0) ::close(fd);
        if (free) QDir(dir.filePath(name)).removeRecursively();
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
