#pragma once
// The invoice notes of the customer it is opened on (客戶發票資料): per billing month its invoice
// numbers and a note, printed on the month's billing statement. A click on an empty month cell
// proposes the current month; a save shows the customer window's mark lne發票資料 while any is kept.
#include "master/DetailSheetWindow.h"

class frm客戶發票資料 : public DetailSheetWindow {
public:
    explicit frm客戶發票資料(QWidget* owner = nullptr);

protected:
    void LoadLines() override;
    bool SaveLines() override;
};
