/*
 * Serves two ship-to lookups with one class: the constructor's flag picks the object name and
 * decides in ReadList() whether the request's customer code takes part in the read or is left out.
 */
#include "sales/frm客戶輔助視窗4.h"
#include "sales/SalesDialogs.h"

frm客戶輔助視窗4::frm客戶輔助視窗4(bool designated, QWidget* parent) : LookupWindow(parent), m_designated(designated)
{
    setObjectName(designated ? QStringLiteral("frm客戶輔助視窗6") : QStringLiteral("frm客戶輔助視窗4"));
    setWindowTitle(QStringLiteral("客戶輔助視窗"));
    setDesignSizeTwips(11600, 6660);
    setErrorTitle(QStringLiteral("取得所有客戶資料錯誤"));
    setListWidths({1100, 1200, 1800, 0, 1200, 0, 0, 0, 5000, 0, 0});
    addFilterBox({QStringLiteral("篩選代號或名稱：")});
}

db::Rows frm客戶輔助視窗4::ReadList(const QString& key)
{
    if (m_designated) return ReadDesignatedPartyLookup(db::conn(), key);
    return ReadDeliveryPointLookup(db::conn(), request().partyCode.trimmed(), key);
}
