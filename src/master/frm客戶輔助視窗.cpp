/*
 * Sets up the customer lookup list and answers its key with CustomerLookupQuery.
 */
#include "master/frm客戶輔助視窗.h"
#include "master/Lookups.h"

frm客戶輔助視窗::frm客戶輔助視窗(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm客戶輔助視窗"));
    setWindowTitle(QStringLiteral("客戶輔助視窗"));
    setDesignSizeTwips(5685, 6660);
    setErrorTitle(QStringLiteral("取得所有客戶資料錯誤"));
    // One width per column: the 15 zeros hide columns that callers still receive.
    setListWidths({1300, 2000, 1800, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

std::optional<ListQuery> frm客戶輔助視窗::ListStatements(const QString& key)
{
    return CustomerLookupQuery(key);
}
