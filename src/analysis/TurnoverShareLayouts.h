#pragma once
// The turnover share per customer (rpt營業額比重分析) and per salesman with its bar chart
// (rpt業績統計長條圖), from the lines TurnoverShares computed.
#include "analysis/TurnoverShares.h"
#include "report/Report.h"

class rpt營業額比重分析 : public report::Layout {
public:
    rpt營業額比重分析(const TurnoverShareRequest& request, const TurnoverShares& shares);

protected:
    void reportStart() override;

private:
    int m_page = 0;
};

class rpt業績統計長條圖 : public report::Layout {
public:
    rpt業績統計長條圖(const TurnoverShareRequest& request, const TurnoverShares& shares);

protected:
    void reportStart() override;
};
