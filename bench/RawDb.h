#pragma once
// The engines' own C APIs, for the hand-written side of each benchmark step: the rows fetched
// and turned into Qt values, as a program without the db layer would.
#include "db/Database.h"

struct sqlite3;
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

private:
    int run(const QString& sql, const db::Params& params, bool rows);
    db::Engine m_engine;
    sqlite3* m_lite = nullptr;
    pg_conn* m_pg = nullptr;
};

} // namespace bench
