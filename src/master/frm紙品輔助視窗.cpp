/*
 * Lists products with their stock and hands back a fuller row for the one chosen. ListStatements
 * supplies the query for the shown columns, and ChosenRow reads the picked product again by its
 * code. Both pass the same partyCode and warehouse from the request.
 */
#include "master/frm紙品輔助視窗.h"
#include "db/Database.h"
#include "master/Lookups.h"

frm紙品輔助視窗::frm紙品輔助視窗(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm紙品輔助視窗"));
    setWindowTitle(QStringLiteral("紙品輔助視窗"));
    setDesignSizeTwips(11400, 6660);
    setErrorTitle(QStringLiteral("取得所有紙品資料錯誤"));
    // Widths go by column index from 0: the two 900 entries are columns 20 and 33, which StockText
    // formats below.
    setListWidths({2200, 0, 1950, 600, 600, 700, 0, 500, 700, 700, 800, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                   900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 900});
    setRightAligned({3, 4, 8, 9, 10, 20, 33});
    FilterBox filter;
    filter.label = QStringLiteral("篩選代號或名稱：");
    filter.startsWithKey = true;
    filter.reloadOnChange = true;
    filter.firstLoadStatus = QStringLiteral("篩選資料中, 請稍等...");
    addFilterBox(filter);
    setChooseByDoubleClick(false);
    setColumnText(20, StockText);
    setColumnText(33, StockText);
}

std::optional<ListQuery> frm紙品輔助視窗::ListStatements(const QString& key)
{
    return ProductStockLookupQuery(db::conn(), key, {request().partyCode, request().warehouse}, LookupColumns::Shown);
}

db::Row frm紙品輔助視窗::ChosenRow(const db::Row& listed)
{
    const db::Rows full = ReadProductStockLookupRow(db::conn(), listed.text(0), {request().partyCode, request().warehouse});
    return full.empty() ? listed : full.front();
}
