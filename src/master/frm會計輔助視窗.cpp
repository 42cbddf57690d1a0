/*
 * Sets up a two-column account pick list with its own fixed position and double-click choice
 * switched off, and fills it through ReadAccountLookup for the key it is given.
 */
#include "master/frm會計輔助視窗.h"
#include "db/Database.h"
#include "master/Lookups.h"

frm會計輔助視窗::frm會計輔助視窗(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm會計輔助視窗"));
    setWindowTitle(QStringLiteral("會計輔助視窗"));
    setDesignSizeTwips(4600, 6660);
    setErrorTitle(QStringLiteral("取得所有會計科目資料錯誤"));
    setListWidths({1200, 2800});
    setChooseByDoubleClick(false);
    setFixedPositionTwips(7178, 1158);
}

db::Rows frm會計輔助視窗::ReadList(const QString& key)
{
    return ReadAccountLookup(db::conn(), key);
}
