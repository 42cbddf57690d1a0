#pragma once
// The sales detail list "銷貨明細表" (銷貨日報明細): one row per sales line, quantities only; a
// document's number (with its kind), date, customer, ship-to party, warehouse (and salesman) on
// its first line, a rule under each document, the number of lines at the end. Landscape
// rpt銷貨日報明細1 with product code and salesman, portrait rpt銷貨日報明細1_1 without them.
#include "analysis/AnalysisListings.h"
#include "analysis/ListingLayout.h"

class rpt銷貨日報明細 : public report::Layout {
public:
    rpt銷貨日報明細(const SalesDetailRequest& request, bool landscape);

protected:
    void reportStart() override;

private:
    bool m_landscape;
    listing::FirstLineOfDocument m_document;
    int m_page = 0, m_count = 0;
};
