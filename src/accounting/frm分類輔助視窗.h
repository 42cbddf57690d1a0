#pragma once
// The account class lookup: the classes whose code begins with the search text (every class when
// none does), code and description; the chart of accounts takes the chosen class.
#include "common/LookupWindow.h"

class frm分類輔助視窗 : public LookupWindow {
public:
    explicit frm分類輔助視窗(QWidget* parent = nullptr);

protected:
    void LoadLookupList(const QString& key) override;
};
