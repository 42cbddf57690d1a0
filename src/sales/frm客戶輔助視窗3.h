#pragma once
// The customer lookups of sales entry, caption "客戶輔助視窗": frm客戶輔助視窗3 offers the customers
// that may be shipped to, frm客戶輔助視窗7 (a withdrawal from consigned stock) only those holding
// consigned stock. 19 values: 客戶代號, 客戶簡稱, 聯絡電話, 傳真號碼, 聯絡人, 發票稅率, 統一編號, 結帳日,
// 通訊地址, 送貨地址1..3, 業務員代號, 業務員名稱, 稅率別, 月數, 區域, 經驗傳承, 等級.
#include "common/LookupWindow.h"

class frm客戶輔助視窗3 : public LookupWindow {
public:
    explicit frm客戶輔助視窗3(bool consignedOnly = false, QWidget* parent = nullptr);

protected:
    std::optional<ListQuery> ListStatements(const QString& key) override;

private:
    bool m_consignedOnly;
};
