#pragma once
// Bank roster: the bank accounts of the print range, in code order (no page number).
#include "master/RosterReport.h"

class rpt銀行名冊資料表 : public RosterReport {
public:
    explicit rpt銀行名冊資料表(const PrintRequest& request);
};
