/*
 * Reads and writes the switches and time stamps of the system settings table, which is treated as
 * holding a single row. The two column lists serve both to build the SQL and to limit which names
 * may enter it. Writers look for the row inside their transaction and insert it if the table is
 * empty.
 */
#include "admin/SystemSettings.h"

// The order is a contract: ReadSystemSwitches returns and WriteSystemSwitches expects values by
// index in this list, so a moved name shifts their meaning.
const QStringList& systemSwitchColumns()
{
    static const QStringList cols{
        QStringLiteral("客戶單價回填"), QStringLiteral("廠商單價回填"), QStringLiteral("請款單合計用乘算"),
        QStringLiteral("不要自動產生會計傳票"), QStringLiteral("指送客戶獨立"), QStringLiteral("令重小數位數"),
        QStringLiteral("自動批價"), QStringLiteral("自動批價累加"), QStringLiteral("銷貨月流水號"),
        QStringLiteral("無庫存不可出貨")};
    return cols;
}

const QStringList& systemStampColumns()
{
    static const QStringList cols{
        QStringLiteral("備份時間"), QStringLiteral("重整時間"), QStringLiteral("紙品成本結轉時間"),
        QStringLiteral("整批磅價調整時間"), QStringLiteral("整批令價調整時間"), QStringLiteral("整批張價調整時間"),
        QStringLiteral("整批其它調整時間"), QStringLiteral("紙品整批磅價調整時間"), QStringLiteral("紙品整批令價調整時間"),
        QStringLiteral("紙品整批張價調整時間"), QStringLiteral("紙品整批其它調整時間")};
    return cols;
}

std::optional<std::vector<double>> ReadSystemSwitches(db::Connection& c)
{
    const db::Rows r = c.query(
        QStringLiteral("SELECT %1 FROM 系統資料 LIMIT 1").arg(systemSwitchColumns().join(QStringLiteral(", "))));
    // No row gives nullopt, which callers can tell apart from switches that are all zero.
    if (r.empty()) return std::nullopt;
    std::vector<double> out;
    for (int i = 0; i < systemSwitchColumns().size(); ++i) out.push_back(r[0].number(i));
    return out;
}

void WriteSystemSwitches(db::Connection& c, const std::vector<int>& values)
{
    const QStringList& cols = systemSwitchColumns();
    // A wrong count would leave placeholders and parameters out of step, so it is refused before
    // any SQL runs.
    if (values.size() != size_t(cols.size())) throw std::invalid_argument("WriteSystemSwitches: ten values expected");
    db::Params p;
    for (int v : values) p.emplace_back(qlonglong(v));
    db::Transaction tx(c);
    const bool exists = !c.query(QStringLiteral("SELECT 1 FROM 系統資料 LIMIT 1")).empty();
    if (exists) {
        QStringList sets;
        for (const QString& col : cols) sets << col + QStringLiteral(" = ?");
        c.exec(QStringLiteral("UPDATE 系統資料 SET %1").arg(sets.join(QStringLiteral(", "))), p);
    } else {
        c.exec(QStringLiteral("INSERT INTO 系統資料 (%1) VALUES (%2)")
                   .arg(cols.join(QStringLiteral(", ")), QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
               p);
    }
    tx.commit();
}

QString ReadSystemStamp(db::Connection& c, const QString& column)
{
    // A column name cannot be bound as a parameter and is put into the SQL text, so only listed
    // names pass.
    if (!systemStampColumns().contains(column)) throw std::invalid_argument("unknown stamp column");
    return c.scalar(QStringLiteral("SELECT %1 FROM 系統資料 LIMIT 1").arg(column)).toString();
}

void WriteSystemStamp(db::Connection& c, const QString& column, const QString& value)
{
    if (!systemStampColumns().contains(column)) throw std::invalid_argument("unknown stamp column");
    db::Transaction tx(c);
    if (c.query(QStringLiteral("SELECT 1 FROM 系統資料 LIMIT 1")).empty())
        c.exec(QStringLiteral("INSERT INTO 系統資料 (%1) VALUES (?)").arg(column), {value});
    else
        c.exec(QStringLiteral("UPDATE 系統資料 SET %1 = ?").arg(column), {value});
    // The UPDATE above has no WHERE clause, which relies on the table having one row.
    tx.commit();
}
