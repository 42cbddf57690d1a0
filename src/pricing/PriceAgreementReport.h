#pragma once
// The price-agreement listing: each agreement of the print range under a heading with its number,
// party and period, then its lines (product, name, unit, price) and their count.
#include "pricing/PriceAgreement.h"
#include "report/Report.h"

class rpt價格資料表 : public report::Layout {
public:
    rpt價格資料表(const AgreementParty& party, const PrintRequest& request);

protected:
    void reportStart() override;

private:
    int m_page = 0;
};
