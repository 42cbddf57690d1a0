#pragma once
// The income/expense book: one record per month (收支管理資料, keyed by the RocMonth 年月) with the
// month's income and expense totals and balance, and its lines (收支管理明細, 序 1..n).
#include <QString>
#include <optional>
#include <vector>

namespace db { class Connection; }

struct IncomeBookLine {
    QString date;           // 日期, a RocDate or ""
    QString incomeParty;    // 收入對象
    double income = 0;      // 收入金額
    QString expenseParty;   // 支出對象
    double expense = 0;     // 支出金額
    QString text;           // 說明
};

struct IncomeBookMonth {
    QString month;          // 年月
    double incomeTotal = 0, expenseTotal = 0, balance = 0;
    std::vector<IncomeBookLine> lines;
};

// Refuses (RuleViolation "「年月」日期輸入錯誤!" under 錯誤) a month that is no RocMonth: five
// characters YYYMM whose month part is 01 to 12.
void CheckIncomeBookMonth(const QString& month);

// The month with its lines in 日期, 序 order; nullopt when there is none.
std::optional<IncomeBookMonth> ReadIncomeBookMonth(db::Connection& c, const QString& month);
// One transaction. The totals are those of the lines (the balance: income - expense, the month's
// own); the lines are written again as 序 1..n.
//   oldMonth empty: inserts the month.
//   oldMonth set: replaces that month's lines and moves it to `m.month` when that differs;
//     RuleViolation when it no longer exists.
// A month that exists throws db::Error (isUniqueViolation) and nothing is written; one that is no
// month, CheckIncomeBookMonth's RuleViolation.
void WriteIncomeBookMonth(db::Connection& c, const IncomeBookMonth& m, const QString& oldMonth = {});
void RemoveIncomeBookMonth(db::Connection& c, const QString& month);
