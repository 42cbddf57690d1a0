#pragma once
// The purchase detail statistics "採購明細統計" (進貨業績統計): one line per purchase line, the
// document's date, number, kind (and vendor) on its first line, a rule under each document.
// 表1 sets each line's purchase amount against its value at the sales list price (rpt進貨明細統計),
// 表2 prints the unit price (rpt進貨明細統計1); by vendor each vendor has its own pages, numbered
// from 1, and totals (rpt進貨明細統計_廠商, rpt進貨明細統計_廠商1). Returns count negative.
#include "analysis/AnalysisListings.h"
#include "analysis/ListingLayout.h"

class rpt進貨明細統計 : public report::Layout {
public:
    // `prices`: the 表2 columns (unit price and amount).
    rpt進貨明細統計(const PurchaseStatisticsRequest& request, bool prices);

protected:
    void reportStart() override;

private:
    bool m_byVendor, m_prices;
    listing::FirstLineOfDocument m_document;
    listing::BlockPages m_pages;
    int m_page = 0, m_count = 0;
    double m_sales = 0, m_cost = 0, m_margin = 0;
};
