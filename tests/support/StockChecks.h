#pragma once
// What must hold after every step of a document that moves stock (binaries linking master):
// every balance equals the movements the saved query 紙品異動數量 lists, and the stock recount
// moves nothing.
#include "DocumentTemplates.h"
#include "master/StockRebuild.h"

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

} // namespace test
