#pragma once
// The share windows: a range of sales dates (the last 90 days when they open) and the category and
// basis-weight texts; the customer share (frm客戶比重分析) also a customer text and 表1 / 表2, the
// product share (frm紙品比重分析) the choice of 類別 or 認定類別. 預覽列印 / 列印 the chosen layout.
#include "analysis/rpt客戶比重分析.h"
#include <QWidget>

class QComboBox;
class QLineEdit;
class QRadioButton;

class ShareAnalysisWindow : public QWidget {
public:
    CustomerShareRequest request() const;
    void PrintOrPreview(bool preview);

protected:
    ShareAnalysisWindow(bool product, QWidget* parent);

private:
    void PrintShareAnalysis(bool preview);
    ShareLayout layout() const;

    bool m_product;
    QLineEdit* txt日期_起 = nullptr;
    QLineEdit* txt日期_末 = nullptr;
    QLineEdit* txt客戶代號 = nullptr;   // customer share
    QComboBox* cbo類別 = nullptr;
    QComboBox* cbo認定類別 = nullptr;   // product share
    QLineEdit* txt基重 = nullptr;
    QRadioButton* m_options[2] = {};    // sopt選擇報表 (customer share) / opt選擇 (product share)
};

class frm客戶比重分析 : public ShareAnalysisWindow {
public:
    explicit frm客戶比重分析(QWidget* parent = nullptr) : ShareAnalysisWindow(false, parent) {}
};

class frm紙品比重分析 : public ShareAnalysisWindow {
public:
    explicit frm紙品比重分析(QWidget* parent = nullptr) : ShareAnalysisWindow(true, parent) {}
};
