/*
 * Sets up the shared LookupWindow for consignment items and supplies its rows: ReadList hands the
 * filter text to ReadConsignmentItemLookup.
 */
#include "stock/frm紙品輔助視窗_寄庫.h"
#include "db/Database.h"
#include "stock/ConsignmentItems.h"

frm紙品輔助視窗_寄庫::frm紙品輔助視窗_寄庫(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm紙品輔助視窗_寄庫"));
    setWindowTitle(QStringLiteral("寄庫輔助視窗"));
    setDesignSizeTwips(8400, 6660);
    setErrorTitle(QStringLiteral("取得所有紙品資料錯誤"));
    // The last width, 0, hides 計價單位; columns count from 0, so 3 to 6 below are 基重, 長, 寬 and 令重.
    setListWidths({2200, 1700, 700, 700, 700, 700, 700, 0});
    setRightAligned({3, 4, 5, 6});
    FilterBox filter;
    filter.label = QStringLiteral("篩選代號或名稱：");
    filter.startsWithKey = true;
    filter.reloadOnChange = true;
    filter.firstLoadStatus = QStringLiteral("篩選資料中, 請稍等...");
    addFilterBox(filter);
    setChooseByDoubleClick(false);
    setDockWhenMoreThan(2);
}

db::Rows frm紙品輔助視窗_寄庫::ReadList(const QString& key) { return ReadConsignmentItemLookup(db::conn(), key); }
