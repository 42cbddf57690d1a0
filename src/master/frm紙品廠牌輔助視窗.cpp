/*
 * Fills a lookup window with one column of brands from ReadBrandLookup; ReadList ignores its key,
 * so the list is not narrowed.
 */
#include "master/frm紙品廠牌輔助視窗.h"
#include "db/Database.h"
#include "master/Lookups.h"

frm紙品廠牌輔助視窗::frm紙品廠牌輔助視窗(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm紙品廠牌輔助視窗"));
    setWindowTitle(QStringLiteral("紙品廠牌輔助視窗"));
    setDesignSizeTwips(2700, 6660);
    setErrorTitle(QStringLiteral("取得所有廠牌資料錯誤"));
    setListWidths({1500});
}

db::Rows frm紙品廠牌輔助視窗::ReadList(const QString&)
{
    return ReadBrandLookup(db::conn());
}
