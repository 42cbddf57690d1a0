#pragma once
// The purchase daily detail window "採購明細日報": purchase dates (the current month when it
// opens) and a vendor filter; 預覽列印 / 列印 rpt進貨日報明細.
#include "analysis/AnalysisListings.h"
#include <QWidget>

class QLineEdit;

class frm進貨日報明細 : public QWidget {
public:
    explicit frm進貨日報明細(QWidget* parent = nullptr);
    PurchaseDailyRequest request() const;
    void PrintPurchaseDailyDetail(bool preview);

private:
    QLineEdit* txt日期_起 = nullptr;
    QLineEdit* txt日期_末 = nullptr;
    QLineEdit* txt廠商代號 = nullptr;
};
