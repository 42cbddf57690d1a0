#pragma once
// The complaint detail ("客訴明細表"): every complaint of the print range (gRptFrom / gRptTo) in
// full, one per page, numbered from 1 in the heading.
#include "report/Report.h"

class rpt客訴明細表 : public report::Layout {
public:
    rpt客訴明細表();

protected:
    void reportStart() override;

private:
    int m_running = 0;   // complaints begun in this run
};
