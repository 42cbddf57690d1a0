#pragma once
// Roster of the designated-delivery customers ("指送客戶資料表"): one line per party of the print
// range (gRptFrom / gRptTo) whose salesman passes the filter gRptFilter1, landscape Letter.
#include "report/Report.h"

class rpt客戶名冊資料表1_簡表 : public report::Layout {
public:
    rpt客戶名冊資料表1_簡表();

protected:
    void reportStart() override;

private:
    int PageCounter = 0;   // heading prints
    int RowCounter = 0;    // parties listed
};
