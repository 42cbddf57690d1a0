#pragma once
// The brand lookup: every brand; hands back the brand's name (products store it by name).
#include "common/LookupWindow.h"

class frm紙品廠牌輔助視窗 : public LookupWindow {
public:
    explicit frm紙品廠牌輔助視窗(QWidget* parent = nullptr);

protected:
    db::Rows ReadList(const QString& key) override;
};
