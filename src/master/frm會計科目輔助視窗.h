#pragma once
// The account lookup by code: every account when no code contains the text.
#include "common/LookupWindow.h"

class frm會計科目輔助視窗 : public LookupWindow {
public:
    explicit frm會計科目輔助視窗(QWidget* parent = nullptr);

protected:
    db::Rows ReadList(const QString& key) override;
};
