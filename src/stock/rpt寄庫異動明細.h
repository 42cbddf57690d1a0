#pragma once
// The consignment movement report: per item its size, unit and current consigned quantity, then
// each intake and outbound movement of the range (opening rows print no line). Landscape.
#include "report/Report.h"
#include "stock/ConsignmentMovement.h"

class rpt寄庫異動明細 : public report::Layout {
public:
    explicit rpt寄庫異動明細(const ConsignmentMovementFilter& filter);

protected:
    void reportStart() override;

private:
    int m_page = 0;
};
