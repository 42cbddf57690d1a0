#pragma once
// What each salesman sold to each of his customers over a range of sales dates: turnover, cost of
// sales, gross margin (銷貨業績統計2) and the share of the selection's turnover; grouped by
// salesman, his name on his block's first line, the totals at the end.
#include "analysis/SalesLineFilter.h"
#include "report/Report.h"

struct SalesmanCustomerRequest {
    QString dateFrom, dateTo;   // 銷貨日期, both included
    QString salesman;           // 業務員代號 or 業務員名稱 contains; "" no filter
    QString customer;           // 客戶代號 or 客戶簡稱 contains; "" no filter
    bool movingAverage = true;  // the costs this workstation built, else the last transaction's
};

// The cost build's selection for the request.
SalesLineFilter CostFilterOf(const SalesmanCustomerRequest& r);

struct SalesmanCustomerAnalysis {
    // One row per salesman and customer, by 業務員代號 and 客戶代號: 業務員代號, 業務員名稱, 客戶代號,
    // 客戶簡稱, 合計, 成本, 毛利 (銷貨業績統計2 summed).
    db::Rows rows;
    double total = 0;   // the turnover of the whole selection
};
// The priced lines of the request read once, each costed from this workstation's built cost, else
// its product's newest batch price, else the list price; summed per salesman and customer.
SalesmanCustomerAnalysis ReadSalesmanCustomerAnalysis(db::Connection& c, const SalesmanCustomerRequest& r);

class rpt業務客戶分析 : public report::Layout {
public:
    rpt業務客戶分析(const SalesmanCustomerRequest& request, const SalesmanCustomerAnalysis& analysis);

protected:
    void reportStart() override;

private:
    QString m_salesman;
    int m_page = 0, m_count = 0;
};
