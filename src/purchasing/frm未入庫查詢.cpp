/*
 * Configures a lookup window for vendors whose purchase lines still await pricing and hands the
 * search key to UnpricedVendorListQuery, which builds its list query.
 */
#include "purchasing/frm未入庫查詢.h"
#include "purchasing/IntakeLookups.h"

frm未入庫查詢::frm未入庫查詢(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm未入庫查詢"));
    setWindowTitle(QStringLiteral("未入庫查詢"));
    setDesignSizeTwips(7000, 5000);
    setErrorTitle(QStringLiteral("取得所有廠商資料錯誤"));
    setListWidths({1300, 1800, 1200, 1800, 0, 0});
    setStatusText(QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!"));
}

std::optional<ListQuery> frm未入庫查詢::ListStatements(const QString& key) { return UnpricedVendorListQuery(key); }
