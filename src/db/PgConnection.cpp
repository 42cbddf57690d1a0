// The server engine: PostgreSQL through libpq.
#include "db/Database.h"
#include "db/engines.h"
#include <libpq-fe.h>

namespace db {

const char* const kPostgresFunctions = R"SQL(
CREATE OR REPLACE FUNCTION jet_val(t text) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
  SELECT COALESCE(CAST(substring(t from '^\s*([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)') AS double precision), 0)
$$;
CREATE OR REPLACE FUNCTION jet_val(d double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
  SELECT COALESCE(d, 0)
$$;
CREATE OR REPLACE FUNCTION jet_val(d bigint) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
  SELECT COALESCE(CAST(d AS double precision), 0)
$$;
CREATE OR REPLACE FUNCTION jet_truthy(c text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT COALESCE(jet_val(c) <> 0, false)
$$;
CREATE OR REPLACE FUNCTION jet_iif(c boolean, a anycompatible, b anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN c THEN a ELSE b END
$$;
CREATE OR REPLACE FUNCTION jet_iif(c bigint, a anycompatible, b anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN COALESCE(c, 0) <> 0 THEN a ELSE b END
$$;
CREATE OR REPLACE FUNCTION jet_iif(c double precision, a anycompatible, b anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN COALESCE(c, 0) <> 0 THEN a ELSE b END
$$;
CREATE OR REPLACE FUNCTION jet_iif(c text, a anycompatible, b anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN jet_truthy(c) THEN a ELSE b END
$$;
CREATE OR REPLACE FUNCTION jet_left(s text, n bigint) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT left(s, CAST(greatest(n, 0) AS integer))
$$;
CREATE OR REPLACE FUNCTION jet_right(s text, n bigint) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT right(s, CAST(greatest(n, 0) AS integer))
$$;
CREATE OR REPLACE FUNCTION jet_mid(s text, start bigint) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT substr(s, CAST(greatest(start, 1) AS integer))
$$;
CREATE OR REPLACE FUNCTION jet_mid(s text, start bigint, len bigint) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT substr(s, CAST(greatest(start, 1) AS integer), CAST(greatest(len, 0) AS integer))
$$;
CREATE OR REPLACE FUNCTION jet_format(x double precision, pattern text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  pct boolean := right(pattern, 1) = '%';
  p text := CASE WHEN right(pattern, 1) = '%' THEN left(pattern, -1) ELSE pattern END;
  decimals integer := CASE WHEN position('.' in p) > 0 THEN length(p) - position('.' in p) ELSE 0 END;
  v numeric;
  r text;
BEGIN
  IF x IS NULL THEN RETURN NULL; END IF;
  v := CAST(x AS numeric) * CASE WHEN pct THEN 100 ELSE 1 END;
  v := round(v, decimals);
  IF position(',' in p) > 0 THEN
    r := trim(to_char(abs(v), 'FM999,999,999,999,990' || CASE WHEN decimals > 0 THEN '.' || repeat('0', decimals) ELSE '' END));
  ELSE
    r := trim(to_char(abs(v), 'FM999999999999990' || CASE WHEN decimals > 0 THEN '.' || repeat('0', decimals) ELSE '' END));
  END IF;
  -- as many integer digits as the pattern has zeros before the point
  IF length(split_part(r, '.', 1)) < length(split_part(p, '.', 1)) - length(replace(split_part(p, '.', 1), '0', '')) THEN
    r := lpad(split_part(r, '.', 1), length(split_part(p, '.', 1)) - length(replace(split_part(p, '.', 1), '0', '')), '0')
         || CASE WHEN position('.' in r) > 0 THEN '.' || split_part(r, '.', 2) ELSE '' END;
  END IF;
  IF left(p, 1) = '#' AND position('0' in p) = 0 AND v = 0 THEN r := ''; END IF;
  IF v < 0 THEN r := '-' || r; END IF;
  IF pct THEN r := r || '%'; END IF;
  RETURN r;
END
$$;
CREATE OR REPLACE FUNCTION jet_format(x text, pattern text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN x IS NULL THEN NULL ELSE jet_format(jet_val(x), pattern) END
$$;
CREATE OR REPLACE FUNCTION jet_format(x bigint, pattern text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT jet_format(CAST(x AS double precision), pattern)
$$;
CREATE OR REPLACE FUNCTION roc_days(t text) RETURNS bigint LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  s text := btrim(t);
  n integer := length(btrim(t));
BEGIN
  IF s IS NULL OR s !~ '^[0-9]{6,7}$' THEN RETURN NULL; END IF;
  RETURN make_date(CAST(left(s, n - 4) AS integer) + 1911, CAST(substr(s, n - 3, 2) AS integer),
                   CAST(right(s, 2) AS integer)) - DATE '1970-01-01';
EXCEPTION WHEN others THEN
  RETURN NULL;
END
$$;
CREATE OR REPLACE FUNCTION jet_date() RETURNS text LANGUAGE sql STABLE AS $$
  SELECT lpad(CAST(CAST(to_char(current_date, 'YYYY') AS integer) - 1911 AS text), 3, '0') || to_char(current_date, 'MMDD')
$$;
)SQL";

namespace {

Error::Kind kindOf(const char* state)
{
    const QByteArray s(state ? state : "");
    if (s == "23505") return Error::Kind::UniqueViolation;
    if (s == "28P01" || s == "28000") return Error::Kind::WrongPassword;
    if (s == "42P01" || s == "42703" || s == "42883") return Error::Kind::NoSuchObject;
    if (s == "40P01" || s == "55P03" || s == "40001") return Error::Kind::Busy;
    if (s.startsWith("08")) return Error::Kind::CannotOpen;
    return Error::Kind::Other;
}

// '?' placeholders become $1, $2 … outside quoted texts and identifiers.
QByteArray numberPlaceholders(const QString& sql, int& count)
{
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    count = 0;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar ch = sql[i];
        if (!quote.isNull()) {
            out += ch;
            if (ch == quote) quote = QChar();
            continue;
        }
        if (ch == '\'' || ch == '"') {
            quote = ch;
            out += ch;
        } else if (ch == '?') {
            out += '$' + QString::number(++count);
        } else {
            out += ch;
        }
    }
    return out.toUtf8();
}

class PgConnection final : public Connection {
public:
    explicit PgConnection(const ConnectionInfo& info)
    {
        const QByteArray host = info.host.toUtf8(), port = QByteArray::number(info.port), dbname = info.database.toUtf8(),
                         user = info.user.toUtf8(), pw = info.password.toUtf8();
        const char* keys[] = {"host", "port", "dbname", "user", "password", "client_encoding", "connect_timeout", nullptr};
        const char* vals[] = {host.constData(), port.constData(), dbname.constData(), user.constData(),
                              pw.isEmpty() ? nullptr : pw.constData(), "UTF8", "10", nullptr};
        m_pg = PQconnectdbParams(keys, vals, 0);
        if (PQstatus(m_pg) != CONNECTION_OK) {
            const QString m = QString::fromUtf8(PQerrorMessage(m_pg)).trimmed();
            PQfinish(m_pg);
            m_pg = nullptr;
            const bool auth = m.contains(QLatin1String("password authentication failed"));
            throw Error(auth ? QStringLiteral("資料庫密碼錯誤: %1").arg(m) : QStringLiteral("無法連線資料庫: %1").arg(m), {},
                        auth ? Error::Kind::WrongPassword : Error::Kind::CannotOpen);
        }
        PQsetNoticeProcessor(m_pg, [](void*, const char*) {}, nullptr);
    }

    ~PgConnection() override
    {
        if (m_pg) PQfinish(m_pg);
    }

    Engine engine() const override { return Engine::Postgres; }

    qlonglong exec(const QString& sql, const Params& params) override
    {
        PGresult* r = run(sql, params);
        const qlonglong n = QByteArray(PQcmdTuples(r)).toLongLong();
        PQclear(r);
        return n;
    }

    Rows query(const QString& sql, const Params& params) override
    {
        PGresult* r = run(sql, params);
        const int nf = PQnfields(r), nt = PQntuples(r);
        auto cols = std::make_shared<QStringList>();
        std::vector<Oid> types;
        for (int i = 0; i < nf; ++i) {
            cols->append(QString::fromUtf8(PQfname(r, i)));
            types.push_back(PQftype(r, i));
        }
        std::vector<Row> rows;
        rows.reserve(size_t(nt));
        for (int t = 0; t < nt; ++t) {
            std::vector<QVariant> vals;
            vals.reserve(size_t(nf));
            for (int f = 0; f < nf; ++f) {
                if (PQgetisnull(r, t, f)) {
                    vals.emplace_back();
                    continue;
                }
                const char* v = PQgetvalue(r, t, f);
                switch (types[size_t(f)]) {
                case 16: vals.emplace_back(qlonglong(v[0] == 't' ? 1 : 0)); break;        // bool
                case 20: case 21: case 23: vals.emplace_back(QByteArray(v).toLongLong()); break;
                case 700: case 701: case 1700: vals.emplace_back(QByteArray(v).toDouble()); break;
                case 17: {
                    size_t len = 0;
                    unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &len);
                    vals.emplace_back(QByteArray(reinterpret_cast<const char*>(b), qsizetype(len)));
                    PQfreemem(b);
                    break;
                }
                default: vals.emplace_back(QString::fromUtf8(v, PQgetlength(r, t, f)));
                }
            }
            rows.emplace_back(cols, std::move(vals));
        }
        PQclear(r);
        return Rows(cols, std::move(rows));
    }

    void execScript(const QString& sql) override
    {
        PGresult* r = PQexec(m_pg, sql.toUtf8().constData());
        check(r, sql);
        PQclear(r);
    }

    bool inTransaction() const override { return PQtransactionStatus(m_pg) != PQTRANS_IDLE; }

    bool hasTable(const QString& name) override
    {
        return !query(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() "
                                     "AND lower(table_name) = lower(?)"),
                      {name})
                    .empty();
    }

    QStringList columnsOf(const QString& table) override
    {
        QStringList out;
        for (const Row& r : query(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                                                 "current_schema() AND lower(table_name) = lower(?) ORDER BY ordinal_position"),
                                  {table}))
            out << r.text(0);
        return out;
    }

    // One lock for the whole database: writers queue here, so highest+1 numbering is safe.
    void begin() override { execScript(QStringLiteral("BEGIN; SELECT pg_advisory_xact_lock(7305202612)")); }
    void commit() override { execScript(QStringLiteral("COMMIT")); }
    void rollback() override
    {
        if (inTransaction()) execScript(QStringLiteral("ROLLBACK"));
    }

private:
    PGresult* run(const QString& sql, const Params& params)
    {
        int count = 0;
        const QByteArray text = numberPlaceholders(sql, count);
        if (count != int(params.size()))
            throw Error(QStringLiteral("參數個數不符: 需要 %1 個, 傳入 %2 個").arg(count).arg(params.size()), sql);
        std::vector<QByteArray> storage(params.size());
        std::vector<const char*> values(params.size());
        std::vector<Oid> types(params.size());
        std::vector<int> lengths(params.size()), formats(params.size());
        for (size_t i = 0; i < params.size(); ++i) {
            const QVariant& v = params[i];
            if (v.isNull()) {
                values[i] = nullptr;
                continue;
            }
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::Long:
                storage[i] = QByteArray::number(v.toLongLong());
                types[i] = 20;
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                storage[i] = QByteArray::number(v.toDouble(), 'g', 17);
                types[i] = 701;
                break;
            case QMetaType::QByteArray:
                storage[i] = v.toByteArray();
                types[i] = 17;
                formats[i] = 1;
                break;
            default: storage[i] = v.toString().toUtf8();
            }
            values[i] = storage[i].constData();
            lengths[i] = int(storage[i].size());
        }
        PGresult* r = PQexecParams(m_pg, text.constData(), int(params.size()), types.data(), values.data(), lengths.data(),
                                   formats.data(), 0);
        check(r, sql);
        return r;
    }

    void check(PGresult* r, const QString& sql)
    {
        const ExecStatusType s = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY) return;
        const QString m = QString::fromUtf8(r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : PQerrorMessage(m_pg));
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        const Error::Kind kind = kindOf(state);
        if (r) PQclear(r);
        throw Error(m.isEmpty() ? QString::fromUtf8(PQerrorMessage(m_pg)).trimmed() : m, sql, kind);
    }

    PGconn* m_pg = nullptr;
};

} // namespace

std::unique_ptr<Connection> openPostgres(const ConnectionInfo& info) { return std::make_unique<PgConnection>(info); }

std::unique_ptr<Connection> open(const ConnectionInfo& info)
{
    return info.engine == Engine::Postgres ? openPostgres(info) : openSqlite(info);
}

} // namespace db
