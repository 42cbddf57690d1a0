#pragma once
// A memo printed as an announcement ("公　告"): its text in a large box and its addressee, one
// memo per page; neither code nor date.
#include "report/PrintRequest.h"
#include "report/Report.h"

class rpt公告 : public report::Layout {
public:
    explicit rpt公告(const PrintRequest& request);

protected:
    void reportStart() override;

private:
    int m_page = 0;
};
