#pragma once
// The dispatch note: each trip of the print range on pages of its own, its date, driver and
// remarks, its lines with ship-to, address, tons, vehicle, area, rate and freight, and the freight total.
#include "report/PrintRequest.h"
#include "report/Report.h"

class rpt運送單 : public report::Layout {
public:
    explicit rpt運送單(const PrintRequest& request);

protected:
    void reportStart() override;

private:
    int m_page = 0;
};
