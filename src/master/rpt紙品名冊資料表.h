#pragma once
// Product roster: the products of a code range, narrowed by name, length, width and stock, one
// line each in code order, with their count at the end.
#include "common/ReportDialog.h"
#include "report/Report.h"

// The roster's products of the request: rptFrom / rptTo the code range ("-8": the one product
// rptTo, "-9": all), rptFilter1 a part of the name, rptDateFrom / rptDateTo the length and width
// as shown (exact), rptOption1 the stock (1 not 0, 2 below 0, 3 any).
PrintStatement ProductRosterStatement(const PrintRequest& r);

class rpt紙品名冊資料表 : public report::Layout {
public:
    explicit rpt紙品名冊資料表(const PrintRequest& request);

protected:
    void reportStart() override;

private:
    PrintRequest m_request;
    int m_page = 0;
    int m_count = 0;
};
