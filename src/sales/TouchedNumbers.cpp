/*
 * Keeps a list of document numbers per workstation in 單號_tmp: the stages of a save add to it and
 * its last step reads it back sorted, one row per number.
 */
#include "sales/TouchedNumbers.h"
#include "common/core/WorkTable.h"
#include "db/Database.h"

void ClearTouchedNumbers(db::Connection& c)
{
    c.exec(QStringLiteral("DELETE FROM 單號_tmp WHERE ID = ?"), {WorkSessionKey()});
}

void AddTouchedNumber(db::Connection& c, const QString& number)
{
    const QString n = number.trimmed();
    if (n.isEmpty()) return;
    const QString key = WorkSessionKey();
    // Looked up first, so that a number added twice, with or without outer blanks, keeps one row.
    if (c.scalar(QStringLiteral("SELECT 1 FROM 單號_tmp WHERE ID = ? AND 單號 = ?"), {key, n}).isValid()) return;
    c.exec(QStringLiteral("INSERT INTO 單號_tmp (ID, 單號) VALUES (?, ?)"), {key, n});
}

QStringList TouchedNumbers(db::Connection& c)
{
    QStringList out;
    for (const db::Row& r :
         c.query(QStringLiteral("SELECT 單號 FROM 單號_tmp WHERE ID = ? GROUP BY 單號 ORDER BY 單號"), {WorkSessionKey()}))
        out << r.text(0);
    return out;
}
