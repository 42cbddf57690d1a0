#pragma once
// The category statistics window "分類統計分析": sales dates (the current month when it opens), a
// margin ceiling, customer and salesman texts, a category code range (its end the highest code
// when it opens), and for the line list (明細表) product code and name, size and basis weight;
// under 選項 the cost source (stored when the window closes) and the kinds. 預覽列印 / 列印 the line
// list rpt分類統計分析 or the category summary rpt分類統計分析1 (大類分析), after the cost build
// when it asks for moving averages; a failed build prints nothing.
#include "analysis/AnalysisListings.h"
#include <QWidget>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class frm分類統計分析 : public QWidget {
public:
    explicit frm分類統計分析(QWidget* parent = nullptr);
    CostAnalysisRequest request() const;
    bool summary() const;   // 大類分析 chosen
    void PrintCategoryStatistics(bool preview);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void chooseReport(int index);
    void loadDefaults();
    // Enter in a category box: the category of that code or name, else the one chosen in the lookup.
    void enterCategory(int i);

    QLineEdit* txt日期_起 = nullptr;
    QLineEdit* txt日期_末 = nullptr;
    QLineEdit* txt百分比 = nullptr;
    QLineEdit* txt客戶代號 = nullptr;
    QLineEdit* txt業務員 = nullptr;
    QLineEdit* txt類別代號[2] = {};
    QLabel* lbl類別[2] = {};
    QLineEdit* txt紙品代號 = nullptr;
    QLineEdit* txt紙品名稱 = nullptr;
    QLineEdit* txt長 = nullptr;
    QLineEdit* txt寬 = nullptr;
    QLineEdit* txt基重 = nullptr;
    QWidget* pic明細 = nullptr;
    QCheckBox* schk選項 = nullptr;
    QWidget* pic選項 = nullptr;
    std::vector<QRadioButton*> opt成本結轉, sopt來源, sopt選擇報表;
};
