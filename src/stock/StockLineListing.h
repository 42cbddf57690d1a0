#pragma once
// The listing design of the stock documents (adjustments in and out, transfers): one printed line
// per document line, the document's number (and the columns marked so) on its first line only,
// quantities with their own decimals, a heading with the company name, the title, the print date
// and the page number on every page, and the number of lines at the end.
#include "report/Report.h"
#include "stock/StockStatement.h"
#include <vector>

struct StockListingColumn {
    QString caption;
    QString column;             // data column; the field is "txt" + column
    int percent;                // share of the line's width
    Qt::Alignment align = Qt::AlignLeft;
    enum Format { Plain, Date, Amount } format = Plain;
    bool firstLineOnly = false; // printed on a document's first line only
};

struct StockListingDesign {
    QString name, title;
    QString numberColumn;       // the document number: its change starts a document
    report::Paper paper = report::Paper::A4;
    int marginLeft = 400, marginTop = 400, marginRight = 400, marginBottom = 400;
    std::vector<StockListingColumn> columns;
};

class StockLineListing : public report::Layout {
public:
    StockLineListing(const StockListingDesign& design, const StockStatement& source);

protected:
    void reportStart() override;

private:
    StockListingDesign m_design;
    int m_page = 0;
    int m_lines = 0;
};
