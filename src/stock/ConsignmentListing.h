#pragma once
// The layouts of the consignment listings: the company, the title, the print date and the page on
// every page, a row of underlined column headings, one ruled line per row of the query, and the
// number of lines ("合　　計：" n "筆"). The stock listing runs as one group over the report; the
// intake and outbound listings one group per customer (客戶代號), its short name in the heading,
// each customer on pages of its own numbered from 1.
#include "db/Database.h"
#include "report/Report.h"
#include <vector>

// What a line's box shows of its column.
enum class ListingValue {
    AsRead,          // the text, or the plain number, as the query gives it
    Amount,          // FormatAmountAuto of the number the text begins with (0 when none)
    AmountOrEmpty,   // likewise, nothing for an empty value
    Date,            // ###/##/##
};

struct ConsignmentListingColumn {
    const char* label;     // the heading's label and caption
    const char* caption;
    int left, width;
    const char* control;   // the line's box, of the query's column `field`
    const char* field;
    Qt::Alignment align = Qt::AlignLeft;
    ListingValue value = ListingValue::AsRead;
    int lineWidth = 0;     // the box's width when it differs from the heading's
};

class ConsignmentListing : public report::Layout {
public:
    ConsignmentListing(const QString& name, const QString& title, const QString& sql, const db::Params& params,
                       const std::vector<ConsignmentListingColumn>& columns, bool byCustomer);

protected:
    void reportStart() override;

private:
    bool m_byCustomer;
    int m_page = 0;
};
