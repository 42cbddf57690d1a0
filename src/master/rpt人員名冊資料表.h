#pragma once
// Staff roster: the staff of the print range, in code order.
#include "master/RosterReport.h"

class rpt人員名冊資料表 : public RosterReport {
public:
    explicit rpt人員名冊資料表(const PrintRequest& request);
};
