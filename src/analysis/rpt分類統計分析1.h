#pragma once
// The category summary "大類統計分析": per paper category and unit of the selected sales lines,
// its rank by amount (equal amounts share one), the quantity, the amount, the number of lines and
// the averages per line; the totals of lines and amount at the end.
#include "analysis/AnalysisListings.h"
#include "report/Report.h"

class rpt分類統計分析1 : public report::Layout {
public:
    explicit rpt分類統計分析1(const CostAnalysisRequest& request);

protected:
    void reportStart() override;

private:
    int m_page = 0, m_rank = 0, m_lines = 0;
    double m_lastAmount = 0, m_amount = 0;
};
