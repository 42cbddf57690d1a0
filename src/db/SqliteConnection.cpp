// The embedded engine: an SQLCipher file keyed with the installation's password.
#include "db/Database.h"
#include "db/engines.h"
#include <QDate>
#include <QRegularExpression>
#include <sqlite3.h>

namespace db {
namespace {

Error::Kind kindOf(int rc)
{
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: return Error::Kind::UniqueViolation;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Error::Kind::Busy;
    case SQLITE_NOTADB: return Error::Kind::WrongPassword;
    case SQLITE_CANTOPEN: return Error::Kind::CannotOpen;
    default: return Error::Kind::Other;
    }
}

// Jet functions the saved queries use.
void fnVal(sqlite3_context* ctx, int, sqlite3_value** v)
{
    switch (sqlite3_value_type(v[0])) {
    case SQLITE_NULL: sqlite3_result_int(ctx, 0); return;
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(v[0])); return;
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(v[0])); return;
    default: {
        const double d = jetVal(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v[0]))));
        if (d == double(sqlite3_int64(d)) && std::abs(d) < 9e15) sqlite3_result_int64(ctx, sqlite3_int64(d));
        else sqlite3_result_double(ctx, d);
    }
    }
}

bool truthy(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return false;
    case SQLITE_INTEGER: return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT: return sqlite3_value_double(v) != 0.0;
    default: return jetVal(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)))) != 0.0;
    }
}

void fnIif(sqlite3_context* ctx, int, sqlite3_value** v) { sqlite3_result_value(ctx, truthy(v[0]) ? v[1] : v[2]); }

QString textArg(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)));
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
}

void fnFormat(sqlite3_context* ctx, int, sqlite3_value** v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const double d = sqlite3_value_type(v[0]) == SQLITE_TEXT ? jetVal(textArg(v[0])) : sqlite3_value_double(v[0]);
    resultText(ctx, jetFormat(d, textArg(v[1])));
}

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultText(ctx, textArg(v[0]).left(qMax(0, sqlite3_value_int(v[1]))));
}

void fnRight(sqlite3_context* ctx, int, sqlite3_value** v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultText(ctx, textArg(v[0]).right(qMax(0, sqlite3_value_int(v[1]))));
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const QString s = textArg(v[0]);
    const int start = qMax(1, sqlite3_value_int(v[1])) - 1;
    resultText(ctx, argc > 2 ? s.mid(start, qMax(0, sqlite3_value_int(v[2]))) : s.mid(start));
}

// roc_days(text): the day number (days since 1970-01-01) of a RocDate "YYYMMDD" or "YYMMDD";
// null for anything else. jet_date(): today's RocDate on this workstation's clock.
void fnRocDays(sqlite3_context* ctx, int, sqlite3_value** v)
{
    const QString s = textArg(v[0]).trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{6,7}$"));
    if (!digits.match(s).hasMatch()) return sqlite3_result_null(ctx);
    const int n = int(s.size());
    const QDate d(s.left(n - 4).toInt() + 1911, s.mid(n - 4, 2).toInt(), s.right(2).toInt());
    if (!d.isValid()) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, QDate(1970, 1, 1).daysTo(d));
}

void fnJetDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QDate d = QDate::currentDate();
    resultText(ctx, QStringLiteral("%1%2%3")
                        .arg(d.year() - 1911, 3, 10, QLatin1Char('0'))
                        .arg(d.month(), 2, 10, QLatin1Char('0'))
                        .arg(d.day(), 2, 10, QLatin1Char('0')));
}

// LEFT and RIGHT are join keywords to SQLite's parser: calls of the Jet functions
// left(…) / right(…) outside quotes become jet_left(…) / jet_right(…).
QString rewriteJetCalls(const QString& sql)
{
    if (!sql.contains(QLatin1String("left"), Qt::CaseInsensitive) && !sql.contains(QLatin1String("right"), Qt::CaseInsensitive))
        return sql;
    static const QRegularExpression call(QStringLiteral("\\b(left|right)\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    QString out;
    QChar quote;
    int from = 0;
    auto flush = [&](int to) {
        QString part = sql.mid(from, to - from);
        part.replace(call, QStringLiteral("jet_\\1("));
        out += part;
    };
    for (int i = 0; i < sql.size(); ++i) {
        const QChar ch = sql[i];
        if (quote.isNull() && (ch == '\'' || ch == '"')) {
            flush(i);
            quote = ch;
            from = i;
        } else if (!quote.isNull() && ch == quote) {
            out += sql.mid(from, i - from + 1);
            quote = QChar();
            from = i + 1;
        }
    }
    if (quote.isNull()) flush(int(sql.size()));
    else out += sql.mid(from);
    return out;
}

class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(const ConnectionInfo& info)
    {
        const QByteArray path = info.path.toUtf8();
        int rc = sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) {
            const QString m = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
            sqlite3_close(m_db);
            m_db = nullptr;
            throw Error(QStringLiteral("無法開啟資料庫 %1: %2").arg(info.path, m), {}, Error::Kind::CannotOpen, rc);
        }
        sqlite3_extended_result_codes(m_db, 1);
        const QByteArray key = info.password.toUtf8();
        if (!key.isEmpty()) sqlite3_key(m_db, key.constData(), key.size());
        sqlite3_busy_timeout(m_db, 60000);
        // The first read decrypts page 1: a wrong key fails here.
        rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
            if (rc == SQLITE_NOTADB)
                throw Error(QStringLiteral("資料庫密碼錯誤，或檔案不是本系統的資料庫: %1").arg(info.path), {},
                            Error::Kind::WrongPassword, rc);
            throw Error(QStringLiteral("無法開啟資料庫 %1 (錯誤碼 %2)").arg(info.path).arg(rc), {}, kindOf(rc), rc);
        }
        execScript(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON"));
        const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        sqlite3_create_function(m_db, "jet_val", 1, flags, nullptr, fnVal, nullptr, nullptr);
        sqlite3_create_function(m_db, "jet_iif", 3, flags, nullptr, fnIif, nullptr, nullptr);
        sqlite3_create_function(m_db, "jet_format", 2, flags, nullptr, fnFormat, nullptr, nullptr);
        sqlite3_create_function(m_db, "jet_left", 2, flags, nullptr, fnLeft, nullptr, nullptr);
        sqlite3_create_function(m_db, "jet_right", 2, flags, nullptr, fnRight, nullptr, nullptr);
        sqlite3_create_function(m_db, "jet_mid", 2, flags, nullptr, fnMid, nullptr, nullptr);
        sqlite3_create_function(m_db, "jet_mid", 3, flags, nullptr, fnMid, nullptr, nullptr);
        sqlite3_create_function(m_db, "roc_days", 1, flags, nullptr, fnRocDays, nullptr, nullptr);
        sqlite3_create_function(m_db, "jet_date", 0, SQLITE_UTF8, nullptr, fnJetDate, nullptr, nullptr);
    }

    ~SqliteConnection() override
    {
        if (m_db) sqlite3_close_v2(m_db);
    }

    Engine engine() const override { return Engine::SQLite; }

    qlonglong exec(const QString& sql, const Params& params) override
    {
        sqlite3_stmt* st = prepare(sql, params);
        const int rc = stepRetrying(st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) fail(st, sql, rc);
        sqlite3_finalize(st);
        return sqlite3_changes(m_db);
    }

    Rows query(const QString& sql, const Params& params) override
    {
        sqlite3_stmt* st = prepare(sql, params);
        const int n = sqlite3_column_count(st);
        auto cols = std::make_shared<QStringList>();
        for (int i = 0; i < n; ++i) cols->append(QString::fromUtf8(sqlite3_column_name(st, i)));
        std::vector<Row> rows;
        int rc;
        while ((rc = stepRetrying(st)) == SQLITE_ROW) {
            std::vector<QVariant> vals;
            vals.reserve(size_t(n));
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_NULL: vals.emplace_back(); break;
                case SQLITE_INTEGER: vals.emplace_back(qlonglong(sqlite3_column_int64(st, i))); break;
                case SQLITE_FLOAT: vals.emplace_back(sqlite3_column_double(st, i)); break;
                case SQLITE_BLOB: {
                    const void* p = sqlite3_column_blob(st, i);
                    vals.emplace_back(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st, i)));
                    break;
                }
                default:
                    vals.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                                        sqlite3_column_bytes(st, i)));
                }
            }
            rows.emplace_back(cols, std::move(vals));
        }
        if (rc != SQLITE_DONE) fail(st, sql, rc);
        sqlite3_finalize(st);
        return Rows(cols, std::move(rows));
    }

    void execScript(const QString& sql) override
    {
        char* err = nullptr;
        const int rc = sqlite3_exec(m_db, rewriteJetCalls(sql).toUtf8().constData(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            QString m = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_free(err);
            throw Error(m, sql, kindOf(sqlite3_extended_errcode(m_db)), rc);
        }
    }

    bool inTransaction() const override { return !sqlite3_get_autocommit(m_db); }

    bool hasTable(const QString& name) override
    {
        return !query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND lower(name) = lower(?)"),
                      {name})
                    .empty();
    }

    QStringList columnsOf(const QString& table) override
    {
        QString quoted = table;
        quoted.replace('"', QStringLiteral("\"\""));
        QStringList out;
        for (const Row& r : query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted), {})) out << r.text("name");
        return out;
    }

    void begin() override { execScript(QStringLiteral("BEGIN IMMEDIATE")); }
    void commit() override { execScript(QStringLiteral("COMMIT")); }
    void rollback() override
    {
        if (inTransaction()) execScript(QStringLiteral("ROLLBACK"));
    }

private:
    sqlite3_stmt* prepare(const QString& sql, const Params& params)
    {
        sqlite3_stmt* st = nullptr;
        const QByteArray text = rewriteJetCalls(sql).toUtf8();
        int rc = sqlite3_prepare_v2(m_db, text.constData(), text.size(), &st, nullptr);
        if (rc != SQLITE_OK) {
            const QString m = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_finalize(st);
            throw Error(m, sql, kindOf(sqlite3_extended_errcode(m_db)), rc);
        }
        const int expected = sqlite3_bind_parameter_count(st);
        if (expected != int(params.size())) {
            sqlite3_finalize(st);
            throw Error(QStringLiteral("參數個數不符: 需要 %1 個, 傳入 %2 個").arg(expected).arg(params.size()), sql);
        }
        for (int i = 0; i < expected; ++i) {
            const QVariant& v = params[size_t(i)];
            const int idx = i + 1;
            if (v.isNull()) {
                rc = sqlite3_bind_null(st, idx);
                continue;
            }
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::Long: rc = sqlite3_bind_int64(st, idx, v.toLongLong()); break;
            case QMetaType::Double:
            case QMetaType::Float: rc = sqlite3_bind_double(st, idx, v.toDouble()); break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(st, idx, b.constData(), b.size(), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray b = v.toString().toUtf8();
                rc = sqlite3_bind_text(st, idx, b.constData(), b.size(), SQLITE_TRANSIENT);
            }
            }
            if (rc != SQLITE_OK) fail(st, sql, rc);
        }
        return st;
    }

    // The busy timeout covers lock waits; a snapshot conflict in WAL is retried briefly.
    int stepRetrying(sqlite3_stmt* st)
    {
        int rc;
        for (int attempt = 0;; ++attempt) {
            rc = sqlite3_step(st);
            if ((rc & 0xff) != SQLITE_BUSY || inTransaction() || attempt > 200) return rc;
            sqlite3_reset(st);
            sqlite3_sleep(50);
        }
    }

    [[noreturn]] void fail(sqlite3_stmt* st, const QString& sql, int rc)
    {
        const int ext = sqlite3_extended_errcode(m_db);
        const QString m = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(st);
        throw Error(m, sql, kindOf(ext), rc);
    }

    sqlite3* m_db = nullptr;
};

} // namespace

std::unique_ptr<Connection> openSqlite(const ConnectionInfo& info) { return std::make_unique<SqliteConnection>(info); }

} // namespace db
