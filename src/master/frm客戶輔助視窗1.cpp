/*
 * Sets up the ship-to lookup with a filter box and answers its key with ShipToLookupQuery.
 */
#include "master/frm客戶輔助視窗1.h"
#include "master/Lookups.h"

frm客戶輔助視窗1::frm客戶輔助視窗1(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm客戶輔助視窗1"));
    setWindowTitle(QStringLiteral("客戶輔助視窗"));
    setDesignSizeTwips(8715, 6690);
    setErrorTitle(QStringLiteral("取得所有客戶資料錯誤"));
    // Eleven columns, of which the five with a width are shown.
    setListWidths({1100, 1200, 1800, 0, 1200, 0, 0, 0, 5000, 0, 0});
    addFilterBox({QStringLiteral("篩選代號或名稱：")});
}

std::optional<ListQuery> frm客戶輔助視窗1::ListStatements(const QString& key)
{
    return ShipToLookupQuery(key);
}
