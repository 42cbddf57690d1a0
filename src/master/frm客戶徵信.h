#pragma once
// The credit data of the customer it is opened on: employees, year of foundation, capital and nature
// of business (columns of 客戶資料, carried by hidden fields of the customer window) and the credit
// notes (客戶特性說明). 確定 hands the four values back to the customer window, stores them with
// the notes in one transaction and sets its mark lne徵信.
#include "master/DetailSheetWindow.h"

class QComboBox;
class QLineEdit;

class frm客戶徵信 : public DetailSheetWindow {
public:
    explicit frm客戶徵信(QWidget* owner = nullptr);

protected:
    void LoadLines() override;
    bool SaveLines() override;

private:
    QLineEdit *txt員工人數 = nullptr, *txt創立年份 = nullptr, *txt資本額 = nullptr;
    QComboBox* cbo客戶性質 = nullptr;
};
