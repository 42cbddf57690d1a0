#pragma once
// The sales detail list (銷貨日報明細): one row per sales line, quantities only; a document's
// fields on its first line, a rule under each document, the number of lines at the end.
// "銷貨明細表": landscape rpt銷貨日報明細1 with product code and salesman, portrait
// rpt銷貨日報明細1_1 without them, the number followed by its kind. "銷貨日報明細": the older
// portrait rpt銷貨日報明細 and rpt銷貨日報明細2 print the kind in a column of its own and select by
// dates and customer only; no window opens them.
#include "analysis/AnalysisListings.h"
#include "analysis/ListingLayout.h"

class rpt銷貨日報明細 : public report::Layout {
public:
    enum class Member { Wide, Portrait, Older, Older2 };
    rpt銷貨日報明細(const SalesDetailRequest& request, Member member);
    rpt銷貨日報明細(const SalesDetailRequest& request, bool landscape)
        : rpt銷貨日報明細(request, landscape ? Member::Wide : Member::Portrait) {}

protected:
    void reportStart() override;

private:
    Member m_member;
    listing::FirstLineOfDocument m_document;
    int m_page = 0, m_count = 0;
};

// Registers the four layouts by name.
void RegisterSalesDetailLayouts();
