/*
 * Reads the categories for the filter text through ReadCategoryLookup and shows them in two
 * columns; ReadList passes its key on as it comes, without trimming or changing it.
 */
#include "master/frm紙類輔助視窗.h"
#include "db/Database.h"
#include "master/Lookups.h"

frm紙類輔助視窗::frm紙類輔助視窗(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm紙類輔助視窗"));
    setWindowTitle(QStringLiteral("紙類輔助視窗"));
    setDesignSizeTwips(4500, 6660);
    setErrorTitle(QStringLiteral("取得所有紙類料錯誤"));
    setListWidths({800, 3000});
    FilterBox filter;
    filter.label = QStringLiteral("篩選類別:");
    filter.startsWithKey = true;
    filter.gridFocusAfterConfirm = true;
    addFilterBox(filter);
}

db::Rows frm紙類輔助視窗::ReadList(const QString& key)
{
    return ReadCategoryLookup(db::conn(), key);
}
