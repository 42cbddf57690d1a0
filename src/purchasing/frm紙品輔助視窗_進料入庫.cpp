/*
 * Sets up a product lookup window with a filter box and right-aligned number columns, and leaves
 * the list statement to IntakeProductListQuery.
 */
#include "purchasing/frm紙品輔助視窗_進料入庫.h"
#include "db/Database.h"
#include "purchasing/IntakeLookups.h"

frm紙品輔助視窗_進料入庫::frm紙品輔助視窗_進料入庫(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm紙品輔助視窗_進料入庫"));
    setWindowTitle(QStringLiteral("紙品輔助視窗"));
    setDesignSizeTwips(11400, 6660);
    setErrorTitle(QStringLiteral("取得所有紙品資料錯誤"));
    setListWidths({2200, 1550, 600, 600, 700, 0, 900, 700, 700, 800, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    setRightAligned({2, 3, 7, 8, 9, 10, 11, 12});
    FilterBox filter;
    filter.label = QStringLiteral("篩選代號或名稱：");
    // The box opens with the key the caller passed, so the first list is already narrowed by it;
    // later changes supply a new key to ListStatements.
    filter.startsWithKey = true;
    filter.reloadOnChange = true;
    filter.firstLoadStatus = QStringLiteral("篩選資料中, 請稍等...");
    addFilterBox(filter);
    setStatusText(QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!"));
    setChooseByDoubleClick(false);
}

std::optional<ListQuery> frm紙品輔助視窗_進料入庫::ListStatements(const QString& key) { return IntakeProductListQuery(db::conn(), key); }
