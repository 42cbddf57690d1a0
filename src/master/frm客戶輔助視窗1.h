#pragma once
// The ship-to lookup: parties that may receive goods directly (vendor-side or unflagged),
// searched again through its filter box.
#include "common/LookupWindow.h"
#include "common/core/ListQuery.h"

class frm客戶輔助視窗1 : public LookupWindow {
public:
    explicit frm客戶輔助視窗1(QWidget* parent = nullptr);

protected:
    std::optional<ListQuery> ListStatements(const QString& key) override;
};
