#pragma once
// The monthly billing summary in its four layouts, each grouped on one key with the group's page
// numbers and totals and a new page after each group: rpt每月請款總表 by month, rpt每月請款總表1 by
// customer, rpt每月請款總表2 salesmen by month, rpt每月請款總表3 by salesman (one summed line per
// customer).
#include "finance/Receivables.h"
#include "report/Report.h"

class MonthlyBillingLayout : public report::Layout {
public:
    explicit MonthlyBillingLayout(const MonthlyBillingRequest& request);

protected:
    void reportStart() override;

private:
    QString m_groupKey;
    int m_groupPage = 0;
};

// The layout of `request.layout`, named after it.
std::unique_ptr<MonthlyBillingLayout> CreateMonthlyBillingLayout(const MonthlyBillingRequest& request);
