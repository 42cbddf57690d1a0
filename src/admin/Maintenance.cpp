/*
 * Backs up and compacts the database on SQLite or PostgreSQL, and reads and stores two time stamps
 * for that work. A backup checks the target path, fills a temporary file beside it, verifies that
 * copy against the live database and only then renames it over the target, so a failure before the
 * rename leaves an earlier backup as it was. Copying and verifying differ by engine; the target
 * check, rename and cleanup are shared. Compaction first refuses while other sessions are
 * registered. Refusals the user can correct are thrown as RuleViolation, technical failures as
 * std::runtime_error.
 */
#include "admin/Maintenance.h"
#include "admin/SystemSettings.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both names must stay in systemStampColumns(): ReadSystemStamp and WriteSystemStamp throw
// std::invalid_argument for a column not listed there.
const QString kBackupColumn = QStringLiteral("備份時間");
const QString kCompactionColumn = QStringLiteral("重整時間");

// One hook for the whole process, empty until SetBackupCopyHook assigns through the returned
// reference.
std::function<void(const QString&)>& copyHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

void reportProgress(const MaintenanceProgress& progress, int percent, const QString& step)
{
    // The callback is optional, and calling an empty std::function would throw
    // std::bad_function_call.
    if (progress) progress(percent, step);
}

[[noreturn]] void fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

// Flushes a file (or folder) to the disk.
void syncPath(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) fail(QStringLiteral("無法開啟 %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    const int rc = ::fsync(fd);
    // Kept before close(), which may overwrite errno.
    const int err = errno;
    ::close(fd);
    // A failed fsync of a folder is ignored, since some file systems do not support it there; for
    // a file it means the data may not be on the disk.
    if (rc != 0 && !QFileInfo(path).isDir())
        fail(QStringLiteral("無法寫入 %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(err))));
}

// Moves the verified copy over the target in one step, then makes the rename durable.
void replaceTarget(const QString& temporary, const QString& target)
{
    // The data must reach the disk before the rename, or a power cut could leave the target name
    // on an incomplete file.
    syncPath(temporary);
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0)
        fail(QStringLiteral("無法寫入 %1: %2").arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    syncPath(QFileInfo(target).absolutePath());
}

// Every user table of an SQLite database, by name.
QStringList sqliteTables(db::Connection& c, const QString& schema = QStringLiteral("main"))
{
    QStringList names;
    for (const db::Row& r : c.query(QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name").arg(schema)))
        names << r.text(0);
    return names;
}

// Table names cannot be bound as parameters, so they go into the SQL text as quoted identifiers:
// a"b becomes "a""b".
QString quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

std::map<QString, qlonglong> sqliteCounts(db::Connection& c, const QStringList& tables)
{
    std::map<QString, qlonglong> counts;
    for (const QString& t : tables) counts[t] = c.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(t))).toLongLong();
    return counts;
}

void backupSqlite(db::Connection& c, const db::ConnectionInfo& info, const QString& temporary, const MaintenanceProgress& progress)
{
    reportProgress(progress, 5, QStringLiteral("複製資料庫"));
    std::map<QString, qlonglong> live;
    // The counts the copy is checked against are of the state it copied.
    db::copyDatabase(c, temporary, info.password, [&] {
        reportProgress(progress, 50, QStringLiteral("計算資料筆數"));
        live = sqliteCounts(c, sqliteTables(c));
    });

    // The hook runs between copying and checking, so the checks below see whatever it did to the
    // file.
    if (copyHook()) copyHook()(temporary);

    reportProgress(progress, 65, QStringLiteral("檢查備份檔"));
    db::ConnectionInfo copyInfo;
    copyInfo.engine = db::Engine::SQLite;
    copyInfo.path = temporary;
    copyInfo.password = info.password;
    {
        // Opened in a scope of its own, so the connection is closed before the side files are
        // removed below.
        std::unique_ptr<db::Connection> copy = db::open(copyInfo);
        const db::Rows check = copy->query(QStringLiteral("PRAGMA integrity_check"));
        // A sound database answers with the single row "ok"; otherwise the rows describe the
        // problems, and the first one goes into the message.
        if (check.size() != 1 || check[0].text(0) != QLatin1String("ok"))
            fail(QStringLiteral("備份檔檢查失敗: %1").arg(check.empty() ? QString() : check[0].text(0)));
        const QStringList tables = sqliteTables(*copy);
        QStringList liveTables;
        for (const auto& [t, n] : live) liveTables << t;
        // A missing or extra table fails here, before the loop below uses live[t], where
        // operator[] would add a zero count for an unknown name.
        if (tables != liveTables) fail(QStringLiteral("備份檔的資料表與資料庫不同"));
        for (const auto& [t, n] : sqliteCounts(*copy, tables))
            if (n != live[t]) fail(QStringLiteral("備份檔資料表 %1 的筆數 %2 與資料庫的 %3 不同").arg(t).arg(n).arg(live[t]));
        // Leaving WAL mode writes the logged pages into the main file, so the one file that is
        // renamed is complete by itself.
        copy->execScript(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    for (const char* suffix : {"-wal", "-shm"}) QFile::remove(temporary + QLatin1String(suffix));
}

// Runs a PostgreSQL client tool; throws with its error output when it fails.
QByteArray runTool(const QString& program, const QStringList& args, const db::ConnectionInfo& info, const QString& outputFile = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password travels in the environment because command-line arguments show in the system's
    // process list. An empty setting leaves an inherited variable as it is.
    if (!info.password.isEmpty()) env.insert(QStringLiteral("PGPASSWORD"), info.password);
    if (!info.sslMode.isEmpty()) env.insert(QStringLiteral("PGSSLMODE"), info.sslMode);
    if (!info.sslRootCert.isEmpty()) env.insert(QStringLiteral("PGSSLROOTCERT"), info.sslRootCert);
    env.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    if (!outputFile.isEmpty()) p.setStandardOutputFile(outputFile, QIODevice::Truncate);
    p.start(program, args);
    // Only the start has a time limit, 30 seconds; a dump then runs as long as it needs.
    if (!p.waitForStarted(30000)) fail(QStringLiteral("無法執行 %1: %2").arg(program, p.errorString()));
    // Closes the tool's standard input, so a read there meets end of file instead of waiting.
    p.closeWriteChannel();
    QByteArray out;
    // waitForFinished returns false both after 200 ms without an end and for a process that has
    // already ended; state() tells the two apart. With an output file the data goes straight there
    // and the returned array stays empty.
    while (!p.waitForFinished(200)) {
        if (p.state() == QProcess::NotRunning) break;
        if (outputFile.isEmpty()) out += p.readAllStandardOutput();
    }
    if (outputFile.isEmpty()) out += p.readAllStandardOutput();
    const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail(QStringLiteral("%1 失敗: %2").arg(program, err.isEmpty() ? p.errorString() : err));
    return out;
}

QStringList connectionArgs(const db::ConnectionInfo& info)
{
    // --no-password makes the tool fail instead of prompting where nobody can answer. An empty
    // host or user is left out, so the tool falls back to its own default.
    QStringList args{QStringLiteral("--no-password")};
    if (!info.host.isEmpty()) args << QStringLiteral("--host") << info.host;
    args << QStringLiteral("--port") << QString::number(info.port);
    if (!info.user.isEmpty()) args << QStringLiteral("--username") << info.user;
    return args;
}

void backupPostgres(db::Connection& c, const db::ConnectionInfo& info, const QString& temporary, const MaintenanceProgress& progress)
{
    reportProgress(progress, 5, QStringLiteral("匯出資料庫"));
    // Listed before the dump starts, so a table created while pg_dump runs is not demanded of the
    // archive.
    const db::Rows tables = c.query(QStringLiteral(
        "SELECT table_schema, table_name FROM information_schema.tables WHERE table_type = 'BASE TABLE'"
        " AND table_schema NOT IN ('pg_catalog', 'information_schema') ORDER BY 1, 2"));
    runTool(QStringLiteral("pg_dump"),
            connectionArgs(info) << QStringLiteral("--format=custom") << QStringLiteral("--dbname") << info.database, info, temporary);
    if (::chmod(QFile::encodeName(temporary).constData(), 0600) != 0)
        fail(QStringLiteral("無法設定 %1 的權限").arg(temporary));

    if (copyHook()) copyHook()(temporary);

    reportProgress(progress, 60, QStringLiteral("檢查備份檔"));
    const QString list = QString::fromUtf8(runTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), temporary}, info));
    for (const db::Row& t : tables) {
        // The spaces around the names keep one table from passing for another whose name merely
        // begins the same: " TABLE DATA public abc " does not match an entry for abcd.
        const QString entry = QStringLiteral(" TABLE DATA %1 %2 ").arg(t.text(0), t.text(1));
        if (!list.contains(entry)) fail(QStringLiteral("備份檔缺少資料表 %1").arg(t.text(1)));
    }
    // Reading the archive whole checks every table's data, not only its table of contents.
    reportProgress(progress, 75, QStringLiteral("檢查備份資料"));
    runTool(QStringLiteral("pg_restore"), {QStringLiteral("--file=/dev/null"), temporary}, info);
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
    // A blank stamp is skipped rather than written, so the caller can save one time and leave the
    // other as stored.
    if (!times.backup.trimmed().isEmpty()) WriteSystemStamp(c, kBackupColumn, times.backup.trimmed());
    if (!times.compaction.trimmed().isEmpty()) WriteSystemStamp(c, kCompactionColumn, times.compaction.trimmed());
    tx.commit();
}

// Uses at most the first four characters of the trimmed company name: folder /b, company ABCDEF
// and day text D give /b/ABCD-D.db on SQLite and /b/ABCD-D.dump on PostgreSQL.
QString DefaultBackupPath(const QString& folder, const QString& companyName, const QString& rocToday, db::Engine engine)
{
    const QString name = companyName.trimmed().left(4) + QLatin1Char('-') + rocToday
                       + (engine == db::Engine::SQLite ? QStringLiteral(".db") : QStringLiteral(".dump"));
    return QDir(folder).filePath(name);
}

bool SameFile(const QString& a, const QString& b)
{
    // Resolves links, so two spellings of one file compare equal. A file that does not exist yet
    // has no canonical path, so its folder is resolved and the name appended: with /a linked to
    // /srv, /a/new.db becomes /srv/new.db.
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
        // The empty suffix is the database file itself. Its side files are refused too, because
        // renaming a backup over /d/a.db-wal would destroy pages the live database still needs.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            if (SameFile(path, info.path + QLatin1String(suffix)))
                throw RuleViolation(QStringLiteral("您輸入的資料備份目錄名稱與為目前系統資料庫目錄一樣, 請重新輸入!!"),
                                    QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
    }
    const QFileInfo fi(path);
    // A relative name would land wherever the program happened to start.
    if (fi.isRelative()) throw RuleViolation(QStringLiteral("資料備份目錄名稱請輸入完整路徑!!"), QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
    // An existing regular file passes all these checks; the backup then replaces it.
    if (fi.isDir()) throw RuleViolation(QStringLiteral("%1 是一個目錄, 請輸入檔案名稱!!").arg(path), QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
    if (!QFileInfo(fi.absolutePath()).isDir())
        throw RuleViolation(QStringLiteral("目錄 %1 不存在, 請重新輸入!!").arg(fi.absolutePath()), QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
}

void BackupDatabase(db::Connection& c, const db::ConnectionInfo& info, const QString& target, const MaintenanceProgress& progress)
{
    CheckBackupTarget(info, target);
    const QFileInfo fi(target.trimmed());
    if (c.inTransaction()) fail(QStringLiteral("交易進行中, 無法備份"));

    // Beside the target, so the rename stays on one file system; 0600 from the start.
    QTemporaryFile temporary(QDir(fi.absolutePath()).filePath(QLatin1Char('.') + fi.fileName() + QStringLiteral(".XXXXXX")));
    if (!temporary.open()) fail(QStringLiteral("無法建立 %1: %2").arg(temporary.fileTemplate(), temporary.errorString()));
    // From here only the name is used, since the engine's own copy step writes through the path.
    // The object must outlive that work, because its destructor removes the file if anything
    // throws.
    temporary.close();
    const QString temporaryPath = temporary.fileName();
    try {
        if (info.engine == db::Engine::SQLite)
            backupSqlite(c, info, temporaryPath, progress);
        else
            backupPostgres(c, info, temporaryPath, progress);
        reportProgress(progress, 95, QStringLiteral("寫入備份檔"));
        replaceTarget(temporaryPath, fi.absoluteFilePath());
        // After the rename the temporary name is gone, so the destructor has nothing left to
        // remove.
        temporary.setAutoRemove(false);
    } catch (...) {
        // The destructor removes only the temporary file itself; side files SQLite may have put
        // next to it are removed by hand.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) QFile::remove(temporaryPath + QLatin1String(suffix));
        throw;
    }
    reportProgress(progress, 100, QStringLiteral("完成"));
}

QStringList OtherWorkstations(db::Connection& c)
{
    QStringList users;
    // USER is a reserved word in PostgreSQL, hence the quotes. The row of this program's own
    // session is left out by its ID.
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
    // Neither engine can run VACUUM inside a transaction.
    if (c.inTransaction()) fail(QStringLiteral("交易進行中, 無法重整"));
    reportProgress(progress, 10, QStringLiteral("資料重整"));
    if (c.engine() == db::Engine::SQLite) {
        c.execScript(QStringLiteral("VACUUM"));
        reportProgress(progress, 80, QStringLiteral("寫回資料庫"));
        // In WAL mode the rebuilt pages go to the log first; the checkpoint moves them into the
        // database file and cuts the log to zero length.
        c.execScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } else {
        // FULL rewrites each table under an exclusive lock to give the space back; ANALYZE
        // refreshes the planner's statistics.
        c.execScript(QStringLiteral("VACUUM (FULL, ANALYZE)"));
    }
    reportProgress(progress, 100, QStringLiteral("完成"));
}

// Passing an empty function takes the hook out again.
void SetBackupCopyHook(std::function<void(const QString&)> hook) { copyHook() = std::move(hook); }
