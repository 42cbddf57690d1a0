#pragma once
// The discounts per paper category of the 廠商 it is opened on (廠商紙類折扣).
#include "master/CategoryDiscountsWindow.h"

class frm廠商紙類折扣 : public CategoryDiscountsWindow {
public:
    explicit frm廠商紙類折扣(QWidget* owner = nullptr);
};
