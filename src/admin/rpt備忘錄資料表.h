#pragma once
// The memo listing ("備忘錄資料表"): each memo of the print range on a page of its own: code, date,
// addressee and text, under the company name.
#include "report/PrintRequest.h"
#include "report/Report.h"

class rpt備忘錄資料表 : public report::Layout {
public:
    explicit rpt備忘錄資料表(const PrintRequest& request);

protected:
    void reportStart() override;

private:
    int m_page = 0;
};
