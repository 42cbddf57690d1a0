#pragma once
// The complaint detail ("客訴明細表"): every complaint of the request's print range in
// full, one per page, numbered from 1 in the heading.
#include "report/PrintRequest.h"
#include "report/Report.h"

class rpt客訴明細表 : public report::Layout {
public:
    explicit rpt客訴明細表(const PrintRequest& request);

protected:
    void reportStart() override;

private:
    int m_running = 0;   // complaints begun in this run
};
