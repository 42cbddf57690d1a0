/*
 * Serves lists from one process-wide hash whose mutex is held around hash access but not during a
 * query. A request builds its key, reads the table's mark, and then returns the kept rows or
 * stores newly read ones under that mark. Because the lock is free in between, the hash is looked
 * up again after the read.
 */
#include "common/core/ListCache.h"
#include <QHash>
#include <QMutex>

namespace {

struct Kept {
    QVariant mark;
    db::Rows rows;
};

QMutex& lock()
{
    static QMutex m;
    return m;
}

QHash<QString, Kept>& kept()
{
    static QHash<QString, Kept> lists;
    return lists;
}

// The type id keeps a number 1 and a text "1" apart, and a null, typed -1, apart from an empty
// text.
QString keyOf(const QString& table, const QString& sql, const db::Params& params)
{
    QString key = table + QChar(0x1f) + sql;
    for (const QVariant& p : params)
        key += QChar(0x1f) + QString::number(p.isNull() ? -1 : p.typeId()) + QChar(0x1e) + p.toString();
    return key;
}

} // namespace

db::Rows KeptRows(db::Connection& c, const QString& table, const QString& sql, const db::Params& params)
{
    std::vector<db::Rows> none;
    return KeptRows(c, table, sql, params, {}, none);
}

db::Rows KeptRows(db::Connection& c, const QString& table, const QString& sql, const db::Params& params,
                  const std::vector<db::Command>& alongside, std::vector<db::Rows>& alongsideRows)
{
    const db::Command markRead{QStringLiteral("SELECT 標記 FROM 資料異動 WHERE 資料表 = ?"), {table}};
    const db::Command listRead{sql, params};
    const QString key = keyOf(table, sql, params);
    bool held = false;
    {
        QMutexLocker hold(&lock());
        held = kept().contains(key);
    }
    // Nothing kept (a table without a mark never is): the mark and the list read together, the
    // mark first, so that a write between the two leaves the list under the older mark.
    std::vector<db::Command> reads{markRead};
    if (!held) reads.push_back(listRead);
    reads.insert(reads.end(), alongside.begin(), alongside.end());
    std::vector<db::Rows> read = reads.size() == 1 ? std::vector<db::Rows>{c.query(markRead.sql, markRead.params)} : c.queryAll(reads);
    // The caller's rows start at 1 after the mark alone, or at 2 when the list was read too.
    const auto mine = read.begin() + (held ? 1 : 2);
    alongsideRows.assign(std::make_move_iterator(mine), std::make_move_iterator(read.end()));
    read.erase(mine, read.end());
    // Without a mark row nothing is stored, as no later request could check the list.
    if (read[0].empty()) return held ? c.query(sql, params) : std::move(read[1]);
    const QVariant mark = read[0].front()[0];
    if (held) {
        {
            QMutexLocker hold(&lock());
            const auto it = kept().constFind(key);
            if (it != kept().cend() && it->mark == mark) return it->rows;
        }
        // Lands at read[1], where the path with nothing held already has its list.
        read.push_back(c.query(sql, params));
    }
    QMutexLocker hold(&lock());
    kept().insert(key, {mark, read[1]});
    return std::move(read[1]);
}

void ForgetKeptLists()
{
    QMutexLocker hold(&lock());
    kept().clear();
}
