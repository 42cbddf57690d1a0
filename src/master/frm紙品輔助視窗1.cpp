/*
 * Lists products by filter text and, once one is picked, reads its row again by code.
 * ListStatements builds the filter from a login switch and from the request's invoiceCaller;
 * ChosenRow uses neither.
 */
#include "master/frm紙品輔助視窗1.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "master/Lookups.h"

frm紙品輔助視窗1::frm紙品輔助視窗1(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm紙品輔助視窗1"));
    setWindowTitle(QStringLiteral("紙品輔助視窗"));
    setDesignSizeTwips(11400, 6660);
    setErrorTitle(QStringLiteral("取得所有紙品資料錯誤"));
    // Widths go by column index from 0, so the second 800 is column 20, the one StockText formats.
    setListWidths({2200, 0, 2000, 600, 600, 700, 0, 500, 700, 700, 800, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                   800, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    setRightAligned({3, 4, 8, 9, 10, 20});
    FilterBox filter;
    filter.label = QStringLiteral("篩選代號或名稱：");
    filter.startsWithKey = true;
    filter.reloadOnChange = true;
    filter.firstLoadStatus = QStringLiteral("篩選資料中, 請稍等...");
    addFilterBox(filter);
    setChooseByDoubleClick(false);
    setColumnText(20, StockText);
}

std::optional<ListQuery> frm紙品輔助視窗1::ListStatements(const QString& key)
{
    ProductFilter filter;
    // Only the text 1, surrounding blanks aside, turns the switch on; an empty value leaves it
    // off.
    filter.noShipWithoutStock = login().switches.noShipWithoutStock.trimmed() == QLatin1String("1");
    filter.invoiceCaller = request().invoiceCaller;
    return ProductLookupQuery(db::conn(), key, filter, LookupColumns::Shown);
}

db::Row frm紙品輔助視窗1::ChosenRow(const db::Row& listed)
{
    const db::Rows full = ReadProductLookupRow(db::conn(), listed.text(0));
    // If the second read finds nothing, the row as listed is handed back.
    return full.empty() ? listed : full.front();
}
