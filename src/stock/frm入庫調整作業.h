#pragma once
// Stock adjustment documents that book paper into one warehouse (the tile 初始入庫調整).
#include "stock/AdjustmentForm.h"

class frm入庫調整作業 : public AdjustmentForm {
public:
    explicit frm入庫調整作業(QWidget* parent = nullptr) : AdjustmentForm(AdjustmentKind::In, parent) {}
};
