#pragma once
// The lent and borrowed balance listing: the selected lines (PeerBalanceStatement) per peer and
// product, each line with its 令數 signed by kind, and per peer the number of lines and the net sum.
// Every peer starts a page; its pages count from 1.
#include "report/Report.h"
#include "stock/PeerLending.h"

class rpt借出借入餘額表 : public report::Layout {
public:
    // The filter's lines; its date range is printed in the heading.
    explicit rpt借出借入餘額表(const PeerBalanceFilter& f);

protected:
    void reportStart() override;

private:
    QString m_peer;   // the peer of the page being headed
    int m_page = 0;
};
