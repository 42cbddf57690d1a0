#pragma once
// The lent and borrowed balance listing: this workstation's rows of 紙品借出借入_暫存 (rebuilt by
// RebuildPeerBalance) per peer and product, each line with its 令數 signed by kind, and per peer
// the number of lines and the net sum. Every peer starts a page; its pages count from 1.
#include "report/Report.h"

class rpt借出借入餘額表 : public report::Layout {
public:
    // The date range printed in the heading.
    rpt借出借入餘額表(const QString& dateFrom, const QString& dateTo);

protected:
    void reportStart() override;

private:
    QString m_peer;   // the peer of the page being headed
    int m_page = 0;
};
