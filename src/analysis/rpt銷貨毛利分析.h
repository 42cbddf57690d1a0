#pragma once
// The gross margin analysis "銷貨毛利分析" (銷貨成本分析): each sales line's amount, its cost at the
// product's purchase list price and the margin, returns negative; the document's date, number,
// kind and customer (salesman, per customer) on its first line. Over all (rpt銷貨毛利分析), or one
// block per salesman or customer on its own pages, numbered from 1, with its totals.
#include "analysis/AnalysisListings.h"
#include "analysis/ListingLayout.h"

class rpt銷貨毛利分析 : public report::Layout {
public:
    explicit rpt銷貨毛利分析(const GrossMarginRequest& request);

protected:
    void reportStart() override;

private:
    GrossMarginRequest m_request;
    MarginGrouping m_grouping;
    listing::FirstLineOfDocument m_document;
    listing::BlockPages m_pages;
    listing::MarginColumns m_margins;
    int m_page = 0;
};
