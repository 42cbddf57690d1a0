#include "RawDb.h"
#include "db/SessionSettings.h"
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>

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

} // namespace

RawDb::RawDb(const db::ConnectionInfo& info) : m_engine(info.engine)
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

} // namespace bench
