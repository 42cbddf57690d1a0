#pragma once
// The short vendor roster: one line per vendor (code, full name, telephone, fax, tax number,
// contact, address) on landscape pages, with the number of vendors at the end.
#include "master/PartyRosters.h"

class rpt廠商名冊資料表_簡表 : public PartyShortRoster {
public:
    // The vendors of the request's range.
    explicit rpt廠商名冊資料表_簡表(const PrintRequest& request);
};
