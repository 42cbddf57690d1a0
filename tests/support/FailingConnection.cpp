/*
 * Counts each statement in step() before handing it to the real connection, so the chosen one
 * throws without ever reaching it.
 */
#include "FailingConnection.h"
#include "db/engines.h"

namespace test {

void FailingConnection::step(const QString& what)
{
    ++m_count;
    m_last = what;
    // Matches one count exactly: with m_failAt at 3, the third statement throws and the fourth
    // goes through again, so whatever the caller runs after the failure still works.
    if (m_failAt > 0 && m_count == m_failAt) {
        m_failed = true;
        throw db::Error(QStringLiteral("injected failure at statement %1").arg(m_count), what);
    }
}

qlonglong FailingConnection::exec(const QString& sql, const db::Params& params)
{
    step(sql);
    return m_real.exec(sql, params);
}

db::Rows FailingConnection::query(const QString& sql, const db::Params& params)
{
    step(sql);
    return m_real.query(sql, params);
}

std::unique_ptr<db::CursorImpl> FailingConnection::openCursor(const QString& sql, const db::Params& params)
{
    step(sql);
    return m_real.openCursor(sql, params);
}

void FailingConnection::execScript(const QString& sql)
{
    step(sql);
    m_real.execScript(sql);
}

void FailingConnection::begin(db::Writes writes)
{
    step(QStringLiteral("BEGIN"));
    m_real.begin(writes);
}

void FailingConnection::commit()
{
    step(QStringLiteral("COMMIT"));
    m_real.commit();
}

} // namespace test
