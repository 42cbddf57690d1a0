#pragma once
// Stock adjustment documents that book paper out of one warehouse (the tile 初始出庫調整).
#include "stock/AdjustmentForm.h"

class frm出庫調整作業 : public AdjustmentForm {
public:
    explicit frm出庫調整作業(QWidget* parent = nullptr) : AdjustmentForm(AdjustmentKind::Out, parent) {}
};
