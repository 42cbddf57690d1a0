#pragma once
// The customer's earlier priced sales of one product, caption "單價輔助視窗"; it hands nothing back.
// Opened on OpenRequest{key = 紙品代號, arg = 紙品名稱, mode = 客戶代號}.
#include "common/FormRegistry.h"
#include "sales/SalesDialogUi.h"

class QLabel;
class ResultGrid;

class frm單價輔助視窗_銷貨 : public SalesDialog, public OpensOnRecord {
public:
    explicit frm單價輔助視窗_銷貨(QWidget* parent = nullptr);

protected:
    void firstActivation() override;

private:
    QLabel* lbl紙品 = nullptr;
    ResultGrid* m_grid = nullptr;
};
