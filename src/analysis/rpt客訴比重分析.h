#pragma once
// The complaint share analysis ("客訴比重分析"): one line per category with its count and its share
// of all complaints of the date range, largest first, and the total.
#include "analysis/Complaints.h"
#include "report/Report.h"

class rpt客訴比重分析 : public report::Layout {
public:
    explicit rpt客訴比重分析(const ComplaintShares& shares);

protected:
    void reportStart() override;
};
