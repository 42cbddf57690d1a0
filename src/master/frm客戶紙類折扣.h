#pragma once
// The discounts per paper category of the 客戶 it is opened on (客戶紙類折扣).
#include "master/CategoryDiscountsWindow.h"

class frm客戶紙類折扣 : public CategoryDiscountsWindow {
public:
    explicit frm客戶紙類折扣(QWidget* owner = nullptr);
};
