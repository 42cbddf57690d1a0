/*
 * Derives the next bank code from the highest one stored; `found` decides the empty-table case.
 */
#include "master/Banks.h"
#include "common/core/Numbering.h"

QString ProposeBankCode(db::Connection& c)
{
    bool found = false;
    const QString highest = HighestKey(c, QStringLiteral("銀行資料"), QStringLiteral("銀行代號"), &found);
    return found ? NextMasterCode(highest) : QStringLiteral("0001");
}
