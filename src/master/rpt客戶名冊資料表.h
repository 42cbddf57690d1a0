#pragma once
// The full customer roster: one block of every contact field per customer on portrait pages.
#include "master/PartyRosters.h"

class rpt客戶名冊資料表 : public PartyCardRoster {
public:
    // The customers of the request's range whose salesman contains its rptFilter1.
    explicit rpt客戶名冊資料表(const PrintRequest& request);
};
