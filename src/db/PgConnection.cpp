// The server engine: PostgreSQL through libpq.
#include "db/CommitFault.h"
#include "db/Database.h"
#include "db/SessionSettings.h"
#include "db/engines.h"
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <QTimeZone>
#include <algorithm>
#include <cstring>
#include <libpq-fe.h>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace db {

const char* const kPostgresFunctions = R"SQL(
-- The number a text begins with, as jet_val(t text) finds it, read whole: 0 beyond a double's range
-- (a magnitude it would overflow to infinity, or one nearer zero than it can hold), as on the
-- embedded engine. Its decimal magnitude is told from its digits before the number is read.
CREATE OR REPLACE FUNCTION jet_val_number(m text) RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE
    WHEN m IS NULL OR digits !~ '[1-9]' THEN 0
    WHEN length(ltrim(ex, '+-0')) > 6 THEN 0
    WHEN (CASE WHEN whole <> '' THEN length(whole) ELSE length(ltrim(part, '0')) - length(part) END) + CAST(ex AS integer) NOT BETWEEN -330 AND 310 THEN 0
    WHEN abs(CAST(m AS numeric)) >= power(CAST(2 AS numeric), 1024) - power(CAST(2 AS numeric), 970) THEN 0
    WHEN abs(CAST(m AS numeric)) * power(CAST(2 AS numeric), 1075) <= 1 THEN 0
    ELSE CAST(m AS double precision)
  END
  FROM (SELECT ltrim(COALESCE(substring(m from '^[+-]?([0-9]*)'), ''), '0') AS whole,
               COALESCE(substring(m from '\.([0-9]*)'), '') AS part,
               COALESCE(substring(m from '[eE]([+-]?[0-9]+)$'), '0') AS ex,
               COALESCE(substring(m from '^[+-]?([0-9.]*)'), '') AS digits) AS p
$$;
-- In the C collation, whatever the text's own: only ASCII blanks are skipped, as on the embedded engine.
-- A number without an exponent and of at most 300 characters is within a double's range.
CREATE OR REPLACE FUNCTION jet_val(t text) RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN length(t) > 300 OR t COLLATE "C" ~ '[eE]'
    THEN jet_val_number(substring(t COLLATE "C" from '^\s*([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)'))
    ELSE COALESCE(CAST(substring(t COLLATE "C" from '^\s*([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+))') AS double precision), 0) END
$$;
CREATE OR REPLACE FUNCTION jet_val(d double precision) RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT COALESCE(d, 0)
$$;
CREATE OR REPLACE FUNCTION jet_val(d bigint) RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT COALESCE(CAST(d AS double precision), 0)
$$;
CREATE OR REPLACE FUNCTION jet_truthy(c text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT COALESCE(jet_val(c) <> 0, false)
$$;
CREATE OR REPLACE FUNCTION jet_iif(c boolean, a anycompatible, b anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN c THEN a ELSE b END
$$;
CREATE OR REPLACE FUNCTION jet_iif(c bigint, a anycompatible, b anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN COALESCE(c, 0) <> 0 THEN a ELSE b END
$$;
CREATE OR REPLACE FUNCTION jet_iif(c double precision, a anycompatible, b anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN COALESCE(c, 0) <> 0 THEN a ELSE b END
$$;
CREATE OR REPLACE FUNCTION jet_iif(c text, a anycompatible, b anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN jet_truthy(c) THEN a ELSE b END
$$;
-- A number as text the way Jet shows it: 15 significant digits, no trailing zeros ("2", "1234.5"),
-- written with an exponent ("1e+20", "1e-07") from 15 digits before the point or 5 zeros after it,
-- as db::numberText writes it on the embedded engine.
CREATE OR REPLACE FUNCTION jet_text_rounded(d double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN d = 0 OR x BETWEEN -4 AND 14 THEN CAST(CAST(d AS numeric) AS text)
    ELSE CASE WHEN d < 0 THEN '-' ELSE '' END || regexp_replace(e, '\.?0+e', 'e') END
  FROM (SELECT btrim(to_char(abs(d), '9.99999999999999EEEE')) AS e) AS t,
       LATERAL (SELECT CAST(substring(e from 'e([+-][0-9]+)$') AS integer) AS x) AS u
$$;
-- Inlined where it is called: a value well inside the plain range (every amount and size) is written
-- at once; only one near an edge, or beyond, is rounded to its digits to tell which way it is written.
CREATE OR REPLACE FUNCTION jet_text(d double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN d = 0 OR (abs(d) >= 1e-4 AND abs(d) < 9.99999999999999e14) THEN CAST(CAST(d AS numeric) AS text)
    ELSE jet_text_rounded(d) END
$$;
DO $$
BEGIN
  DROP FUNCTION IF EXISTS jet_left(text, bigint);
  DROP FUNCTION IF EXISTS jet_right(text, bigint);
  DROP FUNCTION IF EXISTS jet_mid(text, bigint);
  DROP FUNCTION IF EXISTS jet_mid(text, bigint, bigint);
EXCEPTION WHEN dependent_objects_still_exist THEN NULL;
END
$$;
CREATE OR REPLACE FUNCTION jet_left(s text, n double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT left(s, CAST(CASE WHEN n > 1e9 THEN 1e9 WHEN n < 0 THEN 0 ELSE trunc(n) END AS integer))
$$;
CREATE OR REPLACE FUNCTION jet_left(s bigint, n double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT jet_left(CAST(s AS text), n)
$$;
CREATE OR REPLACE FUNCTION jet_left(s double precision, n double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT jet_left(jet_text(s), n)
$$;
CREATE OR REPLACE FUNCTION jet_right(s text, n double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT right(s, CAST(CASE WHEN n > 1e9 THEN 1e9 WHEN n < 0 THEN 0 ELSE trunc(n) END AS integer))
$$;
CREATE OR REPLACE FUNCTION jet_right(s bigint, n double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT jet_right(CAST(s AS text), n)
$$;
CREATE OR REPLACE FUNCTION jet_right(s double precision, n double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT jet_right(jet_text(s), n)
$$;
CREATE OR REPLACE FUNCTION jet_mid(s text, start double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT substr(s, CAST(CASE WHEN start > 1e9 THEN 1e9 WHEN start < 1 THEN 1 ELSE trunc(start) END AS integer))
$$;
CREATE OR REPLACE FUNCTION jet_mid(s bigint, start double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT jet_mid(CAST(s AS text), start)
$$;
CREATE OR REPLACE FUNCTION jet_mid(s double precision, start double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT jet_mid(jet_text(s), start)
$$;
CREATE OR REPLACE FUNCTION jet_mid(s text, start double precision, len double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT substr(s, CAST(CASE WHEN start > 1e9 THEN 1e9 WHEN start < 1 THEN 1 ELSE trunc(start) END AS integer), CAST(CASE WHEN len > 1e9 THEN 1e9 WHEN len < 0 THEN 0 ELSE trunc(len) END AS integer))
$$;
CREATE OR REPLACE FUNCTION jet_mid(s bigint, start double precision, len double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT jet_mid(CAST(s AS text), start, len)
$$;
CREATE OR REPLACE FUNCTION jet_mid(s double precision, start double precision, len double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT jet_mid(jet_text(s), start, len)
$$;
-- format(number, pattern): numeric patterns ("0.00", "#,##0", "0.0%") and masks ("###/##/##").
CREATE OR REPLACE FUNCTION jet_format(x double precision, pattern text) RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  pat text := COALESCE(pattern, '');
  v numeric;
  r numeric;
  pct boolean := false;
  dot integer;
  decimals integer;
  zeros integer;
  s text;
  ip text;
  fp text;
  digits text;
  outs text := '';
  left_over integer;
  d integer;
  ch text;
BEGIN
  IF x IS NULL THEN RETURN NULL; END IF;
  v := CAST(x AS numeric);
  IF pat <> '' AND pat !~ '^[#,]*0*(\.0*#*)?%?$' THEN
    -- a mask: the rounded whole number's digits fill the placeholders from the right; '0' pads
    -- with zeros, '#' stays empty; the first placeholder takes every digit left over
    r := round(abs(v));
    digits := CASE WHEN r = 0 THEN '' ELSE CAST(r AS text) END;
    left_over := length(pat) - length(replace(replace(pat, '#', ''), '0', ''));
    d := length(digits);
    FOR i IN REVERSE length(pat)..1 LOOP
      ch := substr(pat, i, 1);
      IF ch = '#' OR ch = '0' THEN
        left_over := left_over - 1;
        IF d >= 1 THEN
          IF left_over = 0 THEN
            outs := left(digits, d) || outs;
            d := 0;
          ELSE
            outs := substr(digits, d, 1) || outs;
            d := d - 1;
          END IF;
        ELSIF ch = '0' THEN
          outs := '0' || outs;
        END IF;
      ELSE
        outs := ch || outs;
      END IF;
    END LOOP;
    RETURN CASE WHEN v < 0 AND r <> 0 THEN '-' ELSE '' END || outs;
  END IF;
  IF right(pat, 1) = '%' THEN
    pct := true;
    v := v * 100;
    pat := left(pat, -1);
  END IF;
  dot := position('.' in pat);
  decimals := CASE WHEN dot > 0 THEN length(pat) - dot ELSE 0 END;
  r := round(abs(v), decimals);
  s := CAST(r AS text);
  ip := split_part(s, '.', 1);
  fp := CASE WHEN position('.' in s) > 0 THEN '.' || split_part(s, '.', 2) ELSE '' END;
  -- as many integer digits as the pattern has zeros before the point
  zeros := length(split_part(pat, '.', 1)) - length(replace(split_part(pat, '.', 1), '0', ''));
  IF length(ip) < zeros THEN ip := lpad(ip, zeros, '0'); END IF;
  IF position(',' in pat) > 0 THEN
    ip := reverse(regexp_replace(reverse(ip), '([0-9]{3})(?=[0-9])', '\1,', 'g'));
  END IF;
  s := ip || fp;
  IF left(pat, 1) = '#' AND position('0' in pat) = 0 AND r = 0 THEN s := ''; END IF;
  RETURN CASE WHEN v < 0 AND r <> 0 THEN '-' ELSE '' END || s || CASE WHEN pct THEN '%' ELSE '' END;
END
$$;
CREATE OR REPLACE FUNCTION jet_format(x text, pattern text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN x IS NULL THEN NULL ELSE jet_format(jet_val(x), pattern) END
$$;
CREATE OR REPLACE FUNCTION jet_format(x bigint, pattern text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT jet_format(CAST(x AS double precision), pattern)
$$;
-- Not parallel safe: its exception block runs as a subtransaction, which parallel workers cannot.
-- The blanks trimmed are those the program trims from a typed date: ASCII's and Unicode's spaces and
-- line breaks.
CREATE OR REPLACE FUNCTION roc_days(t text) RETURNS bigint LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  s text := regexp_replace(t COLLATE "C", '^[ \t\n\v\f\r\u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]+|[ \t\n\v\f\r\u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]+$', '', 'g');
  n integer := length(s);
BEGIN
  IF s IS NULL OR s !~ '^[0-9]{6,7}$' THEN RETURN NULL; END IF;
  RETURN make_date(CAST(left(s, n - 4) AS integer) + 1911, CAST(substr(s, n - 3, 2) AS integer),
                   CAST(right(s, 2) AS integer)) - DATE '1970-01-01';
EXCEPTION WHEN others THEN
  RETURN NULL;
END
$$;
CREATE OR REPLACE FUNCTION jet_date() RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT lpad(CAST(CAST(to_char(current_date, 'YYYY') AS integer) - 1911 AS text), 3, '0') || to_char(current_date, 'MMDD')
$$;
)SQL";

// Cursors read their rows to the end (PgCursor): planned for the whole result, not its first rows.
// The tables of one company stay in the server's memory: an index probe costs about what a page
// read in order does (the default cost, made for spinning disks, has a listing of a year scan ten
// years of lines rather than look up a few hundred). No JIT compilation: the program's statements
// read at most a few million rows, where compiling cost more than it saved (9 of 13 s of the
// cost analysis).
const char* const kPostgresSessionOptions = "-c cursor_tuple_fraction=1 -c random_page_cost=1.1 -c jit=off";

namespace {

// The tables a compaction rewrites, quoted by the server: the database's own, its catalogs among
// them, without the catalogs every database of the server shares.
constexpr const char* kCompactedTables =
    "SELECT format('%I.%I', n.nspname, c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
    "WHERE c.relkind IN ('r', 'm') AND NOT c.relisshared "
    "AND left(n.nspname, 8) NOT IN ('pg_toast', 'pg_temp_') ORDER BY n.nspname, c.relname";

std::function<bool()>& commitReplyLoss()
{
    static std::function<bool()> loss;
    return loss;
}

Error::Kind kindOf(const char* state)
{
    const QByteArray s(state ? state : "");
    if (s == "23505") return Error::Kind::UniqueViolation;
    if (s == "28P01" || s == "28000") return Error::Kind::WrongPassword;
    if (s == "42P01" || s == "42703" || s == "42883") return Error::Kind::NoSuchObject;
    if (s == "55P03") return Error::Kind::Busy;
    if (s == "40P01" || s == "40001") return Error::Kind::Conflict;
    if (s.startsWith("08")) return Error::Kind::CannotOpen;
    return Error::Kind::Other;
}

// Statements after which prepared plans may no longer fit the tables.
bool changesSchema(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral("\\b(CREATE|ALTER|DROP|DISCARD|DEALLOCATE)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// "SELECT *" and "t.*": their columns follow the tables, which a prepared plan cannot; they are
// planned on each run instead.
bool selectsAll(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral("(\\bSELECT|,)\\s*(\\w+\\.)?\\*"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return sql.contains(QLatin1Char('*')) && re.match(sql).hasMatch();
}

// A savepoint set, let go of or rolled back to: not kept prepared, yet nothing in it changes the
// schema, so it goes in a pipeline as it is.
bool isSavepoint(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(SAVEPOINT|RELEASE\\s+SAVEPOINT|ROLLBACK\\s+TO\\s+SAVEPOINT)\\s+\\S+\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

bool forgetsPrepared(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral("\\b(DISCARD|DEALLOCATE)\\b"), QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

// Turns a result's cells into values. While a result of many rows is read, equal texts of a
// column share one string: a listing repeats its customer's name, address and units on every line,
// and a string of its own per cell costs an allocation each (most of the time of a large result).
class CellReader {
public:
    // For the cells of `r`, sharing texts when `share`. The texts are remembered by their bytes,
    // so that a stream of one-row results shares them as a result of many rows does.
    void start(const PGresult* r, bool share)
    {
        const int nf = PQnfields(r);
        m_types.resize(size_t(nf));
        for (int f = 0; f < nf; ++f) m_types[size_t(f)] = PQftype(r, f);
        m_slots.clear();
        if (share) m_slots.resize(size_t(nf) * kTextSlots);
    }
    int width() const { return int(m_types.size()); }

    // Rewrites a cell in place: a cell holding the same type as before keeps its storage.
    void assign(QVariant& out, const PGresult* r, int t, int f)
    {
        read(r, t, f, [&out](auto&& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, QVariant>) out = QVariant();
            else out.setValue(std::forward<decltype(v)>(v));
        });
    }
    void append(std::vector<QVariant>& out, const PGresult* r, int t, int f)
    {
        read(r, t, f, [&out](auto&& v) { out.emplace_back(std::forward<decltype(v)>(v)); });
    }

private:
    struct Slot {
        bool used = false;
        QByteArray bytes;
        QString value;
    };

    // Hands the cell's value to `put`: a null QVariant, qlonglong, double, QByteArray or QString.
    template <class Put>
    void read(const PGresult* r, int t, int f, Put&& put)
    {
        if (PQgetisnull(r, t, f)) {
            put(QVariant());
            return;
        }
        const char* v = PQgetvalue(r, t, f);
        const int len = PQgetlength(r, t, f);
        switch (m_types[size_t(f)]) {
        case kBool: put(qlonglong(v[0] == 't' ? 1 : 0)); break;
        case kInt8:
        case kInt2:
        case kInt4: put(integer(v, len)); break;
        case kFloat4:
        case kFloat8:
        case kNumeric: put(real(v, len)); break;
        case kBytea: put(bytes(v)); break;
        default: put(text(f, v, len));
        }
    }
    static qlonglong integer(const char* v, int len)
    {
        qlonglong n = 0;
        std::from_chars(v, v + len, n);
        return n;
    }
    static double real(const char* v, int len)
    {
        double d = 0;
        if (std::from_chars(v, v + len, d).ec != std::errc()) d = QByteArray(v, len).toDouble();
        return d;
    }
    static QByteArray bytes(const char* v)
    {
        size_t n = 0;
        unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
        QByteArray out(reinterpret_cast<const char*>(b), qsizetype(n));
        PQfreemem(b);
        return out;
    }
    QString text(int f, const char* v, int len)
    {
        if (m_slots.empty()) return QString::fromUtf8(v, len);
        Slot& s = m_slots[size_t(f) * kTextSlots + textSlotOf(v, len)];
        if (s.used && s.bytes.size() == len && std::memcmp(s.bytes.constData(), v, size_t(len)) == 0) return s.value;
        s.used = true;
        s.bytes.resize(len);
        std::memcpy(s.bytes.data(), v, size_t(len));
        s.value = QString::fromUtf8(v, len);
        return s.value;
    }

    std::vector<Oid> m_types;
    std::vector<Slot> m_slots;
};

// A statement prepared on the server for one set of parameter types.
struct Prepared {
    QByteArray name;
    std::vector<Oid> types;
    std::vector<QByteArray> names;   // column names behind `cols`
    std::shared_ptr<const QStringList> cols = std::make_shared<QStringList>();
};

// A statement text: rewritten once, prepared per parameter types.
struct Statement {
    QByteArray text;
    int count = 0;
    std::vector<Prepared> prepared;
    QByteArray caseKeptText;              // serverStatement's caseKept
    std::unique_ptr<Statement> caseKept;  // its entry, made when first run
    void take(ServerStatement s)
    {
        text = std::move(s.text);
        count = s.count;
        caseKeptText = std::move(s.caseKept);
    }
    // The entry to run for `params`: the LIKEs as written when no value holds an ASCII letter.
    Statement& forValues(const Params& params)
    {
        if (caseKeptText.isEmpty() || asciiLettersIn(params)) return *this;
        if (!caseKept) {
            caseKept = std::make_unique<Statement>();
            caseKept->text = caseKeptText;
            caseKept->count = count;
        }
        return *caseKept;
    }
    template <class F>
    void eachPrepared(F f)
    {
        for (Prepared& p : prepared) f(p);
        if (caseKept) caseKept->eachPrepared(f);
    }
};



const QString kCannotOpen = QStringLiteral("無法連線資料庫。\n請確認伺服器已啟動、網路連線正常後再試一次。");

// This workstation's time zone as the server's TimeZone setting takes it: its name, or (`byName`
// false, or a name the setting could not carry) its present offset in hours east of UTC.
QByteArray workstationZone(bool byName)
{
    const QByteArray name = QTimeZone::systemTimeZoneId();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_+\\-/]+$"));
    if (byName && !name.isEmpty() && plain.match(QString::fromLatin1(name)).hasMatch()) return name;
    return QByteArray::number(QDateTime::currentDateTime().offsetFromUtc() / 3600.0, 'f', 4);
}

// A session with the server `info` names, with the program's settings; throws Error (CannotOpen,
// WrongPassword) when the server does not take it, CannotOpen as `cannotOpen` with the server's
// (libpq's) text as its detail. The session counts its days (CURRENT_DATE, jet_date() in the saved
// queries) in this workstation's time zone, as the program does; a zone the server does not know
// by name is given as its offset.
PGconn* openSession(const ConnectionInfo& info, const QString& cannotOpen = kCannotOpen)
{
    const QByteArray host = info.host.toUtf8(), port = QByteArray::number(info.port), dbname = info.database.toUtf8(),
                     user = info.user.toUtf8(), pw = info.password.toUtf8(), sslMode = info.sslMode.toUtf8(),
                     sslRootCert = info.sslRootCert.toUtf8(), connectTimeout = QByteArray::number(info.connectTimeout),
                     options = QByteArray(kPostgresSessionOptions) + " -c lock_timeout=" + QByteArray::number(writeLockWait());
    // A null value leaves libpq's default (its environment, then its own).
    const auto given = [](const QByteArray& v) { return v.isEmpty() ? nullptr : v.constData(); };
    const char* keys[] = {"host", "port", "dbname", "user", "password", "client_encoding", "connect_timeout", "options",
                          "sslmode", "sslrootcert", nullptr};
    const auto connect = [&](bool zoneByName) {
        const QByteArray zoned = options + " -c TimeZone=" + workstationZone(zoneByName);
        const char* vals[] = {host.constData(), port.constData(), dbname.constData(), user.constData(), given(pw), "UTF8",
                              connectTimeout.constData(), zoned.constData(), given(sslMode), given(sslRootCert), nullptr};
        return PQconnectdbParams(keys, vals, 0);
    };
    PGconn* pg = connect(true);
    if (PQstatus(pg) != CONNECTION_OK && QString::fromUtf8(PQerrorMessage(pg)).contains(QLatin1String("\"TimeZone\""))) {
        PQfinish(pg);
        pg = connect(false);
    }
    if (PQstatus(pg) != CONNECTION_OK) {
        const QString m = QString::fromUtf8(PQerrorMessage(pg)).trimmed();
        PQfinish(pg);
        const bool auth = m.contains(QLatin1String("password authentication failed"));
        throw Error(auth ? QStringLiteral("資料庫密碼錯誤: %1").arg(m) : QStringLiteral("%1\n\n詳細訊息: %2").arg(cannotOpen, m), {},
                    auth ? Error::Kind::WrongPassword : Error::Kind::CannotOpen);
    }
    return pg;
}

class PgConnection final : public CountingConnection {
public:
    explicit PgConnection(const ConnectionInfo& info) : m_info(info) { started(openSession(m_info)); }

    ~PgConnection() override
    {
        if (m_pg) PQfinish(m_pg);
    }

    Engine engine() const override { return Engine::Postgres; }

    qlonglong exec(const QString& sql, const Params& params) override
    {
        Prepared* p = nullptr;
        return changedBy(runAfterPending(sql, params, p));
    }

    // The rows a write's result says it changed; the result is freed.
    static qlonglong changedBy(PGresult* r)
    {
        const char* n = PQcmdTuples(r);
        qlonglong changed = 0;
        std::from_chars(n, n + strlen(n), changed);
        PQclear(r);
        return changed;
    }

    void execAll(const std::vector<Command>& commands) override
    {
        // Outside a transaction each statement stands alone (a pipeline would make them one);
        // statements that are not kept prepared may change the schema: one by one.
        if (!pipelinable(commands, 2)) {
            Connection::execAll(commands);
            return;
        }
        ensureFree(commands.front().sql);
        sendAll(withPending(commands));
    }

    std::vector<Rows> queryAll(const std::vector<Command>& queries) override
    {
        if (!pipelinable(queries, 2) && !readsTogether(queries)) return Connection::queryAll(queries);
        ensureFree(queries.front().sql);
        std::vector<Rows> out;
        out.reserve(queries.size());
        const std::vector<Command> all = withPending(queries);
        sendAll(all, &out, all.size() - queries.size());
        return out;
    }

    void execLater(const std::vector<Command>& commands) override
    {
        for (const Command& c : commands) {
            checkWrite(c.sql);
            noteWrite(c.sql);
        }
        if (!pipelinable(commands, 1)) {
            execAll(commands);
            return;
        }
        ensureFree(commands.front().sql);
        m_pending.insert(m_pending.end(), commands.begin(), commands.end());
        // The replies of a pipeline wait in the socket: a bounded number held back.
        if (m_pending.size() >= kPipelineBatch) flushPending();
    }

    Rows query(const QString& sql, const Params& params) override
    {
        Prepared* p = nullptr;
        PGresult* r = runAfterPending(sql, params, p);
        return rowsFreed(r, p);
    }

    Rows queryPlannedEachRun(const QString& sql, const Params& params) override
    {
        Prepared* p = nullptr;
        PGresult* r = runPlannedEachRun(sql, params, p);
        return rowsFreed(r, p);
    }

    // A result's rows; the result is freed.
    Rows rowsFreed(PGresult* r, Prepared* p)
    {
        Rows rows = rowsOf(r, p);
        PQclear(r);
        return rows;
    }

    qlonglong execPlannedEachRun(const QString& sql, const Params& params) override
    {
        Prepared* p = nullptr;
        return changedBy(runPlannedEachRun(sql, params, p));
    }

    PGresult* runPlannedEachRun(const QString& sql, const Params& params, Prepared*& p)
    {
        ensureFree(sql);
        flushPending();
        m_planEachRun = true;
        PGresult* r = nullptr;
        try {
            r = run(sql, params, p);
        } catch (...) {
            m_planEachRun = false;
            throw;
        }
        m_planEachRun = false;
        return r;
    }

    // A whole result as rows (the column names shared with the statement's earlier results).
    Rows rowsOf(const PGresult* r, Prepared* p)
    {
        const int nf = PQnfields(r), nt = PQntuples(r);
        auto store = std::make_shared<detail::RowStore>();
        store->columns = columnsOf(r, p);
        store->width = nf;
        m_cells.start(r, nt >= kSharedTextsFrom);
        store->reserveRows(size_t(nt));
        for (int t = 0; t < nt; ++t) {
            std::vector<QVariant>& cells = store->rowSpace();
            for (int f = 0; f < nf; ++f) m_cells.append(cells, r, t, f);
        }
        return Rows(store);
    }

    std::unique_ptr<CursorImpl> openCursor(const QString& sql, const Params& params) override
    {
        return std::make_unique<PgCursor>(*this, sql, params, Cursor::Plan::AllRows, Cursor::kFirstRows);
    }

    std::unique_ptr<CursorImpl> openPlannedCursor(const QString& sql, const Params& params, Cursor::Plan plan, int firstRows) override
    {
        return std::make_unique<PgCursor>(*this, sql, params, plan, firstRows);
    }

    void execScript(const QString& sql) override { script(sql, true); }

    // The database's own tables and catalogs, never the server's shared ones: a privileged role's
    // VACUUM FULL without a list rewrites pg_database and pg_authid too, whose lock stops every new
    // connection to every database of the server while it waits and works.
    void compactDatabase(const std::function<void()>& tick, const ScratchFile&) override
    {
        QStringList tables;
        for (const Row& r : query(QString::fromUtf8(kCompactedTables), {})) tables << r.text(0);
        execScriptWatched(QStringLiteral("VACUUM (FULL, ANALYZE) ") + tables.join(QStringLiteral(", ")), tick);
    }

    // A transaction of db::Transaction's is open until its commit or rollback, though its session
    // was lost meanwhile (its statements then fail until it ends); a lost session is in none of
    // the server's.
    bool inTransaction() const override
    {
        takeUnreadReply();
        if (m_txOpen) return true;
        const PGTransactionStatusType s = PQtransactionStatus(m_pg);
        return s == PQTRANS_ACTIVE || s == PQTRANS_INTRANS || s == PQTRANS_INERROR;
    }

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

    QDateTime serverNow() override
    {
        // The server's instant, in this workstation's time zone: the zone the server's sessions
        // are set to (often UTC) is not the company's calendar.
        const QVariant ms = scalar(QStringLiteral("SELECT CAST(floor(EXTRACT(EPOCH FROM now()) * 1000) AS bigint)"));
        if (ms.isNull()) return {};
        return QDateTime::fromMSecsSinceEpoch(ms.toLongLong()).toLocalTime();
    }

    // The whole database is one key: a transaction that may write anything (Writes::Any) holds it
    // alone, those that lock what they share (Writes::Declared) hold it together, and one of work
    // tables does not take it. Sent with the transaction's first statement, ahead of it (one round
    // trip for all).
    void begin(Writes writes) override
    {
        ensureFree(QStringLiteral("BEGIN"));
        flushPending();
        m_pending = {{QStringLiteral("BEGIN"), {}}};
        if (writes != Writes::WorkTables) m_pending.push_back({databaseLock(writes), {}});
        m_beginStatements = m_pending.size();
        m_beginPending = true;
        m_txOpen = true;
        m_txWrote = false;
        m_writes = writes;
        workTablesOnly = writes == Writes::WorkTables;
        lockedKeys.clear();
    }
    Writes writesHeld() const override { return m_writes; }
    // A lock of the session, apart from the transactions' keys.
    void holdJob(const QString& job, bool on) override
    {
        exec(on ? QStringLiteral("SELECT pg_advisory_lock(hashtext('作業'), hashtext(?))")
                : QStringLiteral("SELECT pg_advisory_unlock(hashtext('作業'), hashtext(?))"),
             {job});
        if (on) m_jobs.insert(job);
        else m_jobs.remove(job);
    }
    std::unique_ptr<Connection> another() override { return std::make_unique<PgConnection>(m_info); }
    void widen(Writes writes) override
    {
        if (!inTransaction() || writes == m_writes || writes == Writes::WorkTables) return;
        m_writes = writes;
        workTablesOnly = false;
        execLater({{databaseLock(writes), {}}});
    }

    void useKeptPlans() override
    {
        if (inTransaction()) m_pending.push_back({QStringLiteral("SET LOCAL plan_cache_mode = force_generic_plan"), {}});
    }
    void commit() override
    {
        lockedKeys.clear();
        const bool held = workTablesOnly;
        workTablesOnly = false;
        if (m_beginPending && std::all_of(m_pending.begin() + std::ptrdiff_t(m_beginStatements), m_pending.end(), [](const Command& c) {
                return c.sql.startsWith(QLatin1String("SET LOCAL"));
            })) {
            // Nothing sent since the begin: nothing to commit.
            m_pending.clear();
            m_beginPending = false;
            m_txOpen = false;
            return;
        }
        // The transaction ends here, committed or not (a commit the server refuses rolls it back).
        struct Ended {
            PgConnection& c;
            ~Ended()
            {
                c.workTablesOnly = false;
                c.m_txOpen = false;
            }
        } ended{*this};
        ensureFree(QStringLiteral("COMMIT"));
        workTablesOnly = held;   // what was held back is checked as it goes
        sendAll(withPending({{QStringLiteral("COMMIT"), {}}}), nullptr, 0, nullptr, true);
    }
    void rollback() override
    {
        lockedKeys.clear();
        workTablesOnly = false;
        const bool sent = !m_beginPending;
        m_pending.clear();
        m_beginPending = false;
        m_txOpen = false;
        takeUnreadReply();
        // A lost session took its transaction with it.
        if (sent && PQstatus(m_pg) == CONNECTION_OK && PQtransactionStatus(m_pg) != PQTRANS_IDLE) script(QStringLiteral("ROLLBACK"), false);
    }

private:
    // Reads a result row by row. A list read as the user scrolls goes through a server-side cursor
    // planned for its first rows: its first screenfuls fetched alone, then a thousand rows a fetch.
    // Any other result is one plain statement streamed a row a reply (single-row mode), so that the
    // server may share its work among parallel workers, which it never does for a cursor. A stream
    // left before its end is cancelled outside a transaction (inside one, where a cancel would
    // abort the transaction, it is read to its end). The connection is busy until the cursor is at
    // its end or destroyed.
    class PgCursor final : public CursorImpl {
    public:
        PgCursor(PgConnection& c, const QString& sql, const Params& params, Cursor::Plan plan, int firstRows)
            : m_c(c), m_sql(sql), m_firstFetch(firstRows)
        {
            // A WITH may hold a statement that writes, which a cursor refuses.
            if (plan == Cursor::Plan::FirstRows && sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) declare(params);
            else stream(params);
        }
        ~PgCursor() override
        {
            if (m_fetching) {
                close(true);
            } else if (!m_done) {
                if (!m_inTransaction) cancel();
                finish(nullptr, false);
            }
        }

        bool next() override
        {
            if (m_fetching) return nextFetched();
            if (m_done) return false;
            PGresult* r = m_head ? std::exchange(m_head, nullptr) : PQgetResult(m_c.m_pg);
            const ExecStatusType s = r ? PQresultStatus(r) : PGRES_COMMAND_OK;
            if (s == PGRES_SINGLE_TUPLE || s == PGRES_TUPLES_OK) {
                if (!m_started) start(r, true);
                if (s == PGRES_SINGLE_TUPLE) {
                    QVariant* cells = nextCells();
                    for (int f = 0, nf = m_cells.width(); f < nf; ++f) m_cells.assign(cells[f], r, 0, f);
                    PQclear(r);
                    return true;
                }
            }
            // The end, or an error: the rest of the results are taken before the error is raised.
            finish(r, true);
            return false;
        }

    private:
        static constexpr int kFetch = 1000;

        void start(const PGresult* r, bool share)
        {
            m_cols = m_c.columnsOf(r, nullptr);
            m_cells.start(r, share);
            m_started = true;
        }

        // Sent unprepared, so that the server plans it for these values each time: a range of a
        // year and one of a day want different plans.
        void stream(const Params& params)
        {
            m_c.ensureFree(m_sql);
            m_c.flushPending();
            m_inTransaction = m_c.inTransaction();
            Statement scratch;
            bool cacheable = false;
            const Statement& st = m_c.prepareCall(m_sql, params, scratch, cacheable);
            m_c.noteStatement(m_sql);
            m_c.noteRoundTrip();
            if (!PQsendQueryParams(m_c.m_pg, st.text.constData(), int(params.size()), m_c.m_paramTypes.data(), m_c.m_values.data(),
                                   m_c.m_lengths.data(), m_c.m_formats.data(), 0)) {
                m_done = true;
                m_c.check(nullptr, m_sql);
            }
            m_c.m_busy = true;
            if (!PQsetSingleRowMode(m_c.m_pg)) {
                finish(nullptr, false);
                throw Error(QStringLiteral("無法逐筆讀取"), m_sql);
            }
            // A statement the server refuses fails here, as a cursor's declaration would.
            m_head = PQgetResult(m_c.m_pg);
            const ExecStatusType s = m_head ? PQresultStatus(m_head) : PGRES_COMMAND_OK;
            if (s != PGRES_SINGLE_TUPLE && s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK) finish(std::exchange(m_head, nullptr), true);
        }

        // Asks the server to stop sending the stream; what it sent meanwhile is taken by finish().
        void cancel()
        {
            if (PGcancel* c = PQgetCancel(m_c.m_pg)) {
                char error[256];
                PQcancel(c, error, int(sizeof error));
                PQfreeCancel(c);
            }
        }

        void declare(const Params& params)
        {
            m_c.ensureFree(m_sql);
            m_c.flushPending();
            m_own = !m_c.inTransaction();
            m_c.noteStatement(m_sql);
            Statement scratch;
            bool cacheable = false;
            const Statement& st = m_c.prepareCall(m_sql, params, scratch, cacheable);
            const QByteArray text = "DECLARE zelvora_rows NO SCROLL CURSOR FOR " + st.text;
            declareFirstRows(text, int(params.size()));
        }

        // A list read as the user scrolls, planned for its first rows (the server's own default): its
        // transaction begun, the cursor declared and its first screenfuls fetched in one round trip.
        void declareFirstRows(const QByteArray& declaration, int count)
        {
            PGconn* pg = m_c.m_pg;
            const QByteArray fetch = "FETCH " + QByteArray::number(m_firstFetch) + " FROM zelvora_rows";
            std::vector<QByteArray> texts;
            if (m_own) texts.emplace_back("BEGIN");
            texts.emplace_back("SET LOCAL cursor_tuple_fraction = 0.1");
            const size_t declared = texts.size();
            texts.push_back(declaration);
            if (!m_own) texts.emplace_back("SET LOCAL cursor_tuple_fraction = 1");
            texts.push_back(fetch);
            m_c.noteRoundTrip();
            if (!PQenterPipelineMode(pg)) m_c.check(nullptr, m_sql);
            size_t sent = 0;
            for (size_t i = 0; i < texts.size(); ++i, ++sent) {
                const bool withParams = i == declared;
                if (!PQsendQueryParams(pg, texts[i].constData(), withParams ? count : 0, withParams ? m_c.m_paramTypes.data() : nullptr,
                                       withParams ? m_c.m_values.data() : nullptr, withParams ? m_c.m_lengths.data() : nullptr,
                                       withParams ? m_c.m_formats.data() : nullptr, 0))
                    break;
            }
            const bool synced = PQpipelineSync(pg) == 1;
            // Every reply taken before anything is raised; the first failure is the one raised.
            PGresult* failed = nullptr;
            PGresult* rows = nullptr;
            bool lost = !synced;
            for (size_t i = 0; i < sent && !lost; ++i) {
                PGresult* r = PQgetResult(pg);
                lost = !r;
                if (!r) break;
                if (!failed && !ok(r) && PQresultStatus(r) != PGRES_PIPELINE_ABORTED) failed = r;
                else if (!failed && i + 1 == texts.size()) rows = r;
                else PQclear(r);
                PQclear(PQgetResult(pg));   // the null that ends each statement's replies
            }
            m_c.leavePipeline(lost);
            if (failed || !rows) {
                if (rows) PQclear(rows);
                if (m_own && PQtransactionStatus(pg) != PQTRANS_IDLE) PQclear(PQexec(pg, "ROLLBACK"));
                m_done = true;
                m_c.check(failed, m_sql);
            }
            m_fetching = true;
            m_c.m_busy = true;
            start(rows, PQntuples(rows) >= kSharedTextsFrom);
            m_chunk = rows;
            m_row = 0;
            m_last = PQntuples(rows) < m_firstFetch;
        }

        bool nextFetched()
        {
            if (m_done) return false;
            if (!m_chunk || m_row >= PQntuples(m_chunk)) {
                if (m_chunk) PQclear(std::exchange(m_chunk, nullptr));
                if (m_last) {
                    close(true);
                    return false;
                }
                const QByteArray fetch = "FETCH " + QByteArray::number(kFetch) + " FROM zelvora_rows";
                m_c.noteRoundTrip();
                PGresult* r = PQexec(m_c.m_pg, fetch.constData());
                if (!ok(r)) {
                    close(false);
                    m_c.check(r, m_sql);
                }
                m_chunk = r;
                m_row = 0;
                m_cells.start(r, PQntuples(r) >= kSharedTextsFrom);
                m_last = PQntuples(r) < kFetch;
                if (PQntuples(r) == 0) {
                    close(true);
                    return false;
                }
            }
            QVariant* cells = nextCells();
            for (int f = 0, nf = m_cells.width(); f < nf; ++f) m_cells.assign(cells[f], m_chunk, m_row, f);
            ++m_row;
            return true;
        }

        // Ends the cursor (and the transaction opened for it: committed, or rolled back after a
        // failure). The commit of a transaction that only read is not waited for.
        void close(bool success)
        {
            if (m_done) return;
            m_done = true;
            m_fetching = false;
            if (m_chunk) PQclear(std::exchange(m_chunk, nullptr));
            m_c.m_busy = false;
            if (m_own && success) {
                m_c.sendUnwaited("COMMIT");
                return;
            }
            m_c.noteRoundTrip();
            if (m_own) PQclear(PQexec(m_c.m_pg, "ROLLBACK"));
            else if (PQtransactionStatus(m_c.m_pg) == PQTRANS_INTRANS) PQclear(PQexec(m_c.m_pg, "CLOSE zelvora_rows"));
        }

        // Takes every result left of a stream; raises a failure among them when `raise`.
        void finish(PGresult* first, bool raise)
        {
            if (m_head) PQclear(std::exchange(m_head, nullptr));
            if (m_done) {
                if (first) PQclear(first);
                return;
            }
            m_done = true;
            PGresult* failed = nullptr;
            for (PGresult* r = first ? first : PQgetResult(m_c.m_pg); r; r = PQgetResult(m_c.m_pg)) {
                const ExecStatusType s = PQresultStatus(r);
                if (!failed && s != PGRES_SINGLE_TUPLE && s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK) failed = r;
                else PQclear(r);
            }
            m_c.m_busy = false;
            if (failed) {
                if (raise) m_c.check(failed, m_sql);
                PQclear(failed);
            }
        }

        PgConnection& m_c;
        QString m_sql;
        int m_firstFetch;               // the server-side cursor's first fetch
        CellReader m_cells;
        bool m_started = false;
        bool m_done = false;
        bool m_inTransaction = false;   // a stream runs inside a transaction
        bool m_own = false;             // the server-side cursor's transaction is its own
        PGresult* m_head = nullptr;     // a stream's first result, taken before the first next()
        // The server-side cursor.
        bool m_fetching = false, m_last = false;
        PGresult* m_chunk = nullptr;
        int m_row = 0;
    };

    // Before the connection's next use: a session the server ended meanwhile (an administrator, a
    // restart, the network) is opened again, unless a transaction begun on it went with it, which
    // then fails until its owner ends it.
    void ensureFree(const QString& sql)
    {
        if (m_busy) throw Error(QStringLiteral("連線正在逐筆讀取另一個查詢的結果"), sql);
        takeUnreadReply();
        if (sessionLost()) {
            if (m_txOpen && !m_beginPending) throw lostError(sql, {});
            reopen(sql);
        }
        if (m_jobsLost) {
            m_jobsLost = false;
            throw Error(QStringLiteral("與資料庫伺服器的連線中斷, 進行中的作業已停止, 沒有做完的部分沒有存入; 請再執行一次。"), sql,
                        Error::Kind::Lost);
        }
    }

    // A new session taken into use. Notices are not shown, but one that the server ends the session
    // (sent as it ends an idle one) is marked.
    void started(PGconn* pg)
    {
        m_pg = pg;
        m_backendPid = PQbackendPID(pg);
        m_ending = false;
        PQsetNoticeReceiver(
            pg,
            [](void* self, const PGresult* r) {
                const char* severity = PQresultErrorField(r, PG_DIAG_SEVERITY_NONLOCALIZED);
                if (severity && (std::strcmp(severity, "FATAL") == 0 || std::strcmp(severity, "PANIC") == 0))
                    static_cast<PgConnection*>(self)->m_ending = true;
            },
            this);
    }

    // Whether the session is gone, seen without waiting: what the server sent meanwhile (its notice
    // that it ends the session) is read, and the last exchange may have failed already.
    bool sessionLost()
    {
        if (m_dropped || m_ending || !m_pg || PQstatus(m_pg) != CONNECTION_OK) return true;
        if (PQconsumeInput(m_pg) == 0) return true;
        PQisBusy(m_pg);   // what was read is parsed: a notice goes to the receiver
        return m_ending || PQstatus(m_pg) != CONNECTION_OK;
    }
    // The same after a reply: the server ends the session after a fatal error.
    bool sessionEnded(const PGresult* r) const
    {
        if (m_dropped || m_ending || !m_pg || PQstatus(m_pg) != CONNECTION_OK) return true;
        const char* severity = r ? PQresultErrorField(r, PG_DIAG_SEVERITY_NONLOCALIZED) : nullptr;
        return severity && (std::strcmp(severity, "FATAL") == 0 || std::strcmp(severity, "PANIC") == 0);
    }

    // A new session in place of the lost one. Of the old one it keeps only what was held back for a
    // transaction not yet begun on the server; the jobs it held are gone with it, so the work holding
    // one fails at its next statement.
    void reopen(const QString& sql)
    {
        forgetAll(false);
        m_forgotten.clear();
        m_replyUnread = false;
        m_dropped = false;
        if (!m_beginPending) {
            m_pending.clear();
            lockedKeys.clear();
        }
        m_jobsLost = m_jobsLost || !m_jobs.isEmpty();
        m_jobs.clear();
        if (m_pg) PQfinish(std::exchange(m_pg, nullptr));
        try {
            started(openSession(m_info, QStringLiteral("與資料庫伺服器的連線中斷, 重新連線也沒有成功, 這項作業沒有完成。\n"
                                                       "請確認伺服器已啟動、網路連線正常後再試一次。")));
        } catch (const Error& e) {
            if (e.kind() != Error::Kind::CannotOpen) throw;
            throw Error(e.message(), sql, Error::Kind::CannotOpen);
        }
    }

    // A session lost with nothing of its work stored: outside a transaction a read or a statement
    // that writes nothing, inside one the whole transaction (the server rolls back what a session
    // it lost had begun). A read, with nothing written in its transaction so far, is said as one.
    Error lostError(const QString& sql, const QString& detail) const
    {
        if (!m_txOpen && mayHaveWritten(sql)) return unsureError(sql);
        const bool read = !mayHaveWritten(sql) && !(m_txOpen && m_txWrote);
        const QString d = detail.isEmpty() ? QString::fromUtf8(m_pg ? PQerrorMessage(m_pg) : "").trimmed() : detail;
        return Error((read ? QStringLiteral("與資料庫伺服器的連線中斷, 資料讀取沒有完成。\n")
                           : QStringLiteral("與資料庫伺服器的連線中斷, 這項作業沒有完成, 資料沒有存入。\n")) +
                         QStringLiteral("請再試一次; 若仍無法連線, 請確認伺服器已啟動、網路連線正常。%1")
                             .arg(d.isEmpty() ? QString() : QStringLiteral("\n\n詳細訊息: ") + d),
                     sql, Error::Kind::Lost);
    }
    // A statement that may write, sent or held back inside the transaction.
    void noteWrite(const QString& sql)
    {
        if (m_txOpen && !m_txWrote && mayHaveWritten(sql)) m_txWrote = true;
    }
    // A session lost while a write of its own was under way (a commit, a statement outside a
    // transaction) whose outcome the server could not be asked.
    static Error unsureError(const QString& sql)
    {
        return Error(QStringLiteral("與資料庫伺服器的連線在存入確認之前中斷, 伺服器也沒有再回應, 無法確定這次的資料是否已存入。\n"
                                    "請在連線恢復後查看這筆資料, 確認是否需要重新輸入。"),
                     sql, Error::Kind::LostUnsure);
    }
    static bool mayHaveWritten(const QString& sql)
    {
        static const QRegularExpression none(QStringLiteral("^\\s*(SELECT|ROLLBACK|BEGIN|SET|SHOW|FETCH|CLOSE|DECLARE|DEALLOCATE)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
        return !none.match(sql).hasMatch();
    }

    enum class Outcome { Committed, RolledBack, Unknown };
    // What became of a commit whose reply the lost session never brought, asked on a new session:
    // the old one is ended first where the server still keeps it (its transaction then ends one way
    // or the other), then the transaction `id` looked up. The server is waited for while it restarts.
    Outcome commitOutcome(const QByteArray& id, const QString& sql)
    {
        const int pid = m_backendPid;
        const QByteArray pidText = QByteArray::number(pid), low = QByteArray::number(id.toULongLong() & 0xFFFFFFFFull);
        QElapsedTimer waited;
        waited.start();
        for (int attempt = 0;; ++attempt) {
            if (attempt > 0) {
                if (waited.elapsed() > kOutcomeWait) return Outcome::Unknown;
                QThread::msleep(200);
            }
            try {
                reopen(sql);
            } catch (const Error&) {
                continue;
            }
            const char* end[] = {pidText.constData(), low.constData()};
            PQclear(PQexecParams(m_pg, "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE pid = $1 AND backend_xid::text = $2",
                                 2, nullptr, end, nullptr, nullptr, 0));
            const char* asked[] = {id.constData()};
            PGresult* r = PQexecParams(m_pg, "SELECT pg_xact_status(CAST($1 AS xid8))", 1, nullptr, asked, nullptr, nullptr, 0);
            const bool answered = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
            const QByteArray status = answered && !PQgetisnull(r, 0, 0) ? QByteArray(PQgetvalue(r, 0, 0)) : QByteArray();
            PQclear(r);
            if (status == "committed") return Outcome::Committed;
            if (status == "aborted") return Outcome::RolledBack;
            if (answered && status.isEmpty()) return Outcome::Unknown;   // too old for the server to know
        }
    }
    static constexpr qint64 kOutcomeWait = 60000;

    // A statement whose reply nobody reads (a read's own commit): sent now, its reply taken before
    // the connection's next use. A failure there is ignored; the transaction has ended either way.
    void sendUnwaited(const char* sql)
    {
        m_replyUnread = PQsendQuery(m_pg, sql) == 1;
    }
    void takeUnreadReply() const
    {
        if (!m_replyUnread) return;
        m_replyUnread = false;
        while (PGresult* r = PQgetResult(m_pg)) PQclear(r);
    }

    // Multi-statement text without parameters, run as it is.
    void script(const QString& sql, bool mayChangeSchema)
    {
        ensureFree(sql);
        checkWrite(sql);
        noteWrite(sql);
        flushPending();
        noteStatement(sql, statementsIn(sql));
        noteRoundTrip();
        PGresult* r = PQexec(m_pg, serverStatement(sql, false).text.constData());
        if (mayChangeSchema && changesSchema(sql)) forgetAll(!forgetsPrepared(sql));
        check(r, sql);
        PQclear(r);
    }

    // Binds the parameters into the reused buffers; returns the statement's text entry.
    Statement& prepareCall(const QString& sql, const Params& params, Statement& scratch, bool& cacheable)
    {
        Statement* st = &scratch;
        // The statement of the last call again, recognised by its text's storage (a shared copy
        // is kept, so equal storage means equal text).
        if (m_planEachRun) {
            // An unnamed statement: the server plans it for these values.
            cacheable = false;
            scratch.take(serverStatement(sql));
        } else if (m_last && m_lastSql.constData() == sql.constData() && m_lastSql.size() == sql.size()) {
            cacheable = true;
            st = m_last;
        } else if ((cacheable = isCacheable(sql) && !selectsAll(sql))) {
            auto it = m_statements.find(sql);
            if (it == m_statements.end()) {
                if (m_statements.size() >= kMaxCachedStatements) forgetAll(true);
                Statement fresh;
                fresh.take(serverStatement(sql));
                it = m_statements.emplace(sql, std::move(fresh)).first;
            }
            st = m_last = &it->second;
            m_lastSql = it->first;
        } else {
            scratch.take(serverStatement(sql));
        }
        st = &st->forValues(params);
        if (st->count != int(params.size()))
            throw Error(QStringLiteral("參數個數不符: 需要 %1 個, 傳入 %2 個").arg(st->count).arg(params.size()), sql);
        const size_t n = params.size();
        if (m_bound.size() < n) m_bound.resize(n);
        m_values.resize(n);
        m_lengths.resize(n);
        m_formats.resize(n);
        m_paramTypes.resize(n);
        for (size_t i = 0; i < n; ++i) {
            BoundValue& b = m_bound[i];
            bindValue(params[i], b);
            m_formats[i] = 0;
            switch (b.kind) {
            case BoundValue::Kind::Null:
                m_paramTypes[i] = 0;
                m_values[i] = nullptr;
                m_lengths[i] = 0;
                continue;
            case BoundValue::Kind::Integer:
            case BoundValue::Kind::Real:
                m_paramTypes[i] = b.kind == BoundValue::Kind::Integer ? kInt8 : kFloat8;
                writeNumberText(b);
                break;
            case BoundValue::Kind::Blob:
                m_paramTypes[i] = kBytea;
                m_formats[i] = 1;
                break;
            case BoundValue::Kind::Text: m_paramTypes[i] = 0; break;
            }
            m_values[i] = b.bytes.constData();
            m_lengths[i] = int(b.bytes.size());
        }
        return *st;
    }

    // The statement prepared for these parameter types, prepared now when it is not yet.
    Prepared& preparedFor(const QString& sql, Statement& entry)
    {
        for (Prepared& p : entry.prepared)
            if (p.types == m_paramTypes) return p;
        flushForgotten();
        Prepared p;
        p.name = "zs" + QByteArray::number(++m_counter);
        p.types = m_paramTypes;
        noteRoundTrip();
        PGresult* r = PQprepare(m_pg, p.name.constData(), entry.text.constData(), int(p.types.size()), p.types.data());
        check(r, sql);
        PQclear(r);
        entry.prepared.push_back(std::move(p));
        return entry.prepared.back();
    }

    // Runs a statement to its whole result. A cached plan the schema has outdated is prepared
    // again and the statement retried, unless a transaction it aborted is open.
    PGresult* run(const QString& sql, const Params& params, Prepared*& used)
    {
        ensureFree(sql);
        checkWrite(sql);
        noteWrite(sql);
        for (int attempt = 0;; ++attempt) {
            Statement scratch;
            bool cacheable = false;
            Statement& st = prepareCall(sql, params, scratch, cacheable);
            PGresult* r;
            used = nullptr;
            noteStatement(sql);
            noteRoundTrip();
            if (cacheable) {
                used = &preparedFor(sql, st);
                r = PQexecPrepared(m_pg, used->name.constData(), int(params.size()), m_values.data(), m_lengths.data(),
                                   m_formats.data(), 0);
            } else {
                r = PQexecParams(m_pg, st.text.constData(), int(params.size()), m_paramTypes.data(), m_values.data(),
                                 m_lengths.data(), m_formats.data(), 0);
                if (!isCacheable(sql) && changesSchema(sql)) forgetAll(!forgetsPrepared(sql));
            }
            if (ok(r)) return r;
            // A read outside a transaction whose session ended under it is read again on a new one.
            if (attempt == 0 && !inTransaction() && !mayHaveWritten(sql) && sessionEnded(r)) {
                PQclear(r);
                reopen(sql);
                continue;
            }
            if (used && isStale(r)) {
                forget(sql);
                if (attempt == 0 && !inTransaction()) {
                    PQclear(r);
                    continue;
                }
            }
            check(r, sql);
        }
    }

    // Whether `commands` go in a pipeline: inside a transaction, at least `least` of them with those
    // held back, all kept prepared or savepoints (the others may change the schema).
    bool pipelinable(const std::vector<Command>& commands, size_t least) const
    {
        if (commands.empty() || commands.size() + m_pending.size() < least || !inTransaction()) return false;
        for (const Command& c : commands)
            if (!(isCacheable(c.sql) || isSavepoint(c.sql)) || selectsAll(c.sql)) return false;
        return true;
    }

    // Plain reads outside a transaction go together as well (a SELECT * too, sent as it is, not
    // kept prepared): the pipeline makes them one implicit transaction, which only reads (one
    // state of the database for all of them).
    bool readsTogether(const std::vector<Command>& queries) const
    {
        if (queries.size() < 2 || !m_pending.empty() || inTransaction()) return false;
        static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\b"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression locks(QStringLiteral("\\bFOR\\s+(UPDATE|SHARE|NO\\s+KEY|KEY)\\b"), QRegularExpression::CaseInsensitiveOption);
        for (const Command& c : queries)
            if (!select.match(c.sql).hasMatch() || locks.match(c.sql).hasMatch()) return false;
        return true;
    }

    std::vector<Command> withPending(const std::vector<Command>& commands) const
    {
        std::vector<Command> all = m_pending;
        all.insert(all.end(), commands.begin(), commands.end());
        return all;
    }

    // Sends what was held back, alone.
    void flushPending()
    {
        if (m_pending.empty()) return;
        const std::vector<Command> all = m_pending;
        sendAll(all);
    }

    // A statement run to its whole result, after the statements held back (in one pipeline with them).
    PGresult* runAfterPending(const QString& sql, const Params& params, Prepared*& used)
    {
        if (m_pending.empty()) return run(sql, params, used);
        if (!pipelinable({{sql, params}}, 1)) {
            ensureFree(sql);
            flushPending();
            return run(sql, params, used);
        }
        ensureFree(sql);
        PGresult* last = nullptr;
        sendAll(withPending({{sql, params}}), nullptr, 0, &last);
        used = nullptr;
        return last;
    }

    // Sends `commands` in pipelines (their replies wait in the socket until the sync: a bounded
    // number at a time); the rows of those from `rowsFrom` on go to `results`, the last one's result
    // to `last`. Each is prepared before anything is sent, so a statement the server refuses to
    // prepare leaves what was held back in place; then what was held back counts as sent. With
    // `commit` the last one is the transaction's COMMIT.
    void sendAll(const std::vector<Command>& commands, std::vector<Rows>* results = nullptr, size_t rowsFrom = 0,
                 PGresult** last = nullptr, bool commit = false)
    {
        for (const Command& c : commands) {
            checkWrite(c.sql);
            noteWrite(c.sql);
        }
        for (const Command& c : commands) {
            Statement scratch;
            bool cacheable = false;
            Statement& st = prepareCall(c.sql, c.params, scratch, cacheable);
            if (cacheable) preparedFor(c.sql, st);
        }
        m_pending.clear();
        m_beginPending = false;
        for (size_t from = 0; from < commands.size(); from += kPipelineBatch) {
            const size_t to = std::min(commands.size(), from + kPipelineBatch);
            const bool end = to == commands.size();
            pipeline(commands, from, to, results, rowsFrom, end ? last : nullptr, end && commit);
        }
    }

    // Runs commands [from, to) in one pipeline, inside the open transaction (or the one the first
    // begins); the rows of those from `rowsFrom` on go to `results` when given, the last one's result
    // to `last` when given. With `commit` the last one commits: the transaction's id is asked ahead
    // of it and its reply sent at once, so that a commit whose own reply is lost with the session
    // can be looked up (an id that never came means the server never got as far as the commit).
    void pipeline(const std::vector<Command>& commands, size_t from, size_t to, std::vector<Rows>* results, size_t rowsFrom,
                  PGresult** last, bool commit = false)
    {
        // Prepared first (a preparation waits for its reply), then sent together; statements not
        // kept prepared (BEGIN, COMMIT) go as they are.
        std::vector<QByteArray> prepared;   // empty: not kept prepared
        for (size_t i = from; i < to; ++i) {
            Statement scratch;
            bool cacheable = false;
            Statement& st = prepareCall(commands[i].sql, commands[i].params, scratch, cacheable);
            prepared.push_back(cacheable ? preparedFor(commands[i].sql, st).name : QByteArray());
        }
        if (!PQenterPipelineMode(m_pg)) check(nullptr, commands[from].sql);
        noteRoundTrip();
        constexpr size_t kIdSlot = size_t(-1);
        std::vector<size_t> answers;   // what each reply answers: a command, or the transaction's id
        for (size_t i = from; i < to; ++i) {
            if (commit && i + 1 == to) {
                if (!PQsendQueryParams(m_pg, "SELECT pg_current_xact_id_if_assigned()", 0, nullptr, nullptr, nullptr, nullptr, 0) ||
                    !PQsendFlushRequest(m_pg))
                    break;
                answers.push_back(kIdSlot);
            }
            Statement scratch;
            bool cacheable = false;
            const Statement& st = prepareCall(commands[i].sql, commands[i].params, scratch, cacheable);
            noteStatement(commands[i].sql);
            const int n = int(commands[i].params.size());
            const int queued = !prepared[i - from].isEmpty()
                               ? PQsendQueryPrepared(m_pg, prepared[i - from].constData(), n, m_values.data(), m_lengths.data(),
                                                     m_formats.data(), 0)
                               : PQsendQueryParams(m_pg, st.text.constData(), n, m_paramTypes.data(), m_values.data(),
                                                   m_lengths.data(), m_formats.data(), 0);
            if (!queued) break;
            answers.push_back(i);
        }
        const size_t sent = size_t(std::count_if(answers.begin(), answers.end(), [](size_t s) { return s != kIdSlot; }));
        const bool synced = PQpipelineSync(m_pg) == 1;
        // Every reply is taken before anything is raised; the first failure is the one raised.
        PGresult* failed = nullptr;
        size_t failedAt = from;
        bool lost = !synced, idKnown = false, committed = false;
        QByteArray id;   // empty: the transaction wrote nothing
        for (size_t k = 0; k < answers.size() && !lost; ++k) {
            PGresult* r = PQgetResult(m_pg);
            lost = !r;
            if (answers[k] == kIdSlot) {
                if (r && PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) {
                    idKnown = true;
                    if (!PQgetisnull(r, 0, 0)) id = PQgetvalue(r, 0, 0);
                    PQclear(r);
                } else if (!failed && r && PQresultStatus(r) != PGRES_PIPELINE_ABORTED) {
                    failed = r;   // raised as the commit's
                    failedAt = to - 1;
                } else if (r) {
                    PQclear(r);
                }
                if (r) PQclear(PQgetResult(m_pg));
                if (idKnown && commitReplyLoss() && commitReplyLoss()()) lost = m_dropped = true;
                continue;
            }
            const size_t i = answers[k];
            if (!failed && !ok(r) && PQresultStatus(r) != PGRES_PIPELINE_ABORTED) {
                failed = r;
                failedAt = i;
            } else if (r) {
                const bool good = !failed && ok(r);
                if (good && commit && i + 1 == to) committed = true;
                if (good && results && i >= rowsFrom) results->push_back(rowsOf(r, nullptr));
                if (good && last && i + 1 == to) {
                    *last = r;
                } else {
                    PQclear(r);
                }
            }
            if (r) PQclear(PQgetResult(m_pg));   // the null that ends each statement's replies
        }
        leavePipeline(lost);
        const QString& sql = commands[failedAt].sql;
        if (failed || sent < to - from || lost) {
            if (last && *last) PQclear(std::exchange(*last, nullptr));
        }
        if (commit && !committed && idKnown && !id.isEmpty() && sessionEnded(failed)) {
            // The commit went out but its reply did not come back: the server is asked what became of it.
            if (failed) PQclear(failed);
            switch (commitOutcome(id, commands[to - 1].sql)) {
            case Outcome::Committed: return;
            case Outcome::RolledBack: throw lostError(commands[to - 1].sql, {});
            case Outcome::Unknown: throw unsureError(commands[to - 1].sql);
            }
        }
        if (failed) {
            if (isStale(failed) && !prepared[failedAt - from].isEmpty()) forget(sql);
            check(failed, sql);
        }
        if (sent < to - from || lost) check(nullptr, commands[from + sent < to ? from + sent : from].sql);
        // Nothing failed, yet the commit was not answered: never taken as done.
        if (commit && !committed) check(nullptr, commands[to - 1].sql);
    }

    // After a pipeline's replies were taken: the sync's own too (unless the connection was lost),
    // then out of pipeline mode.
    void leavePipeline(bool lost)
    {
        if (!lost)
            for (PGresult* r = PQgetResult(m_pg); r; r = PQgetResult(m_pg)) {
                const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
                PQclear(r);
                if (sync) break;
            }
        PQexitPipelineMode(m_pg);
    }

    // The result's column names, shared between results of one statement while they stay the same.
    std::shared_ptr<const QStringList> columnsOf(const PGresult* r, Prepared* p)
    {
        const int n = PQnfields(r);
        if (p) {
            bool same = int(p->names.size()) == n;
            for (int i = 0; same && i < n; ++i) same = p->names[size_t(i)] == PQfname(r, i);
            if (same) return p->cols;
        }
        auto cols = std::make_shared<QStringList>();
        std::vector<QByteArray> names;
        for (int i = 0; i < n; ++i) {
            names.emplace_back(PQfname(r, i));
            cols->append(QString::fromUtf8(names.back()));
        }
        if (p) {
            p->names = std::move(names);
            p->cols = cols;
        }
        return cols;
    }

    // A prepared plan the server no longer accepts: the tables changed under it, or it is gone.
    static bool isStale(const PGresult* r)
    {
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        const QByteArray s(state ? state : "");
        if (s == "26000") return true;
        const char* m = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        return s == "0A000" && m && QByteArray(m).contains("cached plan must not change result type");
    }

    // Forgets a statement's prepared forms; the server drops them when it next can.
    void forget(const QString& sql)
    {
        auto it = m_statements.find(sql);
        if (it == m_statements.end()) return;
        it->second.eachPrepared([this](Prepared& p) { m_forgotten.push_back(p.name); });
        if (m_last == &it->second) m_last = nullptr;
        m_statements.erase(it);
    }

    void forgetAll(bool stillOnServer)
    {
        if (stillOnServer)
            for (auto& [sql, st] : m_statements) st.eachPrepared([this](Prepared& p) { m_forgotten.push_back(p.name); });
        m_statements.clear();
        m_last = nullptr;
    }

    // Outside transactions only, so that a failure here cannot abort the caller's work.
    void flushForgotten()
    {
        takeUnreadReply();
        if (m_forgotten.empty() || PQtransactionStatus(m_pg) != PQTRANS_IDLE) return;
        QByteArray sql;
        for (const QByteArray& name : m_forgotten) sql += "DEALLOCATE " + name + ";";
        m_forgotten.clear();
        noteRoundTrip();
        PQclear(PQexec(m_pg, sql.constData()));
    }

    static bool ok(const PGresult* r)
    {
        const ExecStatusType s = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY;
    }

    void check(PGresult* r, const QString& sql)
    {
        if (ok(r)) return;
        const QString m = QString::fromUtf8(r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : PQerrorMessage(m_pg));
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        const Error::Kind kind = kindOf(state);
        const bool ended = sessionEnded(r);
        if (r) PQclear(r);
        const QString text = m.isEmpty() ? QString::fromUtf8(PQerrorMessage(m_pg)).trimmed() : m.trimmed();
        if (ended) throw lostError(sql, text);
        throw Error(text, sql, kind);
    }

    static constexpr size_t kPipelineBatch = 64;
    static QString databaseLock(Writes writes)
    {
        return writes == Writes::Any ? QStringLiteral("SELECT pg_advisory_xact_lock(7305202612)")
                                     : QStringLiteral("SELECT pg_advisory_xact_lock_shared(7305202612)");
    }
    ConnectionInfo m_info;
    size_t m_beginStatements = 0;   // begin()'s
    Writes m_writes = Writes::Any;

    PGconn* m_pg = nullptr;
    int m_backendPid = 0;   // the server's process of the session
    bool m_txOpen = false;   // between begin() and the commit or rollback
    bool m_txWrote = false;   // the open transaction has a statement that may write
    QSet<QString> m_jobs;   // holdJob's, held by the session
    bool m_jobsLost = false;   // the session holding some was lost
    bool m_dropped = false;   // commitReplyLoss dropped the session
    bool m_ending = false;   // the server said it ends the session
    bool m_busy = false;   // a cursor is reading
    mutable bool m_replyUnread = false;   // sendUnwaited's reply is still to be taken
    bool m_planEachRun = false;   // the next statement unnamed, planned for its values
    // Statements held back (db::execLater, the begin), sent ahead of the next one in its pipeline.
    std::vector<Command> m_pending;
    bool m_beginPending = false;   // the begin is among them: nothing of the transaction sent yet
    quint64 m_counter = 0;
    std::unordered_map<QString, Statement> m_statements;
    Statement* m_last = nullptr;   // in m_statements, for the text m_lastSql
    QString m_lastSql;
    std::vector<QByteArray> m_forgotten;
    // Buffers of one call, reused.
    std::vector<BoundValue> m_bound;
    std::vector<const char*> m_values;
    std::vector<int> m_lengths, m_formats;
    std::vector<Oid> m_paramTypes;
    CellReader m_cells;   // of rowsOf
};

} // namespace

std::unique_ptr<Connection> openPostgres(const ConnectionInfo& info) { return std::make_unique<PgConnection>(info); }

void setCommitReplyLoss(std::function<bool()> loss) { commitReplyLoss() = std::move(loss); }

std::unique_ptr<Connection> open(const ConnectionInfo& info)
{
    if (info.engine == Engine::Postgres) return openPostgres(info);
    prepareSqliteProcess();
    return openSqlite(info);
}

} // namespace db
