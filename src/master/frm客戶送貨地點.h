#pragma once
// The delivery points of the 客戶 it is opened on (客戶送貨地點).
#include "master/DeliveryPointsWindow.h"

class frm客戶送貨地點 : public DeliveryPointsWindow {
public:
    explicit frm客戶送貨地點(QWidget* owner = nullptr);
};
