#pragma once
// The customer lookup of line grids: customers not yet in the caller's list (the request's exclude).
#include "common/LookupWindow.h"

class frm客戶輔助視窗2 : public LookupWindow {
public:
    explicit frm客戶輔助視窗2(QWidget* parent = nullptr);

protected:
    db::Rows ReadList(const QString& key) override;
};
