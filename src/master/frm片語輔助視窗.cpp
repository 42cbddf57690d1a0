/*
 * Sets up a three-column phrase pick list that keeps its heading colours, and fills it through
 * ReadPhraseLookup for the key it is given.
 */
#include "master/frm片語輔助視窗.h"
#include "db/Database.h"
#include "master/Lookups.h"

frm片語輔助視窗::frm片語輔助視窗(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm片語輔助視窗"));
    setWindowTitle(QStringLiteral("片語輔助視窗"));
    setDesignSizeTwips(5850, 6660);
    setErrorTitle(QStringLiteral("取得所有片語資料錯誤"));
    setListWidths({1100, 3000, 1150});
    keepHeadingColors();
}

db::Rows frm片語輔助視窗::ReadList(const QString& key)
{
    return ReadPhraseLookup(db::conn(), key);
}
