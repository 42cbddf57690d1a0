#pragma once
// The phrase lookup: the phrases of the category in the request's key ("03-倉別", "04-包裝方式", ...).
#include "common/LookupWindow.h"

class frm片語輔助視窗 : public LookupWindow {
public:
    explicit frm片語輔助視窗(QWidget* parent = nullptr);

protected:
    db::Rows ReadList(const QString& key) override;
};
