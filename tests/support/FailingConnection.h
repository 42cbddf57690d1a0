#pragma once
// A connection that forwards everything to a real one and fails at the Nth statement: each exec,
// query, script, begin and commit counts as one. The injected failure is a db::Error; the real
// connection sees nothing of the failing statement, so a transaction in progress rolls back.
#include "db/Database.h"

namespace test {

class FailingConnection : public db::Connection {
public:
    // failAt 0: never fails (counts only).
    FailingConnection(db::Connection& real, int failAt) : m_real(real), m_failAt(failAt) {}

    int statements() const { return m_count; }   // statements seen so far, the failing one included
    bool failed() const { return m_failed; }
    QString lastStatement() const { return m_last; }

    db::Engine engine() const override { return m_real.engine(); }
    qlonglong exec(const QString& sql, const db::Params& params = {}) override;
    db::Rows query(const QString& sql, const db::Params& params = {}) override;
    void execScript(const QString& sql) override;
    bool inTransaction() const override { return m_real.inTransaction(); }
    std::unique_ptr<db::CursorImpl> openCursor(const QString& sql, const db::Params& params) override;
    bool hasTable(const QString& name) override { return m_real.hasTable(name); }
    QStringList columnsOf(const QString& table) override { return m_real.columnsOf(table); }
    QDateTime serverNow() override { return m_real.serverNow(); }
    void begin(db::Writes writes) override;
    db::Writes writesHeld() const override { return m_real.writesHeld(); }
    void widen(db::Writes writes) override { m_real.widen(writes); }
    void commit() override;
    void rollback() override { m_real.rollback(); }

private:
    void step(const QString& what);

    db::Connection& m_real;
    int m_failAt;
    int m_count = 0;
    QString m_last;
    bool m_failed = false;
};

} // namespace test
