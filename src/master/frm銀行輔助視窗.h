#pragma once
// The bank lookup: every bank, name and account number shown; code and account code handed
// back too. No choice by double click.
#include "common/LookupWindow.h"

class frm銀行輔助視窗 : public LookupWindow {
public:
    explicit frm銀行輔助視窗(QWidget* parent = nullptr);

protected:
    db::Rows ReadList(const QString& key) override;
};
