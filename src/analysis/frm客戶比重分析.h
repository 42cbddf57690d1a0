#pragma once
// The customer share window: a range of sales dates (the last 90 days when it opens), customer,
// category and basis-weight texts, 表1 / 表2; 預覽列印 / 列印 rpt客戶比重分析 or rpt客戶比重分析1.
#include "analysis/rpt客戶比重分析.h"
#include <QWidget>

class QComboBox;
class QLineEdit;
class QRadioButton;

class frm客戶比重分析 : public QWidget {
public:
    explicit frm客戶比重分析(QWidget* parent = nullptr);
    CustomerShareRequest request() const;
    void PrintOrPreview(bool preview);

protected:
    bool event(QEvent* e) override;

private:
    void PrintShareAnalysis(bool preview);

    QLineEdit* txt日期_起 = nullptr;
    QLineEdit* txt日期_末 = nullptr;
    QLineEdit* txt客戶代號 = nullptr;
    QComboBox* cbo類別 = nullptr;
    QLineEdit* txt基重 = nullptr;
    QRadioButton* sopt選擇報表[2] = {};
    bool m_firstActivation = true;
};
