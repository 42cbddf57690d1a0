#pragma once
// The trial balance: per account of the range its opening, period and closing debit and credit
// figures, with the six column totals, on landscape pages. Reads gRptDateFrom, gRptDateTo,
// gRptFrom, gRptTo and gCompanyName; this workstation's 試算表_tmp must have been rebuilt.
#include "report/Report.h"

class rpt試算表 : public report::Layout {
public:
    rpt試算表();

protected:
    void reportStart() override;

private:
    int m_page = 0;
};
