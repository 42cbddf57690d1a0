#pragma once
// The brand master: the paper brands of 紙品廠牌資料, a one-character code and a short name.
// Renaming or deleting a brand changes no product.
#include "common/RecordForm.h"

class frm紙品廠牌設定 : public RecordForm {
public:
    explicit frm紙品廠牌設定(QWidget* parent = nullptr);

protected:
    bool FormKeyDown(QKeyEvent* e) override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;
    void BuildPrintPageControls() override;
};
