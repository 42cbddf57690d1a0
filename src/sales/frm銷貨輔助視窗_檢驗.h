#pragma once
// The sales-line picker, caption "銷貨輔助視窗": the lines of the sales documents whose number
// contains the search text. 7 values: 銷貨單號, 單別, 銷貨日期, 客戶 (short name), 紙品代號, 紙品名稱,
// 令數. A double click chooses nothing. No window opens it.
#include "common/LookupWindow.h"

class frm銷貨輔助視窗_檢驗 : public LookupWindow {
public:
    explicit frm銷貨輔助視窗_檢驗(QWidget* parent = nullptr);

protected:
    std::optional<ListQuery> ListStatements(const QString& key) override;
};
