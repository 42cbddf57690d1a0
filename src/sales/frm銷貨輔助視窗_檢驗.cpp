/*
 * Sets up the shared lookup window for sales lines; the list comes from SalesLineFinderQuery(),
 * whose column order the widths and the right-aligned column 6 rely on.
 */
#include "sales/frm銷貨輔助視窗_檢驗.h"
#include "sales/SalesDialogs.h"

frm銷貨輔助視窗_檢驗::frm銷貨輔助視窗_檢驗(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm銷貨輔助視窗_檢驗"));
    setWindowTitle(QStringLiteral("銷貨輔助視窗"));
    setDesignSizeTwips(9000, 6660);
    setErrorTitle(QStringLiteral("取得所有銷貨資料錯誤"));
    setListWidths({1100, 600, 1000, 1000, 2300, 1800, 800});
    setRightAligned({6});
    setChooseByDoubleClick(false);
}

std::optional<ListQuery> frm銷貨輔助視窗_檢驗::ListStatements(const QString& key) { return SalesLineFinderQuery(key); }
