#pragma once
// Products by a part of their name or the beginning of their code (紙品輔助視窗), for intake pricing
// and the paper in/out analysis; the filter box lists again on every change.
#include "common/LookupWindow.h"
#include "db/Database.h"

class frm紙品輔助視窗_進料入庫 : public LookupWindow {
public:
    explicit frm紙品輔助視窗_進料入庫(QWidget* parent = nullptr);

protected:
    std::optional<ListQuery> ListStatements(const QString& key) override;
};
