#include "accounting/LedgerHeading.h"
#include "accounting/LedgerFormat.h"
#include "accounting/Ledgers.h"
#include "report/PageHeading.h"

void AddLedgerHeading(report::Layout& layout, report::Section& h, const LedgerHeading& heading, int& page,
                      const LedgerRange& range)
{
    const int W = heading.width, right = heading.rightLeft;
    const report::PageHeading parts{.company = {0, 0, W, 480},
                                    .companyBold = true,
                                    .title = {LG("Label1"), heading.titleLeft, 540, 3600, 450},
                                    .titleText = heading.title,
                                    .titleBold = true,
                                    .periodCaption = {LG("Label10"), 0, 1440, 1300, 300},
                                    .periodCaptionText = LG("傳票日期："),
                                    .periodFrom = {LG("txt日期_起"), 1300, 1440, 1100, 300},
                                    .periodTilde = {LG("Label15"), 2400, 1440, 300, 300},
                                    .periodTo = {LG("txt日期_末"), 2700, 1440, 1100, 300},
                                    .dateCaption = {LG("Label9"), right, 1440, 1300, 300},
                                    .date = {heading.printDateField, right + 1300, 1440, 1300, 300},
                                    .pageCaption = {LG("Label19"), right, 1080, 1300, 300},
                                    .pageCaptionText = heading.pageCaption,
                                    .page = {heading.pageField, right + 1300, 1080, 900, 300},
                                    .rule = {LG("Line1"), 0, 1830, W}};
    report::addPageHeading(h, parts);
    h.onFormat = [&layout, &page, parts, from = LedgerDateText(range.dateFrom), to = LedgerDateText(range.dateTo)] {
        report::fillPageHeading(layout, parts, ++page, from, to);
    };
}
