#pragma once
// The cash book from the side of the counter-accounts (saved query 現金帳): every cash movement of
// the dates with its counter-account, cash received in the debit column and cash paid in the
// credit column, the running cash balance from the balance of all earlier movements, and the
// totals. Reads gRptDateFrom, gRptDateTo and gCompanyName.
#include "report/Report.h"

class rpt現金帳 : public report::Layout {
public:
    rpt現金帳();

    // The cash balance before gRptDateFrom into txt期初金額 and the running balance.
    void OpeningBalance();

protected:
    void reportStart() override;

private:
    int m_page = 0;
    double m_cash = 0;
};
