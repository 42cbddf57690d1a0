#pragma once
// The contacts of the vendor it is opened on (廠商明細): one line per contact person.
#include "master/DetailSheetWindow.h"

class frm廠商明細 : public DetailSheetWindow {
public:
    explicit frm廠商明細(QWidget* owner = nullptr);

protected:
    void LoadLines() override;
    bool SaveLines() override;
};
