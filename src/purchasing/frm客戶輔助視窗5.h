#pragma once
// The delivery points the vendor master keeps for a vendor (客戶輔助視窗): the customers of
// 廠商送貨地點 whose vendor code contains request().partyCode, with their contact data.
#include "common/LookupWindow.h"
#include "db/Database.h"

class frm客戶輔助視窗5 : public LookupWindow {
public:
    explicit frm客戶輔助視窗5(QWidget* parent = nullptr);

protected:
    db::Rows ReadList(const QString& key) override;
};

// 客戶代號, 客戶簡稱, 聯絡電話, 傳真號碼, 聯絡人, 發票稅率, 統一編號, 通訊地址, 送貨地址, 送貨地址2, 送貨地址3.
db::Rows ReadVendorDeliveryCustomers(db::Connection& c, const QString& vendor);
