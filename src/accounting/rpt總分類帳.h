#pragma once
// The general ledger: per account of the range its opening balance, the period's debits and
// credits and its closing balance, with a total line, for the request's dates and accounts (and
// login().company.name); this workstation's 總分類帳_tmp must have been rebuilt.
#include "report/PrintRequest.h"
#include "report/Report.h"

class rpt總分類帳 : public report::Layout {
public:
    explicit rpt總分類帳(const PrintRequest& request);

protected:
    void reportStart() override;

private:
    int m_page = 0;
};
