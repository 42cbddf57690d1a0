#include "accounting/LedgerHeading.h"
#include "accounting/LedgerFormat.h"
#include "accounting/Ledgers.h"
#include "common/core/globals.h"
#include "report/Report.h"

void AddLedgerHeading(report::Layout& layout, report::Section& h, const LedgerHeading& heading, int& page)
{
    const int W = heading.width, right = heading.rightLeft;
    h.addField(QStringLiteral("txt公司名稱"), 0, 0, W, 480).setFont(QStringLiteral("標楷體"), 18, true).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLabel(QStringLiteral("Label1"), heading.titleLeft, 540, 3600, 450, heading.title).setFont(QStringLiteral("標楷體"), 16, true).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLabel(QStringLiteral("Label19"), right, 1080, 1300, 300, heading.pageCaption);
    h.addField(heading.pageField, right + 1300, 1080, 900, 300);
    h.addLabel(QStringLiteral("Label10"), 0, 1440, 1300, 300, QStringLiteral("傳票日期："));
    h.addField(QStringLiteral("txt日期_起"), 1300, 1440, 1100, 300);
    h.addLabel(QStringLiteral("Label15"), 2400, 1440, 300, 300, QStringLiteral("～"));
    h.addField(QStringLiteral("txt日期_末"), 2700, 1440, 1100, 300);
    h.addLabel(QStringLiteral("Label9"), right, 1440, 1300, 300, QStringLiteral("印表日期："));
    h.addField(heading.printDateField, right + 1300, 1440, 1300, 300);
    h.addLine(QStringLiteral("Line1"), 0, 1830, W, 1830, 2);
    h.onFormat = [&layout, &page, pageField = heading.pageField, printDateField = heading.printDateField] {
        ++page;
        const LedgerRange r = MakeLedgerRange(gRptDateFrom, gRptDateTo);
        layout.control(QStringLiteral("txt公司名稱")).text = gCompanyName;
        layout.control(QStringLiteral("txt日期_起")).text = LedgerDateText(r.dateFrom);
        layout.control(QStringLiteral("txt日期_末")).text = LedgerDateText(r.dateTo);
        layout.control(printDateField).text = TodayRocDateSlashed();
        layout.control(pageField).text = QString::number(page);
    };
}
