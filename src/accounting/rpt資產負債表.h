#pragma once
// The balance sheet of a period from the month totals (各月餘額表): the
// asset schedule with 資產總額, the liability schedule with 負債總額, the equity schedule (with the
// period result on 3213 本期損益 and 3211 累積盈虧) with 股東權益總額, and 負債及股東權益總額.
// The report form (報告式) stacks them on a portrait page; the account form (帳戶式) puts the assets
// on the left half of a landscape page and liabilities and equity on the right. Reads login().company.name.
#include "accounting/StatementLayout.h"
#include "accounting/Statements.h"

class BalanceSheetLayout : public StatementLayout {
public:
    // The totals of the last run.
    const BalanceTotals& totals() const { return m_totals; }
    const PeriodResult& result() const { return m_result; }

protected:
    BalanceSheetLayout(const QString& name, bool accountForm, bool compact, const StatementPeriod& period);
    void reportStart() override;

private:
    bool m_accountForm, m_compact;
    BalanceTotals m_totals;
    PeriodResult m_result;
};

class rpt資產負債表_報告式 : public BalanceSheetLayout {
public:
    explicit rpt資產負債表_報告式(const StatementPeriod& period);
};
class rpt資產負債表_報告式1 : public BalanceSheetLayout {
public:
    explicit rpt資產負債表_報告式1(const StatementPeriod& period);
};
class rpt資產負債表_帳戶式 : public BalanceSheetLayout {
public:
    explicit rpt資產負債表_帳戶式(const StatementPeriod& period);
};
class rpt資產負債表_帳戶式1 : public BalanceSheetLayout {
public:
    explicit rpt資產負債表_帳戶式1(const StatementPeriod& period);
};
