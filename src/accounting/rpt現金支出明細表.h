#pragma once
// The cash voucher listings: one line per voucher line, by voucher number or by date, the number
// and date only on a voucher's first line, the count of lines and the sum of amounts at the end.
//   rpt現金支出明細表  over 現金支出表 (cash payments)
//   rpt現金收入明細表  over 現金收入表 (cash receipts)
#include "report/Report.h"

class rpt現金支出明細表 : public report::Layout {
public:
    // from / to: the print range ("-8" the one in `to`, "-9" all, else from..to), of voucher numbers
    // or, byDate, of dates.
    rpt現金支出明細表(bool receipts, bool byDate, const QString& from, const QString& to);

protected:
    void reportStart() override;

private:
    int m_page = 0, m_inVoucher = 0;
    QString m_previous;
};
