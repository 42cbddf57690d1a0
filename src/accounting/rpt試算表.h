#pragma once
// The trial balance: per account of the range its opening, period and closing debit and credit
// figures, with the six column totals, on landscape pages, for the request's dates and accounts (and
// login().company.name); this workstation's 試算表_tmp must have been rebuilt.
#include "report/PrintRequest.h"
#include "report/Report.h"

class rpt試算表 : public report::Layout {
public:
    explicit rpt試算表(const PrintRequest& request);

protected:
    void reportStart() override;

private:
    int m_page = 0;
};
