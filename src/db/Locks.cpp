#include "db/Locks.h"
#include "db/Batch.h"
#include "db/engines.h"
#include "db/Table.h"
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>

namespace db {

namespace {

std::function<bool(const QString&)> g_lockFault;

bool skipped(const QString& space) { return g_lockFault && g_lockFault(space); }

// The keys sorted, each once, less those the transaction already holds (which it then holds); a
// key held alone covers it shared too.
QStringList toLock(Connection& c, const QString& space, QStringList keys, bool shared = false)
{
    keys.sort();
    keys.removeDuplicates();
    auto* counting = dynamic_cast<CountingConnection*>(&c);
    if (!counting) return keys;
    QStringList out;
    for (const QString& k : keys) {
        const QString alone = space + QChar(0x1F) + k, held = shared ? alone + QChar(0x1E) : alone;
        if (counting->lockedKeys.contains(held) || counting->lockedKeys.contains(alone)) continue;
        counting->lockedKeys.insert(held);
        out << k;
    }
    return out;
}

bool locksSent(Connection& c) { return c.engine() == Engine::Postgres && c.inTransaction(); }

} // namespace

void lockKeys(Connection& c, const QString& space, QStringList keys, const std::optional<Command>& alsoOf)
{
    if (!locksSent(c) || skipped(space)) return;
    keys = toLock(c, space, keys);
    if (keys.isEmpty() && !alsoOf) return;
    if (!alsoOf) {
        // In the keys' order: the set-returning function hands them over as the array holds them.
        execLater(c, {{QStringLiteral("SELECT COUNT(pg_advisory_xact_lock(hashtext(?), hashtext(k))) FROM unnest(CAST(? AS TEXT[])) k"),
                       {space, textArray(keys)}}});
        return;
    }
    Params params{space, textArray(keys)};
    params.insert(params.end(), alsoOf->params.begin(), alsoOf->params.end());
    execLater(c, {{QStringLiteral("SELECT COUNT(pg_advisory_xact_lock(hashtext(?), hashtext(u.k))) FROM (SELECT unnest(CAST(? AS TEXT[])) AS k "
                                  "UNION SELECT s.k FROM (%1) AS s(k) ORDER BY 1) u")
                       .arg(alsoOf->sql),
                   params}});
}

void lockKeysShared(Connection& c, const QString& space, QStringList keys)
{
    if (!locksSent(c) || skipped(space)) return;
    keys = toLock(c, space, keys, true);
    if (keys.isEmpty()) return;
    execLater(c, {{QStringLiteral("SELECT COUNT(pg_advisory_xact_lock_shared(hashtext(?), hashtext(k))) FROM unnest(CAST(? AS TEXT[])) k"),
                   {space, textArray(keys)}}});
}

void lockRows(Connection& c, const QString& table, const QString& column, QStringList keys, const std::optional<Command>& alsoOf)
{
    if (!locksSent(c) || skipped(table)) return;
    keys = toLock(c, table, keys);
    if (keys.isEmpty() && !alsoOf) return;
    Params params{textArray(keys)};
    QString which = QStringLiteral("%1 = ANY(CAST(? AS TEXT[]))").arg(column);
    if (alsoOf) {
        which = QStringLiteral("%1 IN (SELECT unnest(CAST(? AS TEXT[])) UNION SELECT * FROM (%2) s)").arg(column, alsoOf->sql);
        params.insert(params.end(), alsoOf->params.begin(), alsoOf->params.end());
    }
    // All of them or none: rows locked one by one as the sort hands them over would be held while
    // the statement waits for the next, and every save of them would wait behind this one. Those
    // free are locked in a savepoint; when one is held, the savepoint lets go of them, the held one
    // is waited for alone (and let go of), and all of them are tried again. After a few rounds the
    // rest are waited for in their order.
    const QString rows = QStringLiteral("SELECT %3 FROM %1 WHERE %2 ORDER BY %3").arg(table, which, column);
    // The free ones locked, and the first of the others. The keys `alsoOf` gives come back with the
    // rows locked (marked 0 beside the held one's 1), so that the transaction knows it holds them.
    QString free = QStringLiteral("WITH free AS MATERIALIZED (%1 FOR NO KEY UPDATE SKIP LOCKED) "
                                  "SELECT %4 FROM %2 WHERE %3 AND %4 NOT IN (SELECT %4 FROM free) ORDER BY %4 LIMIT 1")
                       .arg(rows, table, which, column);
    if (alsoOf)
        free = QStringLiteral("WITH free AS MATERIALIZED (%1 FOR NO KEY UPDATE SKIP LOCKED) "
                              "SELECT %4, 1 FROM (SELECT %4 FROM %2 WHERE %3 AND %4 NOT IN (SELECT %4 FROM free) ORDER BY %4 LIMIT 1) h "
                              "UNION ALL SELECT %4, 0 FROM free")
                   .arg(rows, table, which, column);
    Params twice = params;
    twice.insert(twice.end(), params.begin(), params.end());
    constexpr int kRounds = 4;
    for (int round = 1; round < kRounds; ++round) {
        execLater(c, {{QStringLiteral("SAVEPOINT zelvora_rows"), {}}});
        QStringList held, locked;
        for (const Row& r : c.query(free, twice))
            (alsoOf && r.number(1) == 0 ? locked : held) << r.text(0);
        if (held.empty()) {
            execLater(c, {{QStringLiteral("RELEASE SAVEPOINT zelvora_rows"), {}}});
            if (auto* counting = dynamic_cast<CountingConnection*>(&c))
                for (const QString& k : locked) counting->lockedKeys.insert(table + QChar(0x1F) + k);
            return;
        }
        c.execAll({{QStringLiteral("ROLLBACK TO SAVEPOINT zelvora_rows"), {}},
                    {QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE %2 = ? FOR NO KEY UPDATE) x").arg(table, column), {held.front()}},
                    {QStringLiteral("ROLLBACK TO SAVEPOINT zelvora_rows"), {}},
                    {QStringLiteral("RELEASE SAVEPOINT zelvora_rows"), {}}});
    }
    execLater(c, {{QStringLiteral("SELECT COUNT(*) FROM (%1 FOR NO KEY UPDATE) x").arg(rows), params}});
}

bool rowsLocked(Connection& c, const QString& table, const QStringList& keys)
{
    if (!locksSent(c) || skipped(table)) return true;
    auto* counting = dynamic_cast<CountingConnection*>(&c);
    if (!counting) return false;
    return std::all_of(keys.begin(), keys.end(), [&](const QString& k) { return counting->lockedKeys.contains(table + QChar(0x1F) + k); });
}

QStringList lockRowsNow(Connection& c, const QString& table, const QString& column, const QStringList& keys)
{
    QStringList out;
    if (keys.isEmpty()) return out;
    const bool lock = locksSent(c) && !skipped(table);
    std::vector<Row> rows = queryInAtOnce(
        c, QStringLiteral("SELECT %2 FROM %1 WHERE %2 IN (%3) ORDER BY %2%4").arg(table, column, QStringLiteral("%1"), lock ? QStringLiteral(" FOR NO KEY UPDATE") : QString()),
        keys);
    for (const Row& r : rows) out << r.text(0);
    if (auto* counting = dynamic_cast<CountingConnection*>(&c); counting && lock)
        for (const QString& k : out) counting->lockedKeys.insert(table + QChar(0x1F) + k);
    return out;
}

QStringList lockFreeRowsNow(Connection& c, const QString& table, const QString& column, const QStringList& keys, QStringList& busy)
{
    busy.clear();
    if (!locksSent(c) || skipped(table)) return lockRowsNow(c, table, column, keys);
    if (keys.isEmpty()) return {};
    // Those free locked, and every one there is, in one round trip.
    const QString sql = QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ANY(CAST(? AS TEXT[])) ORDER BY %2").arg(table, column);
    const std::vector<Rows> got = c.queryAll({{sql + QStringLiteral(" FOR NO KEY UPDATE SKIP LOCKED"), {textArray(keys)}}, {sql, {textArray(keys)}}});
    QStringList out;
    QSet<QString> locked;
    for (const Row& r : got[0]) {
        out << r.text(0);
        locked.insert(r.text(0));
    }
    for (const Row& r : got[1])
        if (!locked.contains(r.text(0))) busy << r.text(0);
    if (auto* counting = dynamic_cast<CountingConnection*>(&c))
        for (const QString& k : out) counting->lockedKeys.insert(table + QChar(0x1F) + k);
    return out;
}

QStringList lockRange(Connection& c, const QString& table, const QString& column, const QString& from, const QString& to)
{
    QString sql = QStringLiteral("SELECT %2 FROM %1 WHERE %2 >= ?").arg(table, column);
    Params params{from};
    if (!to.isEmpty()) {
        sql += QStringLiteral(" AND %1 < ?").arg(column);
        params.push_back(to);
    }
    sql += QStringLiteral(" ORDER BY %1").arg(column);
    if (locksSent(c) && !skipped(table)) sql += QStringLiteral(" FOR NO KEY UPDATE");
    QStringList out;
    for (const Row& r : c.query(sql, params)) out << r.text(0);
    if (auto* counting = dynamic_cast<CountingConnection*>(&c); counting && locksSent(c))
        for (const QString& k : out) counting->lockedKeys.insert(table + QChar(0x1F) + k);
    return out;
}

void retryingConflicts(Connection& c, const std::function<void()>& work)
{
    if (c.inTransaction()) return work();
    constexpr int kAttempts = 6;
    for (int attempt = 1;; ++attempt) {
        try {
            return work();
        } catch (const Error& e) {
            // A session lost with nothing stored: the work again on a new one.
            if (!(e.isConflict() || e.kind() == Error::Kind::Lost) || attempt == kAttempts) throw;
            if (e.kind() == Error::Kind::Lost) continue;
        }
        // The other transaction goes on meanwhile; a pause of its own for each keeps two from
        // meeting again at once.
        QThread::msleep(quint64(QRandomGenerator::global()->bounded(2, 6 + 4 * attempt)));
    }
}

JobLock::JobLock(Connection& c, const QString& job) : m_c(c), m_job(job)
{
    if (auto* counting = dynamic_cast<CountingConnection*>(&c)) counting->holdJob(job, true);
}

JobLock::~JobLock()
{
    try {
        if (auto* counting = dynamic_cast<CountingConnection*>(&m_c)) counting->holdJob(m_job, false);
    } catch (...) {
    }
}

void refuseSharedWrite(const QString& sql)
{
    static const QRegularExpression write(QStringLiteral("^\\s*(?:INSERT\\s+INTO|UPDATE|DELETE\\s+FROM)\\s+\"?([^\\s(\"]+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = write.match(sql);
    if (!m.hasMatch()) return;
    const Table* t = findTable(m.captured(1));
    if (!t || !t->perSession)
        throw Error(QStringLiteral("只寫工作表的交易寫入了資料表 %1").arg(m.captured(1)), sql);
}

void setLockFault(std::function<bool(const QString&)> skipped) { g_lockFault = std::move(skipped); }

} // namespace db
