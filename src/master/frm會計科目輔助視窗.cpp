/*
 * Sets up an account pick list of five columns, the last three with width 0, and fills it through
 * ReadAccountCodeLookup for the key it is given.
 */
#include "master/frm會計科目輔助視窗.h"
#include "db/Database.h"
#include "master/Lookups.h"

frm會計科目輔助視窗::frm會計科目輔助視窗(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm會計科目輔助視窗"));
    setWindowTitle(QStringLiteral("會計科目輔助視窗"));
    setDesignSizeTwips(5700, 6660);
    setErrorTitle(QStringLiteral("取得所有會計目科資料錯誤"));
    setListWidths({1500, 3500, 0, 0, 0});
}

db::Rows frm會計科目輔助視窗::ReadList(const QString& key)
{
    return ReadAccountCodeLookup(db::conn(), key);
}
