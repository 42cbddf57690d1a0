#pragma once
// The price-list reports of one party, one per pricing family (rpt客戶牌價表_磅, _令, _張, _其它):
// one line per product of the party's stored list in 紙品代號 order, under a heading with the
// company name, the title, the party, the page number and the print date, ending with the number
// of lines: the list of `party` (a customer or a vendor) of code `partyCode`; login().company.name the company.
#include "pricing/PriceLookup.h"
#include "report/Report.h"
#include <memory>

class PriceListReport : public report::Layout {
public:
    PriceListReport(const QString& name, pricing::PriceFamily family, pricing::Party party, const QString& partyCode);

protected:
    void reportStart() override;

private:
    pricing::PriceFamily m_family;
    int m_page = 0;
    int m_count = 0;
};

class rpt客戶牌價表_磅 : public PriceListReport {
public:
    rpt客戶牌價表_磅(pricing::Party party, const QString& partyCode)
        : PriceListReport(QStringLiteral("rpt客戶牌價表_磅"), pricing::PriceFamily::Pound, party, partyCode)
    {
    }
};

class rpt客戶牌價表_令 : public PriceListReport {
public:
    rpt客戶牌價表_令(pricing::Party party, const QString& partyCode)
        : PriceListReport(QStringLiteral("rpt客戶牌價表_令"), pricing::PriceFamily::Ream, party, partyCode)
    {
    }
};

class rpt客戶牌價表_張 : public PriceListReport {
public:
    rpt客戶牌價表_張(pricing::Party party, const QString& partyCode)
        : PriceListReport(QStringLiteral("rpt客戶牌價表_張"), pricing::PriceFamily::Sheet, party, partyCode)
    {
    }
};

class rpt客戶牌價表_其它 : public PriceListReport {
public:
    rpt客戶牌價表_其它(pricing::Party party, const QString& partyCode)
        : PriceListReport(QStringLiteral("rpt客戶牌價表_其它"), pricing::PriceFamily::Other, party, partyCode)
    {
    }
};

// The family's report.
std::unique_ptr<report::Layout> MakePriceListReport(pricing::PriceFamily family, pricing::Party party, const QString& partyCode);
