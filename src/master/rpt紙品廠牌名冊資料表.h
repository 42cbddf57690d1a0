#pragma once
// Brand roster: the brands of the print range, in code order.
#include "master/RosterReport.h"

class rpt紙品廠牌名冊資料表 : public RosterReport {
public:
    explicit rpt紙品廠牌名冊資料表(const PrintRequest& request);
};
