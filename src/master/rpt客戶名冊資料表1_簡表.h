#pragma once
// Roster of the designated-delivery customers ("指送客戶資料表"): one line per party of the print
// range (rptFrom / rptTo) whose salesman passes the filter rptFilter1, landscape Letter.
#include "report/PrintRequest.h"
#include "report/Report.h"

class rpt客戶名冊資料表1_簡表 : public report::Layout {
public:
    explicit rpt客戶名冊資料表1_簡表(const PrintRequest& request);

protected:
    void reportStart() override;

private:
    int PageCounter = 0;   // heading prints
    int RowCounter = 0;    // parties listed
};
