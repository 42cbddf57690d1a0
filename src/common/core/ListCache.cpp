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
    const db::Rows marks = c.query(QStringLiteral("SELECT 標記 FROM 資料異動 WHERE 資料表 = ?"), {table});
    if (marks.empty()) return c.query(sql, params);
    const QVariant mark = marks.front()[0];
    const QString key = keyOf(table, sql, params);
    {
        QMutexLocker hold(&lock());
        const auto it = kept().constFind(key);
        if (it != kept().cend() && it->mark == mark) return it->rows;
    }
    db::Rows rows = c.query(sql, params);
    QMutexLocker hold(&lock());
    kept().insert(key, {mark, rows});
    return rows;
}

void ForgetKeptLists()
{
    QMutexLocker hold(&lock());
    kept().clear();
}
