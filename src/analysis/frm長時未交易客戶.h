#pragma once
// The long-inactive customers window: a customer text (lookup beside it) and the number of days
// without a sale (90 when it opens); 預覽列印 / 列印 rpt長時未交易客戶.
#include <QWidget>

class QLineEdit;

class frm長時未交易客戶 : public QWidget {
public:
    explicit frm長時未交易客戶(QWidget* parent = nullptr);
    void PrintInactiveCustomers(bool preview);

private:
    QLineEdit* txt客戶代號 = nullptr;
    QLineEdit* txt未交易天數 = nullptr;
};
