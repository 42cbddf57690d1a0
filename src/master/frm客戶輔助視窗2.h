#pragma once
// The customer lookup of line grids: customers not yet in the caller's list (the request's exclude).
#include "common/LookupWindow.h"
#include "common/core/ListQuery.h"

class frm客戶輔助視窗2 : public LookupWindow {
public:
    explicit frm客戶輔助視窗2(QWidget* parent = nullptr);

protected:
    std::optional<ListQuery> ListStatements(const QString& key) override;
};
