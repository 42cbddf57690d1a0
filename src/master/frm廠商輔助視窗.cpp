/*
 * Titles and sizes the lookup window and supplies its vendor query for a key.
 */
#include "master/frm廠商輔助視窗.h"
#include "master/Lookups.h"

frm廠商輔助視窗::frm廠商輔助視窗(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm廠商輔助視窗"));
    setWindowTitle(QStringLiteral("廠商輔助視窗"));
    setDesignSizeTwips(4125, 6675);
    setErrorTitle(QStringLiteral("取得所有廠商資料錯誤"));
    // Eleven zero widths hide columns the caller still gets.
    setListWidths({1400, 2100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

std::optional<ListQuery> frm廠商輔助視窗::ListStatements(const QString& key)
{
    return VendorLookupQuery(key);
}
