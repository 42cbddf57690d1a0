#pragma once
// The receivable aging detail dialog: billing months and a customer text (any part of the code or
// short name), printed as rpt應收款明細表, one page group per month.
#include <QWidget>

class QLineEdit;

class frm應收款明細表 : public QWidget {
public:
    explicit frm應收款明細表(QWidget* parent = nullptr);

private:
    void PrintReceivableAgingDetail(bool preview);

    QLineEdit *txt年月_起 = nullptr, *txt年月_末 = nullptr, *txt客戶代號 = nullptr;
};
