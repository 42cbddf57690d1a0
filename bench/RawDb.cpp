#include "RawDb.h"
#include "db/SessionSettings.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <libpq-fe.h>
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
        if (ch == QLatin1Char('?')) out += QStringLiteral("$%1").arg(++n);
        else out += ch;
    }
    return out.toUtf8();
}

QByteArray textOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double) return QByteArray::number(v.toDouble(), 'g', 17);
    return v.toString().toUtf8();
}

[[noreturn]] void maintenanceFailed(const std::string& what) { throw std::runtime_error(what); }

// Flushes a file or folder to the disk (a folder that cannot be flushed is let be).
void syncToDisk(const QByteArray& path, bool folder)
{
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0) maintenanceFailed("cannot open " + path.toStdString() + ": " + std::strerror(errno));
    const int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0 && !folder) maintenanceFailed("cannot write " + path.toStdString());
}

void liteChecked(sqlite3* db, int rc, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) maintenanceFailed(std::string(what) + ": " + sqlite3_errmsg(db));
}

void liteScript(sqlite3* db, const char* sql) { liteChecked(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr), sql); }

// Every user table of an SQLite database with its rows counted, by name.
std::map<std::string, long long> liteTableCounts(sqlite3* db)
{
    std::vector<std::string> names;
    sqlite3_stmt* st = nullptr;
    liteChecked(db, sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name",
                                       -1, &st, nullptr),
                "tables");
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    liteChecked(db, rc, "tables");
    std::map<std::string, long long> counts;
    for (const std::string& name : names) {
        std::string quoted = "\"";
        for (char ch : name) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        const std::string sql = "SELECT count(*) FROM " + quoted + "\"";
        liteChecked(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), sql.c_str());
        rc = sqlite3_step(st);
        counts[name] = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        liteChecked(db, rc, sql.c_str());
    }
    return counts;
}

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

RawDb::RawDb(const db::ConnectionInfo& info) : m_info(info), m_engine(info.engine)
{
    if (m_engine == db::Engine::Postgres) {
        const QByteArray host = info.host.toUtf8(), port = QByteArray::number(info.port), user = info.user.toUtf8(),
                         name = info.database.toUtf8(), password = info.password.toUtf8();
        // The program's session settings: both sides planned alike.
        const char* keys[] = {"host", "port", "dbname", "user", "password", "client_encoding", "options", nullptr};
        const char* vals[] = {host.constData(), port.constData(), name.constData(), user.constData(), password.constData(), "UTF8",
                              db::kPostgresSessionOptions, nullptr};
        m_pg = PQconnectdbParams(keys, vals, 0);
        if (PQstatus(m_pg) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(m_pg));
    } else {
        if (sqlite3_open_v2(info.path.toUtf8().constData(), &m_lite, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr))
            throw std::runtime_error("cannot open the database file");
        const QByteArray key = info.password.toUtf8();
        sqlite3_key(m_lite, key.constData(), int(key.size()));
        sqlite3_busy_timeout(m_lite, 10000);
        // The program's own page cache, so that both sides read from memory alike.
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        exec(QStringLiteral("PRAGMA cache_size=-65536"));
        exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    }
}

RawDb::~RawDb()
{
    for (auto& [sql, st] : m_prepared) sqlite3_finalize(st);
    if (m_lite) sqlite3_close_v2(m_lite);
    if (m_pg) PQfinish(m_pg);
}

int RawDb::fetch(const QString& sql, const db::Params& params) { return run(sql, params, true); }
RawDb::Cells RawDb::rows(const QString& sql, const db::Params& params)
{
    Cells out;
    run(sql, params, true, &out);
    return out;
}
void RawDb::exec(const QString& sql, const db::Params& params) { run(sql, params, false); }

void RawDb::rollbackQuietly()
{
    try {
        exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
    }
}

std::vector<RawDb::Cells> RawDb::batch(const std::vector<Statement>& statements)
{
    std::vector<Cells> out(statements.size());
    if (!m_pg) {
        for (size_t i = 0; i < statements.size(); ++i) run(statements[i].sql, statements[i].params, true, &out[i]);
        return out;
    }
    if (m_pgPrepared.size() > 512) {   // documents of every shape: all let go
        PQclear(PQexec(m_pg, "DEALLOCATE ALL"));
        m_pgPrepared.clear();
    }
    if (PQenterPipelineMode(m_pg) != 1) throw std::runtime_error(PQerrorMessage(m_pg));
    m_traffic.statements += statements.size();
    ++m_traffic.roundTrips;
    // Each statement prepared the first time it is sent (in the same round trip), as the program's
    // own statements are; `of` tells whose result each one the server sends back is.
    std::vector<std::vector<QByteArray>> texts(statements.size());
    std::vector<size_t> of;
    std::vector<QByteArray> fresh;
    for (size_t i = 0; i < statements.size(); ++i) {
        std::vector<const char*> values;
        for (const QVariant& v : statements[i].params) texts[i].push_back(textOf(v));
        for (size_t k = 0; k < texts[i].size(); ++k) values.push_back(statements[i].params[k].isNull() ? nullptr : texts[i][k].constData());
        const QByteArray sql = pgText(statements[i].sql);
        QByteArray& name = m_pgPrepared[sql];
        if (name.isEmpty()) {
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
    PQpipelineSync(m_pg);
    std::string error;
    for (const size_t i : of) {
        while (PGresult* r = PQgetResult(m_pg)) {
            const ExecStatusType s = PQresultStatus(r);
            if (s == PGRES_TUPLES_OK)
                for (int t = 0; t < PQntuples(r); ++t) {
                    std::vector<QVariant> row;
                    for (int f = 0; f < PQnfields(r); ++f)
                        row.push_back(PQgetisnull(r, t, f) ? QVariant() : QVariant(QString::fromUtf8(PQgetvalue(r, t, f), PQgetlength(r, t, f))));
                    out[i].push_back(std::move(row));
                }
            else if (s != PGRES_COMMAND_OK && error.empty())
                error = PQresultErrorMessage(r) + statements[i].sql.toStdString();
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

int RawDb::run(const QString& sql, const db::Params& params, bool rows, Cells* cells)
{
    std::vector<QByteArray> texts;
    texts.reserve(params.size());
    for (const QVariant& v : params) texts.push_back(textOf(v));
    int count = 0;
    ++m_traffic.statements;
    ++m_traffic.roundTrips;
    if (m_pg) {
        std::vector<const char*> values;
        for (size_t i = 0; i < texts.size(); ++i) values.push_back(params[i].isNull() ? nullptr : texts[i].constData());
        PGresult* r = PQexecParams(m_pg, pgText(sql).constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
            const std::string e = PQresultErrorMessage(r);
            PQclear(r);
            throw std::runtime_error(e + sql.toStdString());
        }
        if (rows) {
            count = PQntuples(r);
            const int width = PQnfields(r);
            for (int t = 0; t < count; ++t) {
                if (cells) cells->emplace_back();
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
    sqlite3_stmt*& st = m_prepared[text];
    if (!st) {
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
            m_prepared.erase(text);
            throw std::runtime_error(std::string(sqlite3_errmsg(m_lite)) + " " + sql.toStdString());
        }
    }
    for (size_t i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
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
        if (cells) cells->emplace_back();
        for (int f = 0; f < width; ++f) {
            QVariant cell;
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
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(m_lite);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) throw std::runtime_error(error + " " + sql.toStdString());
    return rows ? count : 0;
}

void RawDb::backup(const QString& target)
{
    const QFileInfo fi(target);
    const QByteArray folder = QFile::encodeName(fi.absolutePath()), into = QFile::encodeName(fi.absoluteFilePath());
    QByteArray temporary = folder + "/." + QFile::encodeName(fi.fileName()) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());   // owner-only
    if (fd < 0) maintenanceFailed("cannot create " + temporary.toStdString());
    ::close(fd);
    try {
        if (m_pg) backupPostgres(temporary);
        else backupSqlite(temporary);
        syncToDisk(temporary, false);
        if (std::rename(temporary.constData(), into.constData()) != 0) maintenanceFailed("cannot write " + into.toStdString());
        syncToDisk(folder, true);
    } catch (...) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((temporary + suffix).constData());
        throw;
    }
}

void RawDb::backupSqlite(const QByteArray& temporary)
{
    const QByteArray key = m_info.password.toUtf8();
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(temporary.constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(copy);
        maintenanceFailed("cannot open the copy");
    }
    if (!key.isEmpty()) sqlite3_key(copy, key.constData(), int(key.size()));
    std::map<std::string, long long> live;
    try {
        liteScript(m_lite, "BEGIN");   // one read for the copy and the counts (the write lock would stop the copy)
        try {
            fetch(QStringLiteral("SELECT count(*) FROM main.sqlite_master"));   // the read the copy and the counts share
            const std::string pageSize = rows(QStringLiteral("PRAGMA main.page_size")).at(0).at(0).toString().toStdString();
            liteScript(copy, ((key.isEmpty() ? "PRAGMA page_size = " : "PRAGMA cipher_page_size = ") + pageSize).c_str());
            sqlite3_backup* b = sqlite3_backup_init(copy, "main", m_lite, "main");
            if (!b) maintenanceFailed(std::string("backup: ") + sqlite3_errmsg(copy));
            const int stepped = sqlite3_backup_step(b, -1);
            const int finished = sqlite3_backup_finish(b);
            if (stepped != SQLITE_DONE || finished != SQLITE_OK) maintenanceFailed(std::string("backup: ") + sqlite3_errmsg(copy));
            live = liteTableCounts(m_lite);
            liteScript(m_lite, "COMMIT");
        } catch (...) {
            sqlite3_exec(m_lite, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (...) {
        sqlite3_close(copy);
        throw;
    }
    sqlite3_close(copy);

    // The copy on its own, with the program's page cache.
    if (sqlite3_open_v2(temporary.constData(), &copy, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(copy);
        maintenanceFailed("cannot open the copy");
    }
    if (!key.isEmpty()) sqlite3_key(copy, key.constData(), int(key.size()));
    try {
        liteScript(copy, "PRAGMA cache_size=-65536");
        sqlite3_stmt* st = nullptr;
        liteChecked(copy, sqlite3_prepare_v2(copy, "PRAGMA integrity_check", -1, &st, nullptr), "integrity_check");
        std::vector<std::string> check;
        while (sqlite3_step(st) == SQLITE_ROW) check.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        if (check.size() != 1 || check[0] != "ok") maintenanceFailed("the copy fails its check: " + (check.empty() ? std::string() : check[0]));
        if (liteTableCounts(copy) != live) maintenanceFailed("the copy's tables or rows differ from the database's");
        liteScript(copy, "PRAGMA journal_mode=DELETE");
    } catch (...) {
        sqlite3_close(copy);
        throw;
    }
    sqlite3_close(copy);
    for (const char* suffix : {"-wal", "-shm"}) ::unlink((temporary + suffix).constData());
}

void RawDb::backupPostgres(const QByteArray& temporary)
{
    const Cells tables = rows(QStringLiteral("SELECT table_schema, table_name FROM information_schema.tables WHERE table_type = 'BASE TABLE' "
                                             "AND table_schema NOT IN ('pg_catalog', 'information_schema') ORDER BY 1, 2"));
    std::vector<std::string> connection{"--no-password"};
    if (!m_info.host.isEmpty()) connection.insert(connection.end(), {"--host", m_info.host.toStdString()});
    connection.insert(connection.end(), {"--port", std::to_string(m_info.port)});
    if (!m_info.user.isEmpty()) connection.insert(connection.end(), {"--username", m_info.user.toStdString()});
    std::vector<std::string> dump{"pg_dump"};
    dump.insert(dump.end(), connection.begin(), connection.end());
    dump.insert(dump.end(), {"--format=custom", "--dbname", m_info.database.toStdString()});
    runClientTool(dump, m_info, temporary.toStdString(), nullptr);
    if (::chmod(temporary.constData(), 0600) != 0) maintenanceFailed("cannot make the dump owner-only");
    std::string list;
    runClientTool({"pg_restore", "--list", temporary.toStdString()}, m_info, {}, &list);
    for (const auto& t : tables)
        if (list.find(" TABLE DATA " + t[0].toString().toStdString() + " " + t[1].toString().toStdString() + " ") == std::string::npos)
            maintenanceFailed("the dump lacks " + t[1].toString().toStdString());
    runClientTool({"pg_restore", "--file=/dev/null", temporary.toStdString()}, m_info, "/dev/null", nullptr);
}

void RawDb::compact()
{
    if (m_pg) {
        PGresult* r = PQexec(m_pg, "VACUUM (FULL, ANALYZE)");
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const std::string error = PQresultErrorMessage(r);
        PQclear(r);
        if (!ok) maintenanceFailed("VACUUM: " + error);
        return;
    }
    liteScript(m_lite, "VACUUM");
    liteScript(m_lite, "PRAGMA wal_checkpoint(TRUNCATE)");
}

} // namespace bench
