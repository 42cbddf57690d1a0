#pragma once
// The full customer roster: one block of every contact field per customer on portrait pages.
#include "master/PartyRosters.h"

class rpt客戶名冊資料表 : public PartyCardRoster {
public:
    // The customers of gRptFrom / gRptTo whose salesman contains gRptFilter1.
    rpt客戶名冊資料表();
};
