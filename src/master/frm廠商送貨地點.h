#pragma once
// The delivery points of the 廠商 it is opened on (廠商送貨地點).
#include "master/DeliveryPointsWindow.h"

class frm廠商送貨地點 : public DeliveryPointsWindow {
public:
    explicit frm廠商送貨地點(QWidget* owner = nullptr);
};
