#pragma once
// Paper category roster: the categories of the print range, in code order.
#include "master/RosterReport.h"

class rpt紙類名冊資料表 : public RosterReport {
public:
    explicit rpt紙類名冊資料表(const PrintRequest& request);
};
