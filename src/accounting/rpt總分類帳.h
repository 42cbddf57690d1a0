#pragma once
// The general ledger: per account of the range its opening balance, the period's debits and
// credits and its closing balance, with a total line. Reads gRptDateFrom, gRptDateTo, gRptFrom,
// gRptTo and gCompanyName; this workstation's 總分類帳_tmp must have been rebuilt.
#include "report/Report.h"

class rpt總分類帳 : public report::Layout {
public:
    rpt總分類帳();

protected:
    void reportStart() override;

private:
    int m_page = 0;
};
