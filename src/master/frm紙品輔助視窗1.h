#pragma once
// The general product lookup: products with their total stock; invoice issuing (the
// request's invoiceCaller) sees only products in stock when goods without stock may not be shipped.
// Every change of the filter text reloads the list; no choice by double click.
#include "common/LookupWindow.h"

class frm紙品輔助視窗1 : public LookupWindow {
public:
    explicit frm紙品輔助視窗1(QWidget* parent = nullptr);

protected:
    std::optional<ListQuery> ListStatements(const QString& key) override;
    db::Row ChosenRow(const db::Row& listed) override;
};
