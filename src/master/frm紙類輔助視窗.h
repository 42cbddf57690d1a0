#pragma once
// The paper category lookup, searched again through its filter box.
#include "common/LookupWindow.h"

class frm紙類輔助視窗 : public LookupWindow {
public:
    explicit frm紙類輔助視窗(QWidget* parent = nullptr);

protected:
    db::Rows ReadList(const QString& key) override;
};
