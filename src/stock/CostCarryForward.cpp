/*
 * Sets the 進貨牌價 of items received in a date range to their average purchase cost over that range.
 * The dates are checked first; the prices and the time stamp are then written in one transaction
 * and committed together.
 */
#include "stock/CostCarryForward.h"
#include "common/core/Text.h"
#include "admin/SystemSettings.h"
#include "master/Products.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/Database.h"
#include <QTime>

CostCarryForwardResult CarryForwardPurchaseCost(db::Connection& c, const QString& from, const QString& to,
                                                const std::function<void(int r, int n)>& progress)
{
    // With seven digits each, the bounds sort as dates in the BETWEEN below. A start after the end
    // passes this check, finds no rows and leaves the stamp alone.
    for (const QString& d : {from.trimmed(), to.trimmed()})
        if (d.size() != 7 || CheckRocDate(d) != 0)
            throw RuleViolation(QStringLiteral("「入庫日期」日期輸入錯誤!"), QStringLiteral("錯誤"), RuleViolation::Icon::Exclamation);
    CostCarryForwardResult out;
    db::Transaction tx(c);
    const db::Rows rows = c.query(QStringLiteral("SELECT 紙品代號, SUM(數量) AS 數量, SUM(小計) AS 小計 FROM 進料入庫 "
                                                 "WHERE 入庫日期 BETWEEN ? AND ? GROUP BY 紙品代號 ORDER BY 紙品代號"),
                                  {from.trimmed(), to.trimmed()});
    int at = 0;
    for (const db::Row& r : rows) {
        if (progress) progress(++at, rows.size());
        // As the lines add up in decimals: 0.1 and 0.2 less 0.3 is 0, not a cost of 1e16 a ream.
        const double q = SumWithoutNoise(r.number(1));
        // A subtotal of 100 over a quantity of 3 gives 33.333; a net quantity of 0 gives a cost of
        // 0, which is still written.
        const double cost = q == 0 ? 0 : RoundTo(r.number(2) / q, 3);
        WriteProductPrices(c, r.text(0), {QStringLiteral("進貨牌價")}, {cost});
    }
    out.products = rows.size();
    if (out.products > 0) {
        out.stamp = RocToday().toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(' ') +
                    QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
        WriteSystemStamp(c, QStringLiteral("紙品成本結轉時間"), out.stamp);
    }
    tx.commit();
    return out;
}
