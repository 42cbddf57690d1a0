#pragma once
// The vendor lookup: code and short name shown; 13 columns handed back.
#include "common/LookupWindow.h"

class frm廠商輔助視窗 : public LookupWindow {
public:
    explicit frm廠商輔助視窗(QWidget* parent = nullptr);

protected:
    db::Rows ReadList(const QString& key) override;
};
