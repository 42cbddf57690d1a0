#pragma once
// The purchase detail statistics window "採購明細統計": purchase dates (the current month when it
// opens), a vendor text, a paper category, 依廠商分頁 and the column set 表1 / 表2; 預覽列印 / 列印
// rpt進貨明細統計. No tile opens it; it is reached by name.
#include "analysis/AnalysisListings.h"
#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class frm進貨明細統計 : public QWidget {
public:
    explicit frm進貨明細統計(QWidget* parent = nullptr);
    PurchaseStatisticsRequest request() const;
    void PrintPurchaseStatistics(bool preview);

private:
    QLineEdit* txt日期_起 = nullptr;
    QLineEdit* txt日期_末 = nullptr;
    QLineEdit* txt廠商代號 = nullptr;
    QComboBox* cbo類別 = nullptr;
    QCheckBox* schk廠商 = nullptr;
    std::vector<QRadioButton*> sopt選擇報表;
};
