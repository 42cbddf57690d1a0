#pragma once
// The heading the journal, the general ledger and the trial balance print at the top of every
// page: the company, the title, 頁次, the voucher dates of the range, the print date and a double
// rule under them, filled in on each page.
#include "accounting/Ledgers.h"
#include <QString>

namespace report {
class Layout;
class Section;
} // namespace report

struct LedgerHeading {
    int width = 0;       // printed width of the page
    int titleLeft = 0;   // left edge of the title
    int rightLeft = 0;   // left edge of the 頁次 and 印表日期 captions
    QString title;
    QString pageCaption = QStringLiteral("頁　　次：");
    QString pageField = QStringLiteral("txt頁次");
    QString printDateField = QStringLiteral("txt印表日期");
};

// Adds the heading to `h` (a group header repeated on every page) and fills it on each page;
// `page` counts the pages (the layout sets it to 0 when it starts).
void AddLedgerHeading(report::Layout& layout, report::Section& h, const LedgerHeading& heading, int& page,
                      const LedgerRange& range);
