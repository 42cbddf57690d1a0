#pragma once
// The cash book from the side of the counter-accounts (saved query 現金帳): every cash movement of
// the dates with its counter-account, cash received in the debit column and cash paid in the
// credit column, the running cash balance from the balance of all earlier movements, and the
// totals, for the request's dates (and login().company.name).
#include "accounting/Ledgers.h"
#include "report/Report.h"

class rpt現金帳 : public report::Layout {
public:
    explicit rpt現金帳(const PrintRequest& request);

    // The cash balance before the start date into txt期初金額 and the running balance.
    void OpeningBalance();

protected:
    void reportStart() override;

private:
    LedgerRange m_range;
    int m_page = 0;
    double m_cash = 0;
};
