#pragma once
// The dispatch candidate lookup: documents not on a trip that have a ship-to party, whose number or
// address contains the filter; sales documents, or consignment outbound documents when the request's
// kind is "寄庫"; the request's codes left out. Hands back 單號, 日期, 客戶代號, 客戶簡稱, 廠商代號,
// 廠商簡稱, 送貨地址, 公噸.
#include "common/LookupWindow.h"

class frm運送輔助視窗 : public LookupWindow {
public:
    explicit frm運送輔助視窗(QWidget* parent = nullptr);

protected:
    db::Rows ReadList(const QString& key) override;
};
