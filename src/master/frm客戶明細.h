#pragma once
// The contacts of the customer it is opened on (客戶明細): one line per contact person.
#include "master/DetailSheetWindow.h"

class frm客戶明細 : public DetailSheetWindow {
public:
    explicit frm客戶明細(QWidget* owner = nullptr);

protected:
    void LoadLines() override;
    bool SaveLines() override;
};
