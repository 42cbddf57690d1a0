#pragma once
// The gross margin analysis window "銷貨毛利分析": sales dates (the current month when it opens), a
// customer text and a paper category, 依業務分頁 or 依客戶分頁 (one at a time); 預覽列印 / 列印
// rpt銷貨毛利分析. No tile opens it; it is reached by name.
#include "analysis/AnalysisListings.h"
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

class frm銷貨毛利分析 : public QWidget {
public:
    explicit frm銷貨毛利分析(QWidget* parent = nullptr);
    GrossMarginRequest request() const;
    void PrintGrossMarginAnalysis(bool preview);

private:
    QLineEdit* txt日期_起 = nullptr;
    QLineEdit* txt日期_末 = nullptr;
    QLineEdit* txt客戶代號 = nullptr;
    QComboBox* cbo類別 = nullptr;
    QCheckBox* schk業務 = nullptr;
    QCheckBox* schk客戶 = nullptr;
};
