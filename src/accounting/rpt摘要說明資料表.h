#pragma once
// The voucher summary listing: the summaries of the print range of the request in code order,
// with their count.
#include "report/PrintRequest.h"
#include "report/Report.h"

class rpt摘要說明資料表 : public report::Layout {
public:
    explicit rpt摘要說明資料表(const PrintRequest& request);

protected:
    void reportStart() override;

private:
    int m_page = 0;
    double m_count = 0;
};
