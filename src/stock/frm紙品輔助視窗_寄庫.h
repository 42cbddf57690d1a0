#pragma once
// The consignment paper lookup: the items of 寄庫庫存資料 whose code starts with, or whose name
// contains, the filter text (every customer's), narrowed as the user types. Hands back 紙品代號,
// 紙品名稱, 廠牌, 基重, 長, 寬, 令重 and (hidden) 計價單位.
#include "common/LookupWindow.h"

class frm紙品輔助視窗_寄庫 : public LookupWindow {
public:
    explicit frm紙品輔助視窗_寄庫(QWidget* parent = nullptr);

protected:
    db::Rows ReadList(const QString& key) override;
};
