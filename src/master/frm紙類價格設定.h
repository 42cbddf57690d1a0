#pragma once
// The heavy-paper price window (厚紙價格設定): each category's ream and sheet prices by sheet size
// and basis weight.
#include "master/CategoryPriceForm.h"

class frm紙類價格設定 : public CategoryPriceForm {
public:
    explicit frm紙類價格設定(QWidget* parent = nullptr) : CategoryPriceForm(Kind::Prices, parent) {}
};
