#pragma once
// The products of a customer's earlier sales, caption "紙品輔助視窗": one row per 銷貨 line of the
// customer (the request's partyCode) in the sale-date range, newest first, with the stock on hand,
// the customer's consigned quantity and the billed price of that sale. The request's key is the
// first filter (a product code's beginning or part of a name); 確定, Enter in the filter box or any
// change of it lists again with the dates shown. 37 values: 銷貨日, the product's columns, 寄庫數,
// 單價, 小計.
#include "common/LookupWindow.h"

class frm紙品輔助視窗_銷貨 : public LookupWindow {
public:
    explicit frm紙品輔助視窗_銷貨(QWidget* parent = nullptr);

protected:
    void LoadLookupList(const QString& key) override;
    db::Rows ReadList(const QString& key) override;

private:
    QLineEdit* txt日期_起 = nullptr;
    QLineEdit* txt日期_末 = nullptr;
    bool m_listed = false;
};
