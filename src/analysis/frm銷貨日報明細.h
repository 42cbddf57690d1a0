#pragma once
// The sales detail list window "銷貨明細表": sales dates (the current month when it opens),
// customer, salesman and product-name filters, the document kinds, and portrait (直印) or
// landscape (橫印); 預覽列印 / 列印 rpt銷貨日報明細.
#include "analysis/AnalysisListings.h"
#include <QWidget>
#include <vector>

class QLineEdit;
class QRadioButton;

class frm銷貨日報明細 : public QWidget {
public:
    explicit frm銷貨日報明細(QWidget* parent = nullptr);
    SalesDetailRequest request() const;
    void PrintSalesDetailList(bool preview);

private:
    QLineEdit* txt日期_起 = nullptr;
    QLineEdit* txt日期_末 = nullptr;
    QLineEdit* txt客戶代號 = nullptr;
    QLineEdit* txt業務員 = nullptr;
    QLineEdit* txt紙品名稱 = nullptr;
    std::vector<QRadioButton*> sopt來源, sopt選擇報表;
};
