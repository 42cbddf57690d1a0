#pragma once
// The engines' own C APIs, for the hand-written side of each benchmark step: the rows fetched
// and turned into Qt values, as a program without the db layer would.
#include "db/Database.h"
#include <functional>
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
    // Calls `log` with each statement's text as it is sent (a batch's each); an empty function stops it.
    void setStatementLog(std::function<void(const QString&)> log) { m_log = std::move(log); }
    // The server process of the connection (0 on the embedded engine).
    int serverProcess() const;

    // The verified backup by hand, as the program makes it. SQLite: the database file's bytes copied
    // through the connection's own file in a read begun while the log is empty (no checkpoint writes
    // the file meanwhile), read back from the disk and their hash compared, the copy opened on its
    // own, its schema compared, its sessions removed, left in rollback-journal mode, its digest taken
    // as left (read whole) into `target`.digest, and both renamed into place. PostgreSQL: pg_dump's custom format sealed with the password as it arrives (Argon2id,
    // secretstream), read back from the disk, opened and read whole by pg_restore, which must name
    // every table's data. Throws std::runtime_error; the target is then untouched.
    void backup(const QString& target);
    // Compaction by hand: VACUUM in the rollback journal's mode when the database can be had alone,
    // then the log's mode again (SQLite); VACUUM (FULL, ANALYZE) (PostgreSQL).
    void compact();
    // SQLite: the connection closed (a compaction on another connection has the file to itself)
    // and opened again.
    void close();
    void reopen();

private:
    int run(const QString& sql, const db::Params& params, bool rows, Cells* cells = nullptr);
    void backupSqlite(const QByteArray& temporary, int fd);
    void backupPostgres(int fd);
    void openLite();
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
    std::function<void(const QString&)> m_log;
};

} // namespace bench
