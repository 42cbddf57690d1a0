#pragma once
// The financial statements of a span of months, computed from the posted voucher entries: the
// income statement (classes 41 51 61 71 81 from 科目餘額表), the balance sheet (classes beginning
// 1, 2, 3 from the month totals 各月餘額表) and the period result that carries the income into
// equity. A class is the account's 分類代號 in 會計科目資料; an entry whose account is not in the
// chart counts nowhere. Revenue, income, liability and equity amounts count credit - debit, the
// others debit - credit. Months are RocMonth texts compared as text, both ends included; an empty
// last month covers nothing.
//
// Every function only reads; it throws db::Error.
#include "db/Database.h"
#include <QString>
#include <functional>
#include <vector>

struct StatementPeriod {
    QString from, to;   // first and last month (YYYMM)
};

// A number as it is shown and computed with: at most 15 significant digits.
double StatementRound(double v);

// The income-statement classes in their printed order.
inline const QStringList kIncomeClasses = {QStringLiteral("41"), QStringLiteral("51"), QStringLiteral("61"),
                                           QStringLiteral("71"), QStringLiteral("81")};
// Whether a class counts credit - debit (41 and 71).
bool IncomeClassIsCredit(const QString& classCode);

struct IncomeFigures {
    double revenue = 0, costOfSales = 0, grossProfit = 0, operatingExpenses = 0, operatingIncome = 0,
           nonOperatingIncome = 0, nonOperatingExpenses = 0, netIncome = 0;
    // The amount of one of the five classes.
    double classAmount(const QString& classCode) const;
};

// The signed sum of one income-statement class over the period.
double IncomeClassAmount(db::Connection& c, const QString& classCode, const StatementPeriod& p);
// The five class sums and the three results derived from them. The sums are filled into `f` class
// by class: when a query fails, the classes not reached and the three results stay 0.
void ComputeIncomeStatement(db::Connection& c, const StatementPeriod& p, IncomeFigures& f);
IncomeFigures ComputeIncomeStatement(db::Connection& c, const StatementPeriod& p);

// The month before a month: 10001 -> 09912, 09905 -> 09904.
QString MonthBefore(const QString& month);

// The period result in two pieces: the last month alone and the months before it (0 for a period
// of one month). Their sum is the income statement's result of the same months.
struct PeriodResult {
    double lastMonth = 0, earlier = 0;
    double total() const { return earlier + lastMonth; }
};
PeriodResult ComputePeriodResult(db::Connection& c, const StatementPeriod& p);
// The same, each piece on its own: a piece whose sums fail is handed to `failed` and stays 0, the
// other piece is still computed.
PeriodResult ComputePeriodResult(db::Connection& c, const StatementPeriod& p, const std::function<void(const std::exception&)>& failed);

// One line of a schedule; a class line of a schedule without accounts has an empty code and no amount.
struct ScheduleLine {
    QString code, name, classCode, className;
    double amount = 0;
    bool hasAmount = true;
};

// The accounts of an income-statement class with a non-zero amount in the period, by code. With
// `classSign` (the dialog's "退回及折讓要負數顯示") classes 41 and 51 give every account the sign
// of its class; without it each of their accounts counts on its own normal side.
std::vector<ScheduleLine> IncomeSchedule(db::Connection& c, const QString& classCode, const StatementPeriod& p,
                                         bool classSign);

// The asset ('1') or liability ('2') schedule: every account of those classes whose month totals
// over the period sum to non-zero, by class and code. None: the classes of the chart, no amount.
std::vector<ScheduleLine> BalanceSchedule(db::Connection& c, QChar digit, const StatementPeriod& p);
// The equity schedule: the equity accounts as above (credit - debit) and the period result on
// 3213 "本期損益" (last month) and 3211 "累積盈虧" (earlier months), each when it is not 0 and
// the chart holds the account.
std::vector<ScheduleLine> EquitySchedule(db::Connection& c, const StatementPeriod& p, const PeriodResult& result);

// The sum over the period's month totals of the classes beginning with `digit`: debit - credit
// for '1', credit - debit otherwise.
double BalanceSideAmount(db::Connection& c, QChar digit, const StatementPeriod& p);

struct BalanceTotals {
    double assets = 0, liabilities = 0, equity = 0;   // equity includes the period result
    bool equityRead = false;
    // 0 until the equity classes have been read.
    double liabilitiesAndEquity() const { return equityRead ? liabilities + equity : 0; }
};
// The sides in the order assets, liabilities, equity, each filled into `t` as it is read: when a
// query fails, the sides not reached stay 0.
void ComputeBalanceTotals(db::Connection& c, const StatementPeriod& p, const PeriodResult& result, BalanceTotals& t);
BalanceTotals ComputeBalanceTotals(db::Connection& c, const StatementPeriod& p, const PeriodResult& result);

// Whether entries of the income classes (or of the balance-sheet classes) lie in the period.
bool HasIncomeEntries(db::Connection& c, const StatementPeriod& p);
bool HasBalanceEntries(db::Connection& c, const StatementPeriod& p);

// Whether a statement reads the class: beginning with 1, 2 or 3, or one of kIncomeClasses.
bool ClassOnAStatement(const QString& classCode);

// A fixed account with entries in the period that neither statement counts: missing from the chart
// (a database from before the shipped chart), or of a class no statement reads.
struct UncountedAccount {
    QString code, name, classCode;
    bool charted = true;
};
std::vector<UncountedAccount> UncountedFixedAccounts(db::Connection& c, const StatementPeriod& p);
// The warning that names them; "" for none.
QString UncountedAccountsText(const std::vector<UncountedAccount>& accounts);
