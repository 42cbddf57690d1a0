#pragma once
// The product lookup of documents to a customer: each product with its stock (of
// the request's warehouse when set) and the quantity its partyCode holds on consignment.
// Every change of the filter text reloads the list; no choice by double click.
#include "common/LookupWindow.h"

class frm紙品輔助視窗 : public LookupWindow {
public:
    explicit frm紙品輔助視窗(QWidget* parent = nullptr);

protected:
    std::optional<ListQuery> ListStatements(const QString& key) override;
    db::Row ChosenRow(const db::Row& listed) override;
};
