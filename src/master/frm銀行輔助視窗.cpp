/*
 * Lists the banks from ReadBankLookup without using the key; columns 0 and 3 have width 0, so only
 * columns 1 and 2 are seen.
 */
#include "master/frm銀行輔助視窗.h"
#include "db/Database.h"
#include "master/Lookups.h"

frm銀行輔助視窗::frm銀行輔助視窗(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm銀行輔助視窗"));
    setWindowTitle(QStringLiteral("銀行輔助視窗"));
    setDesignSizeTwips(5940, 6675);
    setErrorTitle(QStringLiteral("取得所有銀行資料錯誤"));
    setListWidths({0, 2800, 2400, 0});
    setChooseByDoubleClick(false);
    setDockWhenMoreThan(1);
}

db::Rows frm銀行輔助視窗::ReadList(const QString&)
{
    return ReadBankLookup(db::conn());
}
