#pragma once
// The consignment movement report: per item its size, unit and current consigned quantity, then
// each intake and outbound movement of the range (opening rows print no line). Landscape.
// rpt寄庫異動明細1, the older portrait report no window opens: every movement up to the last date
// (those before the first date print no line) under its item's code, name and consigned quantity.
#include "report/Report.h"
#include "stock/ConsignmentMovement.h"

class ConsignmentMovementLayout : public report::Layout {
public:
    ConsignmentMovementLayout(const QString& name, const ConsignmentMovementFilter& filter, bool older);

protected:
    void reportStart() override;

private:
    bool m_older;
};

class rpt寄庫異動明細 : public ConsignmentMovementLayout {
public:
    explicit rpt寄庫異動明細(const ConsignmentMovementFilter& filter)
        : ConsignmentMovementLayout(QStringLiteral("rpt寄庫異動明細"), filter, false) {}
};

class rpt寄庫異動明細1 : public ConsignmentMovementLayout {
public:
    explicit rpt寄庫異動明細1(const ConsignmentMovementFilter& filter)
        : ConsignmentMovementLayout(QStringLiteral("rpt寄庫異動明細1"), filter, true) {}
};
