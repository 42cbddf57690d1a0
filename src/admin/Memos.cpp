#include "admin/Memos.h"
#include "common/core/Text.h"
#include "db/Table.h"
#include <algorithm>

QString NextMemoCode(db::Connection& c, const QString& today)
{
    const QString prefix = today.trimmed();
    // The highest serial of the day by its number: after 99 comes 100, then 101.
    int last = 0;
    for (const db::Row& r : c.query(QStringLiteral("SELECT 代號 FROM 備忘錄 WHERE 代號 LIKE ? ESCAPE '!'"),
                                    {LikeEscaped(prefix) + QStringLiteral("%")})) {
        bool ok = false;
        const int n = r.text(0).trimmed().mid(prefix.size()).toInt(&ok);
        if (ok) last = std::max(last, n);
    }
    return prefix + QStringLiteral("%1").arg(last + 1, 2, 10, QLatin1Char('0'));
}

QString WriteMemo(db::Connection& c, const Record& memo, const QString& oldKey, const QString& today)
{
    const db::Table& t = db::table(QStringLiteral("備忘錄"));
    Record r;
    for (const char* col : {"代號", "日期", "對象", "摘要"}) r.set(QString::fromUtf8(col), memo.value(QString::fromUtf8(col)).toString().trimmed());
    db::Transaction tx(c);
    // The number is handed out under the write lock, so two workstations cannot take the same one.
    if (r.value(QStringLiteral("代號")).toString().isEmpty()) r.set(QStringLiteral("代號"), NextMemoCode(c, today));
    WriteRecord(c, t, r, oldKey);
    tx.commit();
    return r.value(QStringLiteral("代號")).toString();
}
