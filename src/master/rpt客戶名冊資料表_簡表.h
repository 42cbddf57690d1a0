#pragma once
// The short customer roster: one line per customer (code, full name, telephone, fax, tax number,
// contact, address) on landscape pages, with the number of customers at the end.
#include "master/PartyRosters.h"

class rpt客戶名冊資料表_簡表 : public PartyShortRoster {
public:
    // The customers of the request's range whose salesman contains its rptFilter1.
    explicit rpt客戶名冊資料表_簡表(const PrintRequest& request);
};
