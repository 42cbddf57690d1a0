#pragma once
// The customers without a sale for more than a number of days (長時未交易明細.天數), optionally those
// whose code or short name contains a text; a line each, their count at the end.
#include "db/Database.h"
#include "report/Report.h"

struct InactiveCustomersRequest {
    QString customer;   // "" no filter
    QString days;       // as typed: its leading number is the threshold
};

struct InactiveCustomersStatement {
    QString sql;
    db::Params params;
};
// The listing's rows as 長時未交易明細 gives them (its 天數 > the days), counted from `today`, the
// database's (Connection::serverToday).
InactiveCustomersStatement InactiveCustomersStatementOf(const InactiveCustomersRequest& r, db::Engine engine, QDate today);

class rpt長時未交易客戶 : public report::Layout {
public:
    explicit rpt長時未交易客戶(const InactiveCustomersRequest& request);

protected:
    void reportStart() override;

private:
    int m_count = 0;
};
