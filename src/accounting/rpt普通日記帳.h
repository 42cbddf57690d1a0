#pragma once
// The general journal: every account entry of the dates, voucher by voucher (number and kind
// together), the voucher's date, number and kind on its first line only, a rule after each voucher
// and the debit and credit totals at the end, for the request's dates (and login().company.name).
#include "report/PrintRequest.h"
#include "report/Report.h"

class rpt普通日記帳 : public report::Layout {
public:
    explicit rpt普通日記帳(const PrintRequest& request);

protected:
    void reportStart() override;

private:
    int m_page = 0;
    QString m_lastVoucher, m_lastKind;
    bool m_first = true;
};
