#pragma once
// The full vendor roster: one block of every master field per vendor on portrait pages.
#include "master/PartyRosters.h"

class rpt廠商名冊資料表 : public PartyCardRoster {
public:
    // The vendors of the request's range.
    explicit rpt廠商名冊資料表(const PrintRequest& request);
};
