#pragma once
// The salesman-customer analysis window: a range of sales dates (the current month when it opens),
// salesman and customer texts with their lookups, and under 選項 the cost source (stored when the
// window closes); 預覽列印 / 列印 rpt業務客戶分析 after the cost build when it asks for moving averages.
#include "analysis/rpt業務客戶分析.h"
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;

class frm業務客戶分析 : public QWidget {
public:
    explicit frm業務客戶分析(QWidget* parent = nullptr);
    SalesmanCustomerRequest request() const;
    void PrintOrPreview(bool preview);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void print(bool preview);

    QLineEdit* txt日期_起 = nullptr;
    QLineEdit* txt日期_末 = nullptr;
    QLineEdit* txt業務人員 = nullptr;
    QLineEdit* txt客戶代號 = nullptr;
    QCheckBox* schk選項 = nullptr;
    QWidget* pic選項 = nullptr;
    QRadioButton* opt成本結轉[2] = {};
};
