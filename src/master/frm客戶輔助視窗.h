#pragma once
// The customer lookup: code, short name and telephone shown; all 18 columns handed back.
#include "common/LookupWindow.h"
#include "common/core/ListQuery.h"

class frm客戶輔助視窗 : public LookupWindow {
public:
    explicit frm客戶輔助視窗(QWidget* parent = nullptr);

protected:
    std::optional<ListQuery> ListStatements(const QString& key) override;
};
