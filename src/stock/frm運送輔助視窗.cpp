/*
 * Sets up the columns, filter box and choosing behaviour of a lookup window, whose rows come from
 * ReadList with the filter text and the request's kind and exclusions.
 */
#include "stock/frm運送輔助視窗.h"
#include "db/Database.h"
#include "stock/DispatchTrips.h"

frm運送輔助視窗::frm運送輔助視窗(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm運送輔助視窗"));
    setWindowTitle(QStringLiteral("派車輔助視窗"));
    setDesignSizeTwips(8800, 6660);
    setErrorTitle(QStringLiteral("取得所有銷貨資料錯誤"));
    // Positions count from 0 in the order of the columns handed back: 2 to 5, 客戶代號 to 廠商簡稱, get
    // width 0, and 7, 公噸, is right-aligned.
    setListWidths({1300, 1100, 0, 0, 0, 0, 4300, 1200});
    setRightAligned({7});
    FilterBox filter;
    filter.label = QStringLiteral("篩選單號或地址：");
    filter.startsWithKey = true;
    addFilterBox(filter);
    setChooseByDoubleClick(false);
    setDockWhenMoreThan(2);
}

db::Rows frm運送輔助視窗::ReadList(const QString& key)
{
    return ReadDispatchCandidates(db::conn(), request().kind == QStringLiteral("寄庫"), key, request().exclude);
}
