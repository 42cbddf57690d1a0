#pragma once
// Listings written to an Excel workbook laid out as printable pages: blocks of 41 sheet rows, each
// with five title rows (company, title, two lines of ranges and page / print date, the column
// headings) and at most 35 lines; the totals follow the last line. Every line value is a text
// cell, amounts grouped with their own decimals. In period mode each period starts a block of its
// own, numbers its pages from 1 and ends with its own totals.
//
// The workbook is written beside the target and renamed into place: a failed export leaves a file
// already at the path as it was.
#include "db/Database.h"
#include "invoicing/InvoiceLists.h"
#include <QString>
#include <functional>
#include <vector>

struct SheetColumn {
    enum class Align { General, Centre, Right };
    QString heading;
    double width = 8;       // characters
    QString field;          // column of the rows
    Align align = Align::General;
    bool amount = false;    // summed into the totals, written grouped
};

// A cell of title rows 3 and 4: columns first..last (0-based), merged left when more than one.
struct TitleCell {
    int row;                // 3 or 4
    int first, last;
    QString text;
};

struct PagedSheet {
    QString company, title;
    std::vector<SheetColumn> columns;
    double fontSize = 11;
    // The cells of rows 3 and 4 of a block: page number from 1, the block's period ("" outside period mode).
    std::function<std::vector<TitleCell>(int page, const QString& period)> titleCells;
    int totalsLabelFirst = 0, totalsLabelLast = 0;   // "合　　計：", merged left when wider than one column
    QString voidField;      // lines whose trimmed value is "Y" add nothing to the totals
    QString periodField;    // "" no period mode
};

// Sheet rows of what was written (0-based), for the caller and the tests.
struct PagedSheetLayout {
    std::vector<int> titleRows;   // the first row of each block
    std::vector<int> totalsRows;
};

// Writes `rows` to a workbook at `path` (nothing when there are none). Throws std::runtime_error.
PagedSheetLayout WritePagedSheet(const db::Rows& rows, const PagedSheet& sheet, const QString& path);

// The three exports: the listings by customer and by number (void invoices shown, not totalled),
// the turnover summary (from this workstation's 發票列印作業_tmp, as its report prints it).
PagedSheet InvoiceListSheet(const InvoiceListRequest& r, const QString& company);
PagedSheet TurnoverSheet(const TurnoverRequest& r, const QString& company);
