#pragma once
// The receivable aging dialog: billing months, customer and salesman texts (beginning of the code or
// short name, of the salesman's name), open / received / all rows, only rows with an allowance, and
// the layout by month or by customer; the layout prints the rows this window selected.
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;

class frm應收帳齡分析 : public QWidget {
public:
    explicit frm應收帳齡分析(QWidget* parent = nullptr);

private:
    void PrintReceivableAging(bool preview);

    QLineEdit *txt日期_起 = nullptr, *txt日期_末 = nullptr, *txt客戶代號 = nullptr, *txt業務員 = nullptr;
    QRadioButton* sopt選擇[2] = {};
    QRadioButton* sopt選擇1[3] = {};
    QCheckBox* chk列印折讓表 = nullptr;
};
