/*
 * Serves two customer lookups with one class: the constructor's flag picks the object name, and
 * ListStatements() passes the same flag on to the query that chooses the customers offered.
 */
#include "sales/frm客戶輔助視窗3.h"
#include "sales/SalesDialogs.h"

frm客戶輔助視窗3::frm客戶輔助視窗3(bool consignedOnly, QWidget* parent) : LookupWindow(parent), m_consignedOnly(consignedOnly)
{
    setObjectName(consignedOnly ? QStringLiteral("frm客戶輔助視窗7") : QStringLiteral("frm客戶輔助視窗3"));
    setWindowTitle(QStringLiteral("客戶輔助視窗"));
    setDesignSizeTwips(5685, 6660);
    setErrorTitle(QStringLiteral("取得所有客戶資料錯誤"));
    setListWidths({1300, 2000, 1800, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

std::optional<ListQuery> frm客戶輔助視窗3::ListStatements(const QString& key)
{
    return SalesCustomerLookupQuery(key, m_consignedOnly);
}
