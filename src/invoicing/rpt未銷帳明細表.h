#pragma once
// The uniform invoices not yet written off (銷帳 0 or none), void ones included, newest first:
// 建檔日期 and then 發票號碼 descending. Reads its rows itself; nothing is handed to it.
#include "report/Report.h"

class rpt未銷帳明細表 : public report::Layout {
public:
    rpt未銷帳明細表();

protected:
    void reportStart() override;

private:
    int m_page = 0;
};
