/*
 * Sets up the window that picks a purchase line and reads its list from the request and the search
 * key.
 */
#include "purchasing/frm進貨輔助視窗_進料.h"
#include "purchasing/IntakeLookups.h"

frm進貨輔助視窗_進料::frm進貨輔助視窗_進料(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm進貨輔助視窗_進料"));
    setWindowTitle(QStringLiteral("進貨輔助視窗"));
    setDesignSizeTwips(11400, 6000);
    setErrorTitle(QStringLiteral("取得所有進貨資料錯誤"));
    // Widths, centring and right alignment go by column position, so they must follow the column
    // order of ReadOpenPurchaseLines.
    setListWidths({800, 500, 1000, 300, 2300, 2150, 600, 600, 600, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    setCentred({0, 1, 2, 3});
    setRightAligned({6, 7, 8});
    setStatusText(QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!"));
    setChooseByDoubleClick(false);
}

db::Rows frm進貨輔助視窗_進料::ReadList(const QString& key)
{
    return ReadOpenPurchaseLines(db::conn(), request().partyCode, request().kind, request().exclude, key);
}
