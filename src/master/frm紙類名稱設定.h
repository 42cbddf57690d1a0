#pragma once
// The paper category master: the categories (紙類) of 紙品類別資料. An edited category carries its
// code and name into its products, price lines and party discounts; a deleted one takes its price
// lines and discounts along.
#include "common/RecordForm.h"

class frm紙類名稱設定 : public RecordForm {
public:
    explicit frm紙類名稱設定(QWidget* parent = nullptr);

protected:
    void BuildQuerySql() override;
    bool FormKeyDown(QKeyEvent* e) override;
    void BuildPrintPageControls() override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;
};
