#include "accounting/LedgerHeading.h"
#include "accounting/LedgerFormat.h"
#include "accounting/Ledgers.h"
#include "common/core/globals.h"
#include "report/Report.h"

void AddLedgerHeading(report::Layout& layout, report::Section& h, const LedgerHeading& heading, int& page)
{
    const int W = heading.width, right = heading.rightLeft;
    h.addField(LG("txt公司名稱"), 0, 0, W, 480).setFont(LG("標楷體"), 18, true).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLabel(LG("Label1"), heading.titleLeft, 540, 3600, 450, heading.title).setFont(LG("標楷體"), 16, true).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    // Captions wide enough for the spaced "頁       次：" with its colon.
    constexpr int caption = 1450;
    h.addLabel(LG("Label19"), right, 1080, caption, 300, heading.pageCaption);
    h.addField(heading.pageField, right + caption, 1080, 900, 300);
    h.addLabel(LG("Label10"), 0, 1440, 1300, 300, LG("傳票日期："));
    h.addField(LG("txt日期_起"), 1300, 1440, 1100, 300);
    h.addLabel(LG("Label15"), 2400, 1440, 300, 300, LG("～"));
    h.addField(LG("txt日期_末"), 2700, 1440, 1100, 300);
    h.addLabel(LG("Label9"), right, 1440, caption, 300, LG("印表日期："));
    h.addField(heading.printDateField, right + caption, 1440, 1300, 300);
    h.addLine(LG("Line1"), 0, 1830, W, 1830, 2);
    h.onFormat = [&layout, &page, pageField = heading.pageField, printDateField = heading.printDateField] {
        ++page;
        const LedgerRange r = MakeLedgerRange(gRptDateFrom, gRptDateTo);
        layout.control(LG("txt公司名稱")).text = gCompanyName;
        layout.control(LG("txt日期_起")).text = LedgerDateText(r.dateFrom);
        layout.control(LG("txt日期_末")).text = LedgerDateText(r.dateTo);
        layout.control(printDateField).text = TodayRocDateSlashed();
        layout.control(pageField).text = QString::number(page);
    };
}
