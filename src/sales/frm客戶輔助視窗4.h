#pragma once
// The ship-to lookups of sales entry, caption "客戶輔助視窗", with a filter box: frm客戶輔助視窗4
// offers the delivery points of the document's customer (the request's partyCode, matched as
// "contains"), frm客戶輔助視窗6 the independent designated-delivery parties. 11 values: 客戶代號,
// 客戶簡稱, 聯絡電話, 傳真號碼, 聯絡人, 發票稅率 (0 for designated parties), 統一編號, 通訊地址, 送貨地址,
// 送貨地址2, 送貨地址3.
#include "common/LookupWindow.h"

class frm客戶輔助視窗4 : public LookupWindow {
public:
    explicit frm客戶輔助視窗4(bool designated = false, QWidget* parent = nullptr);

protected:
    db::Rows ReadList(const QString& key) override;

private:
    bool m_designated;
};
