#pragma once
// The cost analysis "成本分析(含異常)" and the category statistics' list "分類統計分析" (with the
// brand): one line per priced sales line with its amount, cost, margin and margin rate
// (銷貨業績統計3), the document columns on a document's first line, a rule
// under each document and the totals with their margin rate. By date one block for the report;
// by salesman or by customer one block per party, each on pages numbered from 1, with its totals.
#include "analysis/AnalysisListings.h"
#include "analysis/ListingLayout.h"
#include "report/PageHeading.h"

class rpt銷貨業績統計 : public report::Layout {
public:
    explicit rpt銷貨業績統計(const CostAnalysisRequest& request);

protected:
    void reportStart() override;

private:
    CostGrouping m_grouping;
    listing::FirstLineOfDocument m_document;
    listing::BlockPages m_pages;
    int m_page = 0, m_count = 0;
    double m_amount = 0, m_cost = 0, m_margin = 0;
};
