#pragma once
// The vendor lookup: code and short name shown; 13 columns handed back.
#include "common/LookupWindow.h"
#include "common/core/ListQuery.h"

class frm廠商輔助視窗 : public LookupWindow {
public:
    explicit frm廠商輔助視窗(QWidget* parent = nullptr);

protected:
    std::optional<ListQuery> ListStatements(const QString& key) override;
};
