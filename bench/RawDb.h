#pragma once
// The engines' own C APIs, for the hand-written side of each benchmark step: the rows fetched
// and turned into Qt values, as a program without the db layer would.
#include "db/Database.h"
#include <map>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;

namespace bench {

class RawDb {
public:
    explicit RawDb(const db::ConnectionInfo& info);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs the statement ('?' placeholders, values as text/number) and reads every cell of every
    // row; returns the number of rows. Throws std::runtime_error.
    int fetch(const QString& sql, const db::Params& params = {});
    // Statements without rows, one after the other (BEGIN ... ROLLBACK).
    void exec(const QString& sql, const db::Params& params = {});
    // Ends a failed transaction: a rollback that fails in turn (a connection lost) is let be, so
    // that the caller raises the first failure.
    void rollbackQuietly();

    using Cells = std::vector<std::vector<QVariant>>;
    // The rows of a statement, each cell as the engine gives it (text on a server).
    Cells rows(const QString& sql, const db::Params& params = {});
    struct Statement {
        QString sql;
        db::Params params;
    };
    // Statements sent together (one round trip on a server: libpq's pipeline), each one's rows
    // returned in order. Throws std::runtime_error at the first that fails.
    std::vector<Cells> batch(const std::vector<Statement>& statements);

    // Statements sent and waits for a reply so far (a batch on a server is one).
    struct Traffic {
        quint64 statements = 0, roundTrips = 0;
    };
    const Traffic& traffic() const { return m_traffic; }

    // The verified backup by hand, as the program makes it. SQLite: the online backup API copies the
    // database into a file beside `target` keyed with the same key, the rows of every table counted
    // in the same read transaction; the copy opened on its own, integrity-checked, its
    // tables and counts compared, left in rollback-journal mode and renamed over `target`.
    // PostgreSQL: pg_dump's custom format into an owner-only file beside `target`, its table of
    // contents checked for every table's data, the archive read whole by pg_restore, renamed.
    // Throws std::runtime_error; the target is then untouched.
    void backup(const QString& target);
    // Compaction by hand: VACUUM and the log truncated (SQLite), VACUUM (FULL, ANALYZE) (PostgreSQL).
    void compact();

private:
    int run(const QString& sql, const db::Params& params, bool rows, Cells* cells = nullptr);
    void backupSqlite(const QByteArray& temporary);
    void backupPostgres(const QByteArray& temporary);
    db::ConnectionInfo m_info;
    db::Engine m_engine;
    sqlite3* m_lite = nullptr;
    // Statements kept prepared on the embedded engine, as a program written against its API keeps them.
    std::map<QByteArray, sqlite3_stmt*> m_prepared;
    // On a server, the names of the batches' statements prepared so far.
    std::map<QByteArray, QByteArray> m_pgPrepared;
    qulonglong m_pgNames = 0;
    pg_conn* m_pg = nullptr;
    Traffic m_traffic;
};

} // namespace bench
