/*
 * Lists the customers recorded as delivery points of a vendor in a lookup window; ReadList hands
 * the request's party code to a query that joins the delivery-point table to the customer master.
 */
#include "purchasing/frm客戶輔助視窗5.h"
#include "common/core/Text.h"
#include "db/Database.h"

db::Rows ReadVendorDeliveryCustomers(db::Connection& c, const QString& vendor)
{
    // A blank vendor gives the pattern '%%', which matches any non-null 廠商代號; a customer recorded
    // under two matching vendors is listed twice.
    return c.query(Utf8("SELECT k.客戶代號, k.客戶簡稱, k.電話1 AS 聯絡電話, k.傳真號碼, k.聯絡人, k.發票稅率, k.統一編號, k.通訊地址, "
                      "k.送貨地址1 AS 送貨地址, k.送貨地址2, k.送貨地址3 "
                      "FROM 客戶資料 k JOIN 廠商送貨地點 s ON s.代號 = k.客戶代號 WHERE s.廠商代號 LIKE ? ESCAPE '!' ORDER BY k.客戶代號"),
                   {Utf8("%") + LikeEscaped(vendor.trimmed()) + Utf8("%")});
}

frm客戶輔助視窗5::frm客戶輔助視窗5(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(Utf8("frm客戶輔助視窗5"));
    setWindowTitle(Utf8("客戶輔助視窗"));
    setDesignSizeTwips(11400, 5000);
    setErrorTitle(Utf8("取得所有客戶資料錯誤"));
    setListWidths({1100, 1200, 1800, 0, 1200, 0, 0, 0, 5000, 0, 0});
    setStatusText(Utf8("選取時請按[ENTER]或滑鼠右鍵一下!!"));
}

db::Rows frm客戶輔助視窗5::ReadList(const QString&) { return ReadVendorDeliveryCustomers(db::conn(), request().partyCode); }
