#pragma once
// The bank master: the company's own bank accounts (銀行資料).
#include "common/RecordForm.h"

class frm銀行基本資料 : public RecordForm {
public:
    explicit frm銀行基本資料(QWidget* parent = nullptr);

protected:
    void BuildPrintPageControls() override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;
};
