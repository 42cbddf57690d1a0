#pragma once
// Which pre-printed delivery-note layout fits which stationery, caption "銷貨作業套表說明": a fixed
// two-column table (套表, 說明) of the layouts 1 to 5; both buttons close it.
#include "sales/SalesDialogUi.h"

class frm銷貨作業套表說明 : public SalesDialog {
public:
    explicit frm銷貨作業套表說明(QWidget* parent = nullptr);
};
