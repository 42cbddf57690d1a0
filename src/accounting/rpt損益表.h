#pragma once
// The income statement of a period: the five class totals (41 營業收入,
// 51 銷貨成本, 61 營業費用合計, 71 營業外收益, 81 營業外費用), each followed by its schedule of
// accounts, and gross profit, operating income and the period result 本期損益 between them.
// classSign gives every account of classes 41 and 51 the sign of its class. Reads login().company.name.
#include "accounting/StatementLayout.h"

class rpt損益表 : public StatementLayout {
public:
    rpt損益表(const StatementPeriod& period, bool classSign);

protected:
    rpt損益表(const QString& name, bool compact, const StatementPeriod& period, bool classSign);
    void reportStart() override;

private:
    bool m_compact, m_classSign;
};

// The compact layout (縮小間距).
class rpt損益表1 : public rpt損益表 {
public:
    rpt損益表1(const StatementPeriod& period, bool classSign);
};
