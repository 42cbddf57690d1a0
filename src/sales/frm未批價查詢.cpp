/*
 * Sets a lookup window's caption, size and column widths, leaves its last three columns at width
 * 0, and lists UnpricedCustomerLookupQuery's rows.
 */
#include "sales/frm未批價查詢.h"
#include "sales/SalesDialogs.h"

frm未批價查詢::frm未批價查詢(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm未批價查詢"));
    setWindowTitle(QStringLiteral("未批價查詢"));
    setDesignSizeTwips(6500, 6660);
    setErrorTitle(QStringLiteral("取得所有客戶資料錯誤"));
    setListWidths({1300, 1800, 1200, 1800, 0, 0, 0});
}

std::optional<ListQuery> frm未批價查詢::ListStatements(const QString& key) { return UnpricedCustomerLookupQuery(key); }
