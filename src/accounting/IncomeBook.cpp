/*
 * Stores a month as one head row with totals plus numbered lines, joined by the month key. Writing
 * checks the key, sums the lines and then replaces head and lines in one transaction; reading
 * returns the stored totals without summing again. Anything else that changes lines must therefore
 * update the head row too.
 */
#include "accounting/IncomeBook.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/Database.h"

std::optional<IncomeBookMonth> ReadIncomeBookMonth(db::Connection& c, const QString& month)
{
    const QString key = month.trimmed();
    const db::Rows head =
        c.query(QStringLiteral("SELECT 年月, 收入合計, 支出合計, 餘額 FROM 收支管理資料 WHERE 年月 = ?"), {key});
    if (head.empty()) return std::nullopt;
    IncomeBookMonth m;
    m.month = head[0].text(0).trimmed();
    m.incomeTotal = head[0].number(1);
    m.expenseTotal = head[0].number(2);
    m.balance = head[0].number(3);
    // A line converted without its date comes first, as the embedded engine sorts it.
    for (const db::Row& r : c.query(QStringLiteral("SELECT 日期, 收入對象, 收入金額, 支出對象, 支出金額, 說明 FROM 收支管理明細 "
                                                   "WHERE 年月 = ? ORDER BY %1, 序")
                                        .arg(db::nullsAsEmbedded({QStringLiteral("日期")}, c.engine())),
                                    {key}))
        m.lines.push_back({r.text(0).trimmed(), r.text(1).trimmed(), r.number(2), r.text(3).trimmed(), r.number(4),
                           r.text(5).trimmed()});
    return m;
}

void CheckIncomeBookMonth(const QString& month)
{
    const QString t = month.trimmed();
    // Adding day 01 turns the month into a full date for the date check: "11305" is tested as
    // "1130501" and passes, while "11313" fails on month 13.
    if (t.size() != 5 || CheckRocDate(t + QStringLiteral("01")) != 0)
        throw RuleViolation(QStringLiteral("「年月」日期輸入錯誤!"), QStringLiteral("錯誤"), RuleViolation::Icon::Exclamation);
}

void WriteIncomeBookMonth(db::Connection& c, const IncomeBookMonth& m, const QString& oldMonth)
{
    const QString month = m.month.trimmed(), old = oldMonth.trimmed();
    CheckIncomeBookMonth(month);
    // The totals held in `m` are ignored. Lines with income 500 and expense 200 store 500, 200 and
    // a balance of 300.
    double income = 0, expense = 0;
    for (const IncomeBookLine& l : m.lines) {
        income += l.income;
        expense += l.expense;
    }
    db::Transaction tx(c);
    if (old.isEmpty()) {
        c.exec(QStringLiteral("INSERT INTO 收支管理資料 (年月, 收入合計, 支出合計, 餘額) VALUES (?, ?, ?, ?)"),
               {month, income, expense, income - expense});
    } else {
        // The old lines go first, under the old key; otherwise they would stay beside the new
        // ones, or be left without a head row when the month changes. If the update below finds no
        // head row, the throw undoes this delete.
        c.exec(QStringLiteral("DELETE FROM 收支管理明細 WHERE 年月 = ?"), {old});
        if (c.exec(QStringLiteral("UPDATE 收支管理資料 SET 年月 = ?, 收入合計 = ?, 支出合計 = ?, 餘額 = ? WHERE 年月 = ?"),
                   {month, income, expense, income - expense, old}) == 0)
            throw RuleViolation(QStringLiteral("年月「%1」的資料已不存在(可能已被其他工作站刪除), 無法更新!").arg(old));
    }
    int n = 0;
    for (const IncomeBookLine& l : m.lines)
        c.exec(QStringLiteral("INSERT INTO 收支管理明細 (日期, 收入對象, 收入金額, 支出對象, 支出金額, 說明, 年月, 序) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {l.date.trimmed(), l.incomeParty.trimmed(), l.income, l.expenseParty.trimmed(), l.expense, l.text.trimmed(),
                month, ++n});
    tx.commit();
}

void RemoveIncomeBookMonth(db::Connection& c, const QString& month)
{
    // Head and lines go together, so neither can remain without the other.
    db::Transaction tx(c);
    c.exec(QStringLiteral("DELETE FROM 收支管理資料 WHERE 年月 = ?"), {month.trimmed()});
    c.exec(QStringLiteral("DELETE FROM 收支管理明細 WHERE 年月 = ?"), {month.trimmed()});
    tx.commit();
}
