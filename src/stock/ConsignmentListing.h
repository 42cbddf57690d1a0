#pragma once
// The layout the consignment listings share: the company and title on every page, print date and
// page, a row of column headings, one line per row of the query, the number of lines at the end.
#include "db/Database.h"
#include "report/Report.h"
#include <vector>

struct ConsignmentListingColumn {
    const char* field;
    const char* caption;
    int left, width;
    bool right = false;
    bool date = false;
};

class ConsignmentListing : public report::Layout {
public:
    ConsignmentListing(const QString& name, const QString& title, const QString& sql, const db::Params& params,
                       const std::vector<ConsignmentListingColumn>& columns, bool landscape = false);

protected:
    void reportStart() override;

private:
    bool m_landscape;
    int m_page = 0;
};
