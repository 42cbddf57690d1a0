#pragma once
// The cost analysis window "成本分析(含異常)": sales dates (the current month when it opens), a
// margin threshold, customer, salesman and category filters, under 選項 the cost source (stored
// when the window closes) and the document kinds, and the layout by date, salesman or customer.
// 預覽列印 / 列印 after the cost build when it asks for moving averages; a failed build prints nothing.
#include "analysis/AnalysisListings.h"
#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class frm銷貨業績統計 : public QWidget {
public:
    explicit frm銷貨業績統計(QWidget* parent = nullptr);
    CostAnalysisRequest request() const;
    void PrintCostAnalysis(bool preview);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QLineEdit* txt日期_起 = nullptr;
    QLineEdit* txt日期_末 = nullptr;
    QLineEdit* txt百分比 = nullptr;
    QLineEdit* txt客戶代號 = nullptr;
    QLineEdit* txt業務員 = nullptr;
    QComboBox* cbo類別 = nullptr;
    QCheckBox* schk選項 = nullptr;
    QWidget* pic選項 = nullptr;
    std::vector<QRadioButton*> opt成本結轉, sopt來源, sopt選擇報表;
};
