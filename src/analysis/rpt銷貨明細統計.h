#pragma once
// The sales detail statistics "銷貨明細統計" (銷貨業績統計1): each priced sales line with its prices,
// quantity, amount, cost at the product's purchase list price and margin, returns negative; the
// document's number, date, kind (and customer) on its first line. Over all (rpt銷貨明細統計) or one
// block per customer on its own pages, numbered from 1, with its totals (rpt銷貨明細統計_客戶).
// No window opens them: a caller hands the request and previews or prints.
#include "analysis/AnalysisListings.h"
#include "analysis/ListingLayout.h"

class rpt銷貨明細統計 : public report::Layout {
public:
    explicit rpt銷貨明細統計(const SalesStatisticsRequest& request);

protected:
    void reportStart() override;

private:
    bool m_byCustomer;
    listing::FirstLineOfDocument m_document;
    listing::BlockPages m_pages;
    listing::MarginColumns m_margins;
    int m_page = 0;
};
