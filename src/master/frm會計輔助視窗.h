#pragma once
// The account lookup by code or name, shown at a fixed place; no choice by double click.
#include "common/LookupWindow.h"

class frm會計輔助視窗 : public LookupWindow {
public:
    explicit frm會計輔助視窗(QWidget* parent = nullptr);

protected:
    db::Rows ReadList(const QString& key) override;
};
