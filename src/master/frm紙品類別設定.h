#pragma once
// The combined category and price window: a category with its name and heavy-paper price lines on
// one page.
#include "master/CategoryPriceForm.h"

class frm紙品類別設定 : public CategoryPriceForm {
public:
    explicit frm紙品類別設定(QWidget* parent = nullptr) : CategoryPriceForm(Kind::Combined, parent) {}
};
