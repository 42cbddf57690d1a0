#pragma once
// The voucher summary listing: the summaries of the print range (gRptFrom / gRptTo) in code order,
// with their count.
#include "report/Report.h"

class rpt摘要說明資料表 : public report::Layout {
public:
    rpt摘要說明資料表();

protected:
    void reportStart() override;

private:
    int m_page = 0;
    double m_count = 0;
};
