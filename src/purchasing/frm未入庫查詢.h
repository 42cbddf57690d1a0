#pragma once
// Vendors that still have purchase lines to price (未入庫查詢), one row per vendor and payment month,
// for intake pricing's vendor box: request().key the search text.
#include "common/LookupWindow.h"
#include "db/Database.h"

class frm未入庫查詢 : public LookupWindow {
public:
    explicit frm未入庫查詢(QWidget* parent = nullptr);

protected:
    std::optional<ListQuery> ListStatements(const QString& key) override;
};
