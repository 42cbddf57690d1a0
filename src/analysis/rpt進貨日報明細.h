#pragma once
// The purchase daily detail "採購日報明細" (進貨日報明細): one row per purchase line of every kind,
// the document's date, number, kind and vendor on its first line, a rule under each document, the
// number of lines at the end.
#include "analysis/AnalysisListings.h"
#include "analysis/ListingLayout.h"

class rpt進貨日報明細 : public report::Layout {
public:
    explicit rpt進貨日報明細(const PurchaseDailyRequest& request);

protected:
    void reportStart() override;

private:
    listing::FirstLineOfDocument m_document;
    int m_page = 0;
};
