#pragma once
// The bank accounts of the customer it is opened on (客戶銀行明細); a save shows the customer window's
// bank mark lne銀行 while the customer keeps any. An account a receipt stored for the customer
// while the window was open stays, after the window's lines.
#include "master/DetailSheetWindow.h"

class frm客戶銀行資料 : public DetailSheetWindow {
public:
    explicit frm客戶銀行資料(QWidget* owner = nullptr);

protected:
    void LoadLines() override;
    bool SaveLines() override;
};
