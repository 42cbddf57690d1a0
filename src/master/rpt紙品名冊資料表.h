#pragma once
// Product roster: the products of a code range, narrowed by name, length, width and stock, one
// line each in code order, with their count at the end.
#include "common/ReportDialog.h"
#include "report/Report.h"

// The roster's products from the report variables: gRptFrom / gRptTo the code range ("-8": the
// one product gRptTo, "-9": all), gRptFilter1 a part of the name, gRptDateFrom / gRptDateTo the
// length and width as shown (exact), gRptOption1 the stock (1 not 0, 2 below 0, 3 any).
PrintStatement ProductRosterStatement();

class rpt紙品名冊資料表 : public report::Layout {
public:
    rpt紙品名冊資料表();

protected:
    void reportStart() override;

private:
    int m_page = 0;
    int m_count = 0;
};
