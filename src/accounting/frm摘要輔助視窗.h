#pragma once
// The voucher summary lookup: the summaries whose text begins with the search text (every summary
// when none does), in text order; the voucher line grids take the chosen text into a description.
#include "common/LookupWindow.h"

class frm摘要輔助視窗 : public LookupWindow {
public:
    explicit frm摘要輔助視窗(QWidget* parent = nullptr);

protected:
    void LoadLookupList(const QString& key) override;
};
