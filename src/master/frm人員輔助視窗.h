#pragma once
// The staff lookup: staff still employed, within the request's dept when the caller sets it.
#include "common/LookupWindow.h"

class frm人員輔助視窗 : public LookupWindow {
public:
    explicit frm人員輔助視窗(QWidget* parent = nullptr);

protected:
    db::Rows ReadList(const QString& key) override;
};

// Registers the window under its name "frm人員輔助視窗" (the user settings window opens it by name).
void registerStaffLookupForm();
