#pragma once
// Phrase roster: the phrases of the print range, in code order.
#include "master/RosterReport.h"

class rpt片語名冊資料表 : public RosterReport {
public:
    explicit rpt片語名冊資料表(const PrintRequest& request);
};
