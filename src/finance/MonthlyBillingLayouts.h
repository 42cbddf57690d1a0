#pragma once
// The monthly billing summary in its four layouts, each grouped on one key with the group's page
// numbers and totals and a new page after each group: rpt每月請款總表 by month, rpt每月請款總表1 by
// customer, rpt每月請款總表2 salesmen by month, rpt每月請款總表3 by salesman (one summed line per
// customer); rpt應收款明細表 the receivable aging detail by month; rpt每月付款總表 the monthly payments
// the same way by payment month.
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

// The monthly payment summary: payment months between the two, the vendor text contained in the
// code or the short name.
class rpt每月付款總表 : public MonthlyBillingLayout {
public:
    rpt每月付款總表(const QString& monthFrom, const QString& monthTo, const QString& vendor)
        : MonthlyBillingLayout({monthFrom, monthTo, vendor, false, 0, true}) {}
};
