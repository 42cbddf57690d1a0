#pragma once
// What must hold after every step of a document that moves stock (binaries linking master):
// every balance equals the movements the saved query 紙品異動數量 lists, and the stock recount
// moves nothing.
#include "DocumentTemplates.h"
#include "db/Batch.h"
#include "master/StockRebuild.h"
#include <set>

namespace test {

inline QString StockEqualsMovementView(db::Connection& c)
{
    return StockMatchesMovements(c, QStringLiteral("SELECT 紙品代號, 倉別, 數量 FROM 紙品異動數量"));
}

inline QString RecountChangesNothing(db::Connection& c)
{
    const Balances before = StockBalances(c);
    StockRebuild every;
    every.everyMovement = true;
    RebuildStockFromMovements(c, every);
    return before == StockBalances(c) ? QString() : QStringLiteral("the stock recount moved balances");
}

// The round trips carrying statements (a statement's preparing is one of its own) from the one that
// locks stock items (紙品資料 rows) to the last, of `work` on `c`, and each statement with its round
// trip, for a failure's message.
struct StockHold {
    size_t roundTrips = 0;
    QString sent;
    bool endsWithCommit = false;
};
inline StockHold StockHoldOf(db::Connection& c, const std::function<void()>& work)
{
    QStringList sent;
    std::set<quint64> held;
    db::setStatementLog(c, [&](const QString& sql) {
        const quint64 trip = db::traffic(c).roundTrips;
        sent << QStringLiteral("%1 %2").arg(trip).arg(sql.left(120));
        if (!held.empty() || (sql.contains(QStringLiteral("FROM 紙品資料")) && sql.contains(QStringLiteral("FOR NO KEY UPDATE")))) held.insert(trip);
    });
    try {
        work();
    } catch (...) {
        db::setStatementLog(c, {});
        throw;
    }
    db::setStatementLog(c, {});
    return {held.size(), sent.join(QStringLiteral("\n")), !sent.isEmpty() && sent.last().endsWith(QStringLiteral(" COMMIT"))};
}

} // namespace test
