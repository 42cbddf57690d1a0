#pragma once
// The customers with unpriced sales, caption "未批價查詢": one row per customer and billing month
// that still has sales lines to price. 7 values: 客戶代號, 客戶簡稱, 請款年月, 聯絡電話, 發票稅率, 結帳日, 月數.
#include "common/LookupWindow.h"

class frm未批價查詢 : public LookupWindow {
public:
    explicit frm未批價查詢(QWidget* parent = nullptr);

protected:
    std::optional<ListQuery> ListStatements(const QString& key) override;
};
