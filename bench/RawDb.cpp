/*
 * Runs SQL statements straight through libpq or the SQLite C library, whichever engine the
 * connection names, and makes backups and compacted databases the same way. The single-statement
 * calls all end in run(), which binds the values, counts the traffic and turns the result into
 * cells; batch() has a path of its own for PostgreSQL, sending everything in one round trip. Both
 * keep prepared statements by their text. A backup is built under a temporary name, read back and
 * compared, and only then renamed to its target. The object holds one connection, so calls on it
 * must not overlap.
 */
#include "RawDb.h"
#include "db/SessionSettings.h"
#include "db/SqliteFile.h"
#include "maintenance/Maintenance.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <libpq-fe.h>
#include <sodium.h>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

namespace {

// '?' -> $n; the hand-written statements have no '?' inside literals.
QByteArray pgText(const QString& sql)
{
    QString out;
    int n = 0;
    for (QChar ch : sql) {
        // Numbers run from 1 in the order the marks appear: "A=? AND B=?" becomes "A=$1 AND B=$2",
        // so the parameter list keeps its order.
        if (ch == QLatin1Char('?')) out += QStringLiteral("$%1").arg(++n);
        else out += ch;
    }
    return out.toUtf8();
}

QByteArray textOf(const QVariant& v)
{
    // Seventeen significant digits are enough for any double to be read back as the same value. A
    // null value becomes empty text here, so callers test isNull() themselves and send a real
    // NULL.
    if (v.typeId() == QMetaType::Double) return QByteArray::number(v.toDouble(), 'g', 17);
    return v.toString().toUtf8();
}

// Marked noreturn so that the checks calling it can go on without an else; the exception carries
// the whole message.
[[noreturn]] void maintenanceFailed(const std::string& what) { throw std::runtime_error(what); }

// Flushes a file or folder to the disk (a folder that cannot be flushed is let be).
void syncToDisk(const QByteArray& path, bool folder)
{
    // Reading rights are enough for fsync, and a folder cannot be opened for writing. Syncing the
    // folder is what makes a rename inside it last through a power cut.
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0) maintenanceFailed("cannot open " + path.toStdString() + ": " + std::strerror(errno));
    const int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0 && !folder) maintenanceFailed("cannot write " + path.toStdString());
}

void liteChecked(sqlite3* db, int rc, const char* what)
{
    // Three codes count as success because the same check serves exec and prepare (OK) and single
    // steps (ROW or DONE).
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) maintenanceFailed(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Takes several statements separated by semicolons and stops at the first that fails; the script
// itself becomes the head of the error message.
void liteScript(sqlite3* db, const char* sql) { liteChecked(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr), sql); }

// Runs a PostgreSQL client tool with `args` (the program's name first), the connection's password
// in its environment; its output goes to `outputFile` or, when that is empty, into `output` (not null then).
// Throws with the tool's error output when it fails.
void runClientTool(const std::vector<std::string>& args, const db::ConnectionInfo& info, const std::string& outputFile, std::string* output)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    if (!info.password.isEmpty()) env.insert(QStringLiteral("PGPASSWORD"), info.password);
    env.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    if (!outputFile.empty()) p.setStandardOutputFile(QString::fromStdString(outputFile), QIODevice::Truncate);
    QStringList arguments;
    for (size_t i = 1; i < args.size(); ++i) arguments << QString::fromStdString(args[i]);
    p.start(QString::fromStdString(args[0]), arguments);
    if (!p.waitForStarted(-1)) maintenanceFailed("cannot run " + args[0] + ": " + p.errorString().toStdString());
    p.waitForFinished(-1);
    if (outputFile.empty()) *output = p.readAllStandardOutput().toStdString();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        maintenanceFailed(args[0] + " failed: " + p.readAllStandardError().toStdString());
}

} // namespace

// Opens the connection at once and throws when that fails, so a constructed object has exactly one
// of the two handles set.
RawDb::RawDb(const db::ConnectionInfo& info) : m_info(info), m_engine(info.engine)
{
    if (m_engine == db::Engine::Postgres) {
        // These byte arrays own the text that the pointers below refer to, so they have to live
        // until the connect call returns.
        const QByteArray host = info.host.toUtf8(), port = QByteArray::number(info.port), user = info.user.toUtf8(),
                         name = info.database.toUtf8(), password = info.password.toUtf8();
        // The program's session settings: both sides planned alike.
        const char* keys[] = {"host", "port", "dbname", "user", "password", "client_encoding", "options", nullptr};
        // Matched to the keys by position, both lists ending in a null pointer. The 0 in the call
        // below has the database name taken as a plain name and not parsed as a connection string.
        const char* vals[] = {host.constData(), port.constData(), name.constData(), user.constData(), password.constData(), "UTF8",
                              db::kPostgresSessionOptions, nullptr};
        m_pg = PQconnectdbParams(keys, vals, 0);
        if (PQstatus(m_pg) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(m_pg));
    } else {
        openLite();
    }
}

void RawDb::openLite()
{
    // As the program's connections: no count of the engine's memory, which locks the whole process
    // on every allocation (refused once the engine has started, by either side).
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // Without the CREATE flag a wrong path is an error and not a new empty database. NOMUTEX
    // leaves out the connection's own lock, so only one thread at a time may use it.
    if (sqlite3_open_v2(m_info.path.toUtf8().constData(), &m_lite, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr))
        throw std::runtime_error("cannot open the database file");
    // Another connection's lock is waited for up to 10 s before a statement fails as busy.
    sqlite3_busy_timeout(m_lite, 10000);
    if (db::keySqliteFile(m_lite, m_info.path.toUtf8(), m_info.password.toUtf8()) != SQLITE_OK)
        throw std::runtime_error("cannot read the database file with its key");
    // The program's own page cache, so that both sides read from memory alike.
    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // A negative size is in KiB: 65536 KiB are 64 MiB, whatever the page size.
    exec(QStringLiteral("PRAGMA cache_size=-65536"));
    // In WAL mode NORMAL syncs at checkpoints and not at each commit.
    exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
}

// Lets go of the embedded file so that it can be replaced; a PostgreSQL connection is left open.
// After it no statement may run until reopen().
void RawDb::close()
{
    if (!m_lite) return;
    // The statements go first: sqlite3_close_v2 keeps the connection alive behind the scenes while
    // one of them is left.
    for (auto& [sql, st] : m_prepared) sqlite3_finalize(st);
    m_prepared.clear();
    sqlite3_close_v2(m_lite);
    m_lite = nullptr;
}

void RawDb::reopen()
{
    // Acts only after close() on an embedded database. With a connection of either kind still open
    // it does nothing, so calling it twice is harmless.
    if (!m_lite && !m_pg) openLite();
}

RawDb::~RawDb()
{
    // After close() the map is empty and the handle null, so nothing is released twice. With
    // PostgreSQL the map stays empty, its statements being names on the server.
    for (auto& [sql, st] : m_prepared) sqlite3_finalize(st);
    if (m_lite) sqlite3_close_v2(m_lite);
    if (m_pg) PQfinish(m_pg);
}

// Returns the number of rows. run() still turns each value into a cell and drops it, so the cost
// of reading the values is included.
int RawDb::fetch(const QString& sql, const db::Params& params) { return run(sql, params, true); }

// The server's process id for this connection, or 0 for the embedded engine, which has no server.
int RawDb::serverProcess() const { return m_pg ? PQbackendPID(m_pg) : 0; }
RawDb::Cells RawDb::rows(const QString& sql, const db::Params& params)
{
    Cells out;
    run(sql, params, true, &out);
    return out;
}
// The row count is not asked for, and rows a statement returns are dropped.
void RawDb::exec(const QString& sql, const db::Params& params) { run(sql, params, false); }

// For use while another error is being handled: a ROLLBACK that fails, for instance because no
// transaction is open, must not replace the first error.
void RawDb::rollbackQuietly()
{
    try {
        exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
    }
}

// Gives the rows of each statement at the statement's own index, with an empty entry for one that
// returns none. A failure anywhere throws, and no rows are handed back.
std::vector<RawDb::Cells> RawDb::batch(const std::vector<Statement>& statements)
{
    std::vector<Cells> out(statements.size());
    // The embedded engine has no round trip to save, so the statements run one by one, and run()
    // does the counting and logging.
    if (!m_pg) {
        for (size_t i = 0; i < statements.size(); ++i) run(statements[i].sql, statements[i].params, true, &out[i]);
        return out;
    }
    if (m_log)
        for (const Statement& s : statements) m_log(s.sql);
    // Done before the pipeline opens, because PQexec is not allowed inside one. The limit is
    // tested once per batch, so a batch may take the map beyond 512 and the next one clears it.
    if (m_pgPrepared.size() > 512) {   // documents of every shape: all let go
        PQclear(PQexec(m_pg, "DEALLOCATE ALL"));
        m_pgPrepared.clear();
    }
    if (PQenterPipelineMode(m_pg) != 1) throw std::runtime_error(PQerrorMessage(m_pg));
    // The whole batch counts as one round trip however many statements it holds, unlike run(),
    // which counts one for each.
    m_traffic.statements += statements.size();
    ++m_traffic.roundTrips;
    // Each statement prepared the first time it is sent (in the same round trip), as the program's
    // own statements are; `of` tells whose result each one the server sends back is.
    std::vector<std::vector<QByteArray>> texts(statements.size());
    // An index stands here once for each message sent, so twice where a statement is also
    // prepared. The new statements A, B, A give 0, 0, 1, 1, 2: the third finds A's name already
    // there.
    std::vector<size_t> of;
    std::vector<QByteArray> fresh;
    for (size_t i = 0; i < statements.size(); ++i) {
        std::vector<const char*> values;
        for (const QVariant& v : statements[i].params) texts[i].push_back(textOf(v));
        // Pointers into texts[i], taken only once that list is complete, as growing it could move
        // the arrays. A null pointer is sent as NULL, which keeps it apart from empty text.
        for (size_t k = 0; k < texts[i].size(); ++k) values.push_back(statements[i].params[k].isNull() ? nullptr : texts[i][k].constData());
        const QByteArray sql = pgText(statements[i].sql);
        // A text not met before gets an empty name here, and that emptiness marks it as still to
        // be prepared.
        QByteArray& name = m_pgPrepared[sql];
        if (name.isEmpty()) {
            // The counter is not reset when the map is cleared, so a statement prepared again gets
            // a new name and cannot clash with one the server still holds.
            name = "raw" + QByteArray::number(++m_pgNames);
            fresh.push_back(sql);
            if (PQsendPrepare(m_pg, name.constData(), sql.constData(), int(values.size()), nullptr) != 1)
                throw std::runtime_error(PQerrorMessage(m_pg));
            of.push_back(i);
        }
        if (PQsendQueryPrepared(m_pg, name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0) != 1)
            throw std::runtime_error(PQerrorMessage(m_pg));
        of.push_back(i);
    }
    // Marks the end of the batch and sends what is still buffered. After an error the server skips
    // everything up to this point, and outside an explicit transaction the statements before it
    // are undone too.
    PQpipelineSync(m_pg);
    std::string error;
    for (const size_t i : of) {
        // PQgetResult returns null at the end of each message's results, so this loop takes
        // exactly one entry of `of`.
        while (PGresult* r = PQgetResult(m_pg)) {
            const ExecStatusType s = PQresultStatus(r);
            if (s == PGRES_TUPLES_OK)
                for (int t = 0; t < PQntuples(r); ++t) {
                    std::vector<QVariant> row;
                    for (int f = 0; f < PQnfields(r); ++f)
                        row.push_back(PQgetisnull(r, t, f) ? QVariant() : QVariant(QString::fromUtf8(PQgetvalue(r, t, f), PQgetlength(r, t, f))));
                    // Values arrive as text, so cells are strings here whatever the column's type,
                    // while the embedded engine gives numbers as numbers.
                    out[i].push_back(std::move(row));
                }
            else if (s != PGRES_COMMAND_OK && error.empty())
                error = PQresultErrorMessage(r) + statements[i].sql.toStdString();
            // Only the first error is kept: the statements after it merely report that the
            // pipeline was aborted. Reading goes on all the same, since the pipeline can be left
            // only when its results are used up.
            PQclear(r);
        }
    }
    // The sync's own result, then out of the pipeline.
    while (PGresult* r = PQgetResult(m_pg)) {
        const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (sync) break;
    }
    PQexitPipelineMode(m_pg);
    if (!error.empty()) {
        // A failed batch may have left its new statements unprepared: prepared afresh next time.
        for (const QByteArray& sql : fresh) m_pgPrepared.erase(sql);
        throw std::runtime_error(error);
    }
    return out;
}

// Runs one statement on either engine. Rows are appended to `cells` when it is given; the count
// comes back only when `rows` is set, otherwise 0.
int RawDb::run(const QString& sql, const db::Params& params, bool rows, Cells* cells)
{
    std::vector<QByteArray> texts;
    // Holds the bytes for the whole call, because the pointers given to libpq refer into it.
    texts.reserve(params.size());
    for (const QVariant& v : params) texts.push_back(textOf(v));
    int count = 0;
    ++m_traffic.statements;
    ++m_traffic.roundTrips;
    if (m_log) m_log(sql);
    if (m_pg) {
        std::vector<const char*> values;
        for (size_t i = 0; i < texts.size(); ++i) values.push_back(params[i].isNull() ? nullptr : texts[i].constData());
        // No parameter types are given, so the server infers them from the statement, and the last
        // 0 asks for results as text.
        PGresult* r = PQexecParams(m_pg, pgText(sql).constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
            // Copied before PQclear, which frees the message along with the result.
            const std::string e = PQresultErrorMessage(r);
            PQclear(r);
            throw std::runtime_error(e + sql.toStdString());
        }
        if (rows) {
            count = PQntuples(r);
            const int width = PQnfields(r);
            if (cells) cells->reserve(cells->size() + size_t(count));
            for (int t = 0; t < count; ++t) {
                if (cells) cells->emplace_back().reserve(size_t(width));
                for (int f = 0; f < width; ++f) {
                    QVariant cell = PQgetisnull(r, t, f) ? QVariant() : QVariant(QString::fromUtf8(PQgetvalue(r, t, f), PQgetlength(r, t, f)));
                    if (cells) cells->back().push_back(std::move(cell));
                }
            }
        }
        PQclear(r);
        return count;
    }
    const QByteArray text = sql.toUtf8();
    // A reference to the map's own slot, so the prepare below stores the statement straight into
    // the cache. A null slot means a text not met before.
    sqlite3_stmt*& st = m_prepared[text];
    if (!st) {
        // The slot just made is already counted: with 512 statements kept, the 513th text makes
        // the size 513 and the others are finalised. The loop passes over null slots, so the one
        // `st` refers to survives.
        if (m_prepared.size() > 512) {   // documents of every shape: all let go
            for (auto it = m_prepared.begin(); it != m_prepared.end();)
                if (it->second) {
                    sqlite3_finalize(it->second);
                    it = m_prepared.erase(it);
                } else {
                    ++it;
                }
        }
        if (sqlite3_prepare_v2(m_lite, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
            // Takes the empty slot out again, so the cache holds only statements that were
            // prepared.
            m_prepared.erase(text);
            throw std::runtime_error(std::string(sqlite3_errmsg(m_lite)) + " " + sql.toStdString());
        }
    }
    for (size_t i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        // SQLite numbers parameters from 1. Numbers are bound as numbers, because a value bound as
        // text can compare differently with a column that has no numeric affinity.
        const int at = int(i) + 1;
        if (v.isNull()) sqlite3_bind_null(st, at);
        else if (v.typeId() == QMetaType::Double) sqlite3_bind_double(st, at, v.toDouble());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) sqlite3_bind_int64(st, at, v.toLongLong());
        else sqlite3_bind_text(st, at, texts[i].constData(), int(texts[i].size()), SQLITE_TRANSIENT);
    }
    int rc;
    const int width = sqlite3_column_count(st);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++count;
        if (cells) cells->emplace_back().reserve(size_t(width));
        for (int f = 0; f < width; ++f) {
            QVariant cell;
            // The type is asked for each value and not once per column, since SQLite lets rows of
            // one column differ. A null leaves the cell an invalid QVariant.
            switch (sqlite3_column_type(st, f)) {
            case SQLITE_INTEGER: cell = qlonglong(sqlite3_column_int64(st, f)); break;
            case SQLITE_FLOAT: cell = sqlite3_column_double(st, f); break;
            case SQLITE_NULL: break;
            default:
                cell = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, f)), sqlite3_column_bytes(st, f));
            }
            if (cells) cells->back().push_back(std::move(cell));
        }
    }
    // The message is taken before the reset, as later calls on the connection may replace it.
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(m_lite);
    // A kept statement has to be reset: left in mid-result it would hold its read open and so keep
    // the log from being emptied.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) throw std::runtime_error(error + " " + sql.toStdString());
    return rows ? count : 0;
}

// Writes a complete backup to `target` or throws. The work goes into a hidden temporary file in
// the target's own folder, because a rename replaces a file in one step only within one file
// system. An older backup stays in place until the new one has been checked.
void RawDb::backup(const QString& target)
{
    const QFileInfo fi(target);
    const QByteArray folder = QFile::encodeName(fi.absolutePath()), into = QFile::encodeName(fi.absoluteFilePath());
    QByteArray temporary = folder + "/." + QFile::encodeName(fi.fileName()) + ".raw-XXXXXX";
    // mkstemp writes the name it chose over the X's, so `temporary` holds the real name from here
    // on.
    const int fd = ::mkstemp(temporary.data());   // owner-only
    if (fd < 0) maintenanceFailed("cannot create " + temporary.toStdString());
    QByteArray digestTemporary;
    try {
        if (m_pg) backupPostgres(fd);
        else backupSqlite(temporary, fd);
        // On the disk before the rename, so that after a power cut the target's name does not lead
        // to missing contents.
        if (::fdatasync(fd) != 0) maintenanceFailed("cannot write " + temporary.toStdString());
        if (!m_pg) {
            // Beside an embedded backup its digest file: the size and BLAKE2b digest of the file as
            // left, read whole once more; the older digest removed before the renames.
            crypto_generichash_state left;
            crypto_generichash_init(&left, nullptr, 0, 32);
            std::vector<char> buffer(size_t(4) << 20);
            long long size = 0;
            // `size` is both the offset of the next read and the total: a file of 10 MiB is read
            // at 0, 4 and 8 MiB, in pieces of 4, 4 and 2 MiB, and the read at 10 MiB returns 0 and
            // ends the loop.
            for (ssize_t n; (n = ::pread(fd, buffer.data(), buffer.size(), size)) != 0; size += n) {
                if (n < 0) maintenanceFailed("cannot read " + temporary.toStdString());
                crypto_generichash_update(&left, reinterpret_cast<unsigned char*>(buffer.data()), size_t(n));
            }
            unsigned char digest[32];
            crypto_generichash_final(&left, digest, sizeof digest);
            const QByteArray text = "zelvora-backup-digest 1\nsize " + QByteArray::number(size) + "\nblake2b-256 " +
                                    QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex() + "\n";
            digestTemporary = folder + "/." + QFile::encodeName(fi.fileName()) + ".digest.raw-XXXXXX";
            const int digestFd = ::mkstemp(digestTemporary.data());
            if (digestFd < 0) maintenanceFailed("cannot create " + digestTemporary.toStdString());
            // A write of fewer bytes than the text has counts as a failure too.
            const bool written = ::write(digestFd, text.constData(), size_t(text.size())) == text.size() && ::fdatasync(digestFd) == 0;
            ::close(digestFd);
            if (!written) maintenanceFailed("cannot write " + digestTemporary.toStdString());
            // A missing older digest is fine. With it gone first, an interruption between the
            // renames leaves a backup without a digest, not one beside a digest of other contents.
            if (::unlink((into + ".digest").constData()) != 0 && errno != ENOENT) maintenanceFailed("cannot remove the older digest");
        }
        if (std::rename(temporary.constData(), into.constData()) != 0) maintenanceFailed("cannot write " + into.toStdString());
        if (!digestTemporary.isEmpty() && std::rename(digestTemporary.constData(), (into + ".digest").constData()) != 0)
            maintenanceFailed("cannot write " + into.toStdString() + ".digest");
        syncToDisk(folder, true);
        ::close(fd);
    } catch (...) {
        ::close(fd);
        // The empty suffix is the temporary file itself, the others what SQLite may have left
        // beside it. Once the backup has been renamed these names are gone and the calls do
        // nothing, so the new backup stays.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((temporary + suffix).constData());
        if (!digestTemporary.isEmpty()) ::unlink(digestTemporary.constData());
        throw;
    }
}

namespace {

// write() may take fewer bytes than it is offered, so the rest is offered again until all are
// written.
void writeOut(int fd, const char* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n <= 0) maintenanceFailed(std::string("cannot write the copy: ") + std::strerror(errno));
        bytes += n;
        size -= size_t(n);
    }
}

// The copy's bytes from the disk (its pages let go of the memory first), piece by piece.
template <class Piece>
long long readBackFromDisk(int fd, Piece piece)
{
    // The sync has to come first: only pages already written can be dropped from memory, and a
    // page still held there would be read back without touching the disk.
    if (::fdatasync(fd) != 0) maintenanceFailed("cannot write the copy");
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    std::vector<char> buffer(size_t(4) << 20);
    long long at = 0;
    for (ssize_t n; (n = ::pread(fd, buffer.data(), buffer.size(), at)) != 0; at += n) {
        if (n < 0) maintenanceFailed("cannot read the copy back");
        piece(buffer.data(), size_t(n));
    }
    return at;
}

std::vector<std::string> liteSchema(sqlite3* db)
{
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    // One line per object in a fixed order, so that two schemas can be compared as lists. An
    // automatic index has a null sql, and without COALESCE its whole line would be null.
    liteChecked(db, sqlite3_prepare_v2(db, "SELECT type || '|' || name || '|' || tbl_name || '|' || COALESCE(sql, '') FROM sqlite_master ORDER BY type, name",
                                       -1, &st, nullptr),
                "schema");
    while (sqlite3_step(st) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    liteChecked(db, sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr), "user_version");
    if (sqlite3_step(st) == SQLITE_ROW) out.push_back("user_version|" + std::to_string(sqlite3_column_int64(st, 0)));
    sqlite3_finalize(st);
    return out;
}

// A password-sealed stream: Argon2id key, secretstream pieces of 1 MiB, each with its length.
constexpr size_t kSealPiece = size_t(1) << 20;
struct SealKey {
    unsigned char key[crypto_secretstream_xchacha20poly1305_KEYBYTES];
    // The same password and salt give the same key, which is why the salt is stored in clear at
    // the head of the backup.
    SealKey(const QString& password, const unsigned char* salt)
    {
        const QByteArray pw = password.toUtf8();
        if (crypto_pwhash(key, sizeof key, pw.constData(), pw.size(), salt, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                          crypto_pwhash_ALG_ARGON2ID13) != 0)
            maintenanceFailed("no memory for the key");
    }
};

} // namespace

// Copies the file's raw pages under one read transaction, compares what the disk gives back, then
// opens the copy as a database and tidies it.
void RawDb::backupSqlite(const QByteArray& temporary, int fd)
{
    // A read that takes the file alone: begun while the log is empty, so that no checkpoint writes
    // into the file until it ends.
    const std::string log = m_info.path.toStdString() + "-wal";
    bool alone = false;
    for (int attempt = 0; attempt < 20 && !alone; ++attempt) {
        // Its result is not looked at, because the size of the log measured below decides.
        sqlite3_wal_checkpoint_v2(m_lite, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        liteScript(m_lite, "BEGIN");
        // BEGIN alone takes no lock; this first read starts the transaction's view of the
        // database.
        fetch(QStringLiteral("SELECT count(*) FROM main.sqlite_master"));
        struct stat st {};
        // A commit that slips in after the checkpoint leaves the log with contents, so the read is
        // given up and tried again, at most 20 times. Commits after a successful start go to the
        // log and leave the file as it is.
        alone = ::stat(log.c_str(), &st) != 0 || st.st_size == 0;
        if (!alone) liteScript(m_lite, "ROLLBACK");
    }
    if (!alone) maintenanceFailed("the log never empties");
    std::vector<std::string> schema;
    crypto_generichash_state copied, back;
    crypto_generichash_init(&copied, nullptr, 0, 32);
    crypto_generichash_init(&back, nullptr, 0, 32);
    long long total = 0;
    try {
        schema = liteSchema(m_lite);
        const long long pageSize = rows(QStringLiteral("PRAGMA page_size")).at(0).at(0).toLongLong();
        // The length comes from the database's own page count: 1000 pages of 4096 bytes give
        // 4096000 bytes to copy.
        total = rows(QStringLiteral("PRAGMA page_count")).at(0).at(0).toLongLong() * pageSize;
        sqlite3_file* file = nullptr;
        // Reading through SQLite's file handle passes below its page cache, so encrypted pages are
        // copied as they are stored and the copy opens with the same key.
        sqlite3_file_control(m_lite, "main", SQLITE_FCNTL_FILE_POINTER, &file);
        std::vector<char> buffer(size_t(4) << 20);
        for (long long at = 0; at < total;) {
            const int n = int(std::min<long long>(static_cast<long long>(buffer.size()), total - at));
            if (file->pMethods->xRead(file, buffer.data(), n, at) != SQLITE_OK) maintenanceFailed("cannot read the database file");
            writeOut(fd, buffer.data(), size_t(n));
            crypto_generichash_update(&copied, reinterpret_cast<unsigned char*>(buffer.data()), size_t(n));
            at += n;
        }
        liteScript(m_lite, "COMMIT");
    } catch (...) {
        sqlite3_exec(m_lite, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    const long long read = readBackFromDisk(fd, [&](const char* bytes, size_t n) {
        crypto_generichash_update(&back, reinterpret_cast<const unsigned char*>(bytes), n);
    });
    unsigned char a[32], b[32];
    crypto_generichash_final(&copied, a, sizeof a);
    crypto_generichash_final(&back, b, sizeof b);
    // Both the length and the digest of what was written must match what the disk gave back.
    if (read != total || std::memcmp(a, b, sizeof a) != 0) maintenanceFailed("the copy read back differs");

    // The copy on its own: the same schema, no signed-in workstation, one file.
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(temporary.constData(), &copy, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle, which has to be closed as well.
        sqlite3_close(copy);
        maintenanceFailed("cannot open the copy");
    }
    try {
        if (db::keySqliteFile(copy, temporary, m_info.password.toUtf8()) != SQLITE_OK) maintenanceFailed("the copy does not open with the key");
        // Compared before the copy is changed, so a difference can only come from the copying.
        if (liteSchema(copy) != schema) maintenanceFailed("the copy's schema differs");
        liteScript(copy, "DELETE FROM SYSUSER");
        // The copied header still names WAL mode. Leaving it makes the copy complete in one file.
        // The changes here are why backup() works out its digest afterwards and does not reuse the
        // one above.
        liteScript(copy, "PRAGMA journal_mode=DELETE");
    } catch (...) {
        sqlite3_close(copy);
        throw;
    }
    sqlite3_close(copy);
    for (const char* suffix : {"-wal", "-shm"}) ::unlink((temporary + suffix).constData());
}

// Dumps with pg_dump, seals the dump's files into one stream in `fd`, opens that stream again from
// the disk, and finally has pg_restore read the dump through.
void RawDb::backupPostgres(int fd)
{
    // Kept for the last check, where each of these tables must turn up. The sysuser table is left
    // out because its rows are not dumped.
    const Cells tables = rows(QStringLiteral("SELECT table_schema || '.' || table_name FROM information_schema.tables WHERE table_type = 'BASE TABLE' "
                                             "AND table_schema NOT IN ('pg_catalog', 'information_schema') AND table_name <> 'sysuser' ORDER BY 1"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), m_info.password);
    // Asks the tools for untranslated messages, since the last check looks for an English phrase
    // in their output.
    env.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
    QStringList connection{QStringLiteral("--no-password"), QStringLiteral("--port"), QString::number(m_info.port)};
    if (!m_info.host.isEmpty()) connection << QStringLiteral("--host") << m_info.host;
    if (!m_info.user.isEmpty()) connection << QStringLiteral("--username") << m_info.user;
    const int jobs = ServerDumpJobs();

    // pg_dump's directory format by several jobs into a private folder.
    QTemporaryDir folder;
    if (!folder.isValid()) maintenanceFailed("cannot create a folder for the dump");
    const QString dumpDir = folder.filePath(QStringLiteral("dump"));
    {
        QProcess dump;
        dump.setProcessEnvironment(env);
        // The excluded table keeps its definition in the dump and loses only its rows.
        dump.start(QStringLiteral("pg_dump"), QStringList(connection) << QStringLiteral("--format=directory") << QStringLiteral("--jobs=%1").arg(jobs)
                                                                      << QStringLiteral("--exclude-table-data=sysuser") << QStringLiteral("--file")
                                                                      << dumpDir << QStringLiteral("--dbname") << m_info.database);
        if (!dump.waitForFinished(-1) || dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0)
            maintenanceFailed("pg_dump failed: " + dump.readAllStandardError().toStdString());
    }
    QStringList names = QDir(dumpDir).entryList(QDir::Files, QDir::Name);
    names.removeAll(QStringLiteral("toc.dat"));
    // The table of contents leads the stream and the data files follow by name.
    names.prepend(QStringLiteral("toc.dat"));

    // The files sealed one after another, each as its name, size and bytes.
    if (sodium_init() < 0) maintenanceFailed("libsodium");
    unsigned char salt[crypto_pwhash_SALTBYTES], header[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
    randombytes_buf(salt, sizeof salt);
    crypto_secretstream_xchacha20poly1305_state sealing;
    crypto_secretstream_xchacha20poly1305_init_push(&sealing, header, SealKey(m_info.password, salt).key);
    writeOut(fd, reinterpret_cast<const char*>(salt), sizeof salt);
    writeOut(fd, reinterpret_cast<const char*>(header), sizeof header);
    // Room for the largest sealed piece: 4 bytes of length, 1 MiB of contents and what the cipher
    // adds.
    std::vector<unsigned char> sealed(4 + kSealPiece + crypto_secretstream_xchacha20poly1305_ABYTES);
    std::string pending;
    auto seal = [&](bool last) {
        unsigned long long out = 0;
        crypto_secretstream_xchacha20poly1305_push(&sealing, sealed.data() + 4, &out, reinterpret_cast<const unsigned char*>(pending.data()),
                                                   pending.size(), nullptr, 0, last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0);
        // The sealed length, lowest byte first. A full piece is 1048576 + 17 = 1048593 bytes,
        // stored as 11 00 10 00 in hex.
        for (int i = 0; i < 4; ++i) sealed[i] = static_cast<unsigned char>(out >> (8 * i));
        writeOut(fd, reinterpret_cast<const char*>(sealed.data()), size_t(4 + out));
        pending.clear();
    };
    auto add = [&](const char* bytes, size_t n) {
        while (n > 0) {
            // Pieces take no notice of where files end: 2.5 MiB added to an empty `pending` seal
            // two full pieces and leave 512 KiB waiting for the next file.
            const size_t take = std::min(n, kSealPiece - pending.size());
            pending.append(bytes, take);
            bytes += take;
            n -= take;
            if (pending.size() == kSealPiece) seal(false);
        }
    };
    std::map<std::string, std::string> digests;
    std::vector<char> buffer(size_t(4) << 20);
    for (const QString& name : names) {
        QFile f(dumpDir + QLatin1Char('/') + name);
        if (!f.open(QIODevice::ReadOnly)) maintenanceFailed("cannot read the dump");
        const std::string n = name.toStdString();
        const unsigned long long size = static_cast<unsigned long long>(f.size());
        // Both fields end in a zero byte, which neither a file name nor a decimal number can
        // contain, so the reader can find where each one stops.
        const std::string head = n + '\0' + std::to_string(size) + '\0';
        add(head.data(), head.size());
        crypto_generichash_state h;
        crypto_generichash_init(&h, nullptr, 0, 32);
        for (qint64 got; (got = f.read(buffer.data(), qint64(buffer.size()))) > 0;) {
            add(buffer.data(), size_t(got));
            crypto_generichash_update(&h, reinterpret_cast<unsigned char*>(buffer.data()), size_t(got));
        }
        unsigned char d[32];
        crypto_generichash_final(&h, d, sizeof d);
        digests[n] = std::string(reinterpret_cast<char*>(d), sizeof d);
    }
    // Sealed even when nothing is pending, so that the stream always ends in a piece with the
    // final tag and a cut can be noticed.
    seal(true);

    // Read back from the disk and opened: every file as it was sealed.
    std::string in, plain;
    bool headed = false, ended = false;
    crypto_secretstream_xchacha20poly1305_state opening;
    std::vector<unsigned char> piece(kSealPiece);
    const size_t head = sizeof salt + sizeof header;
    std::map<std::string, std::string> readBack;
    std::string member;
    // How many bytes of the current file are still to come, counted down across pieces.
    size_t left = 0;
    bool inMember = false;
    crypto_generichash_state hash;
    // The plain bytes taken as they come: a file's name and size, then its bytes hashed.
    auto take = [&] {
        size_t at = 0;
        for (;;) {
            if (inMember) {
                const size_t n = std::min(left, plain.size() - at);
                crypto_generichash_update(&hash, reinterpret_cast<const unsigned char*>(plain.data()) + at, n);
                at += n;
                left -= n;
                // The plain bytes are used up in the middle of a file, so its hash stays open for
                // the next piece. A file of size 0 passes straight on and gets the digest of no
                // bytes.
                if (left > 0) break;
                unsigned char d[32];
                crypto_generichash_final(&hash, d, sizeof d);
                readBack[member] = std::string(reinterpret_cast<char*>(d), sizeof d);
                inMember = false;
            }
            const size_t nameEnd = plain.find('\0', at);
            const size_t sizeEnd = nameEnd == std::string::npos ? nameEnd : plain.find('\0', nameEnd + 1);
            // The name or size is not complete yet; its bytes stay in `plain` until more arrive.
            if (sizeEnd == std::string::npos) break;
            member = plain.substr(at, nameEnd - at);
            left = std::stoull(plain.substr(nameEnd + 1, sizeEnd - nameEnd - 1));
            crypto_generichash_init(&hash, nullptr, 0, 32);
            inMember = true;
            at = sizeEnd + 1;
        }
        plain.erase(0, at);
    };
    readBackFromDisk(fd, [&](const char* bytes, size_t n) {
        in.append(bytes, n);
        if (!headed && in.size() >= head) {
            const auto* h = reinterpret_cast<const unsigned char*>(in.data());
            // Uses the salt and header as read from the file, so the head is tested along with the
            // rest.
            if (crypto_secretstream_xchacha20poly1305_init_pull(&opening, h + sizeof salt, SealKey(m_info.password, h).key) != 0)
                maintenanceFailed("the backup's head is damaged");
            in.erase(0, head);
            headed = true;
        }
        size_t at = 0;
        while (headed && !ended && in.size() - at >= 4) {
            const auto* p = reinterpret_cast<const unsigned char*>(in.data()) + at;
            const size_t length = size_t(p[0]) | size_t(p[1]) << 8 | size_t(p[2]) << 16 | size_t(p[3]) << 24;
            // Reads of 4 MiB do not line up with pieces. The first one, less the 40 bytes of head,
            // holds three full pieces of 1048597 bytes with their lengths, and the 1048473 bytes
            // left over wait for the next read.
            if (in.size() - at < 4 + length) break;
            unsigned long long got = 0;
            unsigned char tag = 0;
            // Each piece is authenticated in its place in the stream, so a changed, missing or
            // reordered one fails here.
            if (crypto_secretstream_xchacha20poly1305_pull(&opening, piece.data(), &got, &tag, p + 4, length, nullptr, 0) != 0)
                maintenanceFailed("the backup does not open");
            ended = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
            plain.append(reinterpret_cast<const char*>(piece.data()), size_t(got));
            at += 4 + length;
        }
        in.erase(0, at);
        take();
    });
    // Whole means the final tag seen, no sealed bytes after it, no file half read and no plain
    // bytes left over.
    if (!ended || !in.empty() || inMember || !plain.empty()) maintenanceFailed("the backup is cut short");
    if (readBack != digests) maintenanceFailed("the backup read back differs from the dump");

    // The dump read whole by pg_restore, its tables' data shared among the jobs.
    QProcess list;
    list.setProcessEnvironment(env);
    list.start(QStringLiteral("pg_restore"), {QStringLiteral("--list"), dumpDir});
    if (!list.waitForFinished(-1) || list.exitCode() != 0) maintenanceFailed("pg_restore --list failed");
    std::vector<QByteArray> lists(static_cast<size_t>(jobs));
    int next = 0;
    // Lines beginning with a semicolon are comments. The tables are dealt out in turn: seven
    // tables over three jobs give 0, 3, 6 to the first, 1, 4 to the second and 2, 5 to the third.
    for (const QByteArray& line : list.readAllStandardOutput().split('\n'))
        if (!line.startsWith(';') && line.contains(" TABLE DATA ")) lists[size_t(next++ % jobs)] += line + '\n';
    std::vector<std::unique_ptr<QProcess>> readers;
    for (int j = 0; j < jobs; ++j) {
        const QString file = folder.filePath(QStringLiteral("list-%1").arg(j));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(lists[size_t(j)]) != lists[size_t(j)].size()) maintenanceFailed("cannot write a list");
        f.close();
        readers.push_back(std::make_unique<QProcess>());
        readers.back()->setProcessEnvironment(env);
        // With a file as output pg_restore needs no database: it unpacks the data into nothing,
        // and --verbose names each table it processes.
        readers.back()->start(QStringLiteral("pg_restore"),
                              {QStringLiteral("--verbose"), QStringLiteral("--file=/dev/null"), QStringLiteral("--use-list"), file, dumpDir});
    }
    QByteArray errors;
    // The readers are all running by now, so waiting for them in turn costs no more than the
    // slowest takes.
    for (auto& r : readers) {
        r->waitForFinished(-1);
        errors += r->readAllStandardError();
        if (r->exitStatus() != QProcess::NormalExit || r->exitCode() != 0) maintenanceFailed("pg_restore failed: " + errors.toStdString());
    }
    for (const auto& t : tables)
        if (!errors.contains("processing data for table \"" + t[0].toString().toUtf8() + "\""))
            maintenanceFailed("the dump lacks " + t[0].toString().toStdString());
}

void RawDb::compact()
{
    if (m_pg) {
        // The database's own tables, not the catalogs the server's databases share.
        std::string tables;
        // Names come quoted by the server. Kinds r and m are ordinary tables and materialized
        // views; the first eight letters rule out the toast and temporary schemas, as "pg_temp_3"
        // gives "pg_temp_".
        for (const auto& t : rows(QStringLiteral("SELECT format('%I.%I', n.nspname, c.relname) FROM pg_class c "
                                                 "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind IN ('r', 'm') "
                                                 "AND NOT c.relisshared AND left(n.nspname, 8) NOT IN ('pg_toast', 'pg_temp_')")))
            tables += (tables.empty() ? "" : ", ") + t[0].toString().toStdString();
        // VACUUM cannot run inside a transaction, so it is sent as a statement of its own.
        PGresult* r = PQexec(m_pg, ("VACUUM (FULL, ANALYZE) " + tables).c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const std::string error = PQresultErrorMessage(r);
        PQclear(r);
        if (!ok) maintenanceFailed("VACUUM: " + error);
        return;
    }
    // With the file locked against everyone else from leaving the log's mode on: the database
    // written anew into a file beside it (the size of page new files take), which takes its place.
    sqlite3_busy_timeout(m_lite, 200);
    liteScript(m_lite, "PRAGMA main.locking_mode=EXCLUSIVE");
    // Leaving WAL mode succeeds only when no other connection has the file open. It also brings
    // the log's contents into the file, so the export starts from one complete file.
    liteScript(m_lite, "PRAGMA journal_mode=DELETE");
    sqlite3_busy_timeout(m_lite, 10000);
    // Links are resolved first, so that the rename replaces the database itself and not a link to
    // it.
    const QFileInfo fi(QFileInfo(m_info.path).canonicalFilePath());
    const QByteArray live = QFile::encodeName(fi.absoluteFilePath());
    QByteArray fresh = QFile::encodeName(fi.absolutePath()) + "/." + QFile::encodeName(fi.fileName()) + ".raw-XXXXXX";
    const int fd = ::mkstemp(fresh.data());
    if (fd < 0) maintenanceFailed("cannot create " + fresh.toStdString());
    ::close(fd);
    try {
        sqlite3_stmt* attach = nullptr;
        const QByteArray key = m_info.password.toUtf8();
        // The path and key are bound as values, so quotes in either need no escaping.
        sqlite3_prepare_v2(m_lite, "ATTACH DATABASE ? AS fresh KEY ?", -1, &attach, nullptr);
        sqlite3_bind_text(attach, 1, fresh.constData(), int(fresh.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(attach, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(attach);
        sqlite3_finalize(attach);
        liteChecked(m_lite, rc, "ATTACH");
        const std::string pages = std::to_string(db::kSqlitePageSize);
        // The page size must be set before anything is written to the new file. No journal is
        // needed, because a copy that fails is deleted whole.
        liteScript(m_lite, ("PRAGMA fresh.cipher_page_size=" + pages + "; PRAGMA fresh.page_size=" + pages +
                            "; PRAGMA fresh.journal_mode=OFF; PRAGMA fresh.synchronous=FULL").c_str());
        // The export does not carry user_version over, so it is read here and set by hand in the
        // same transaction.
        const std::string version = std::to_string(rows(QStringLiteral("PRAGMA main.user_version")).at(0).at(0).toLongLong());
        liteScript(m_lite, ("BEGIN; SELECT sqlcipher_export('fresh'); PRAGMA fresh.user_version=" + version + "; COMMIT").c_str());
        liteScript(m_lite, "DETACH DATABASE fresh");
        // The contents reach the disk before the file takes the live name, and the folder after
        // it, so that a power cut leaves either the old database or the whole new one.
        syncToDisk(fresh, false);
        if (std::rename(fresh.constData(), live.constData()) != 0) maintenanceFailed("cannot write " + live.toStdString());
        syncToDisk(QFile::encodeName(fi.absolutePath()), true);
    } catch (...) {
        // The results are ignored, as the failure may have come before the transaction or the
        // ATTACH. The rollback goes first because a database cannot be detached inside a
        // transaction.
        sqlite3_exec(m_lite, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_exec(m_lite, "DETACH DATABASE fresh", nullptr, nullptr, nullptr);
        ::unlink(fresh.constData());
        liteScript(m_lite, "PRAGMA main.locking_mode=NORMAL; PRAGMA journal_mode=WAL");
        throw;
    }
    // The connection still holds the replaced file. Opening again reaches the new one and sets WAL
    // mode and the other settings afresh, and the statements prepared on the old connection are
    // let go with it.
    close();
    openLite();
}

} // namespace bench
