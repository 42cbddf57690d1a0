#include "master/Banks.h"
#include "db/Database.h"
#include "common/core/Numbering.h"
#include <QMap>

const QStringList& BankColumns()
{
    static const QStringList cols = {QStringLiteral("銀行代號"), QStringLiteral("銀行名稱"), QStringLiteral("戶名"),
                                     QStringLiteral("帳號"),     QStringLiteral("聯絡電話"), QStringLiteral("傳真號碼"),
                                     QStringLiteral("通訊地址"), QStringLiteral("會計科目代號")};
    return cols;
}

std::optional<BankRecord> ReadBank(db::Connection& c, const QString& code)
{
    const db::Rows rows = c.query(
        QStringLiteral("SELECT %1 FROM 銀行資料 WHERE 銀行代號 = ?").arg(BankColumns().join(QStringLiteral(", "))),
        {code.trimmed()});
    if (rows.empty()) return std::nullopt;
    BankRecord r;
    for (const QString& col : BankColumns()) r[col] = rows.front().text(col).trimmed();
    return r;
}

void WriteBank(db::Connection& c, const BankRecord& r, const QString& oldCode)
{
    db::Params values;
    for (const QString& col : BankColumns()) values.push_back(r.value(col).trimmed());
    db::Transaction tx(c);
    if (!oldCode.trimmed().isEmpty())
        c.exec(QStringLiteral("DELETE FROM 銀行資料 WHERE 銀行代號 = ?"), {oldCode.trimmed()});
    c.exec(QStringLiteral("INSERT INTO 銀行資料 (%1) VALUES (%2)")
               .arg(BankColumns().join(QStringLiteral(", ")),
                    QStringList(BankColumns().size(), QStringLiteral("?")).join(QStringLiteral(", "))),
           values);
    tx.commit();
}

void RemoveBank(db::Connection& c, const QString& code)
{
    db::Transaction tx(c);
    c.exec(QStringLiteral("DELETE FROM 銀行資料 WHERE 銀行代號 = ?"), {code});
    tx.commit();
}

QString ProposeBankCode(db::Connection& c)
{
    bool found = false;
    const QString highest = HighestKey(c, QStringLiteral("銀行資料"), QStringLiteral("銀行代號"), &found);
    return found ? NextMasterCode(highest) : QStringLiteral("0001");
}
