/*
 * Places the heading boxes in a group header section once, while the layout is being built, and
 * leaves a format handler on the section that fills them in. The same description of the boxes
 * serves both steps, so placing and filling agree on field names. The page number comes from the
 * caller's counter, which the handler advances.
 */
#include "accounting/LedgerHeading.h"
#include "accounting/LedgerFormat.h"
#include "accounting/Ledgers.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

void AddLedgerHeading(report::Layout& layout, report::Section& h, const LedgerHeading& heading, int& page,
                      const LedgerRange& range)
{
    const int W = heading.width, right = heading.rightLeft;
    // Captions wide enough for the spaced "頁       次：" with its colon.
    constexpr int caption = 1450;
    // Each value starts where its caption ends: with rightLeft 8000 the captions stand at 8000 and
    // the page number and print date at 9450.
    const report::PageHeading parts{.company = {0, 0, W, 480},
                                    .companyName = login().company.name,
                                    .companyBold = true,
                                    .title = {QStringLiteral("Label1"), heading.titleLeft, 540, 3600, 450},
                                    .titleText = heading.title,
                                    .titleBold = true,
                                    .periodCaption = {QStringLiteral("Label10"), 0, 1440, 1300, 300},
                                    .periodCaptionText = QStringLiteral("傳票日期："),
                                    .periodFrom = {QStringLiteral("txt日期_起"), 1300, 1440, 1100, 300},
                                    .periodTilde = {QStringLiteral("Label15"), 2400, 1440, 300, 300},
                                    .periodTo = {QStringLiteral("txt日期_末"), 2700, 1440, 1100, 300},
                                    .dateCaption = {QStringLiteral("Label9"), right, 1440, caption, 300},
                                    .date = {heading.printDateField, right + caption, 1440, 1300, 300},
                                    .pageCaption = {QStringLiteral("Label19"), right, 1080, caption, 300},
                                    .pageCaptionText = heading.pageCaption,
                                    .page = {heading.pageField, right + caption, 1080, 900, 300},
                                    .rule = {QStringLiteral("Line1"), 0, 1830, W}};
    report::addPageHeading(h, parts);
    // The layout and the counter are held by reference and must outlive the section's formatting;
    // the boxes and date texts are copies. Counting up before filling makes a counter of 0 print
    // page 1.
    h.onFormat = [&layout, &page, parts, from = LedgerDateText(range.dateFrom), to = LedgerDateText(range.dateTo)] {
        report::fillPageHeading(layout, parts, ++page, from, to);
    };
}
