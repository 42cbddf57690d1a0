#pragma once
// The monthly billing summary dialog: billing months, a customer or salesman text, a page per
// customer (salesman) and the total method; prints one of the four summary layouts.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class frm每月請款總表 : public QWidget {
public:
    explicit frm每月請款總表(QWidget* parent = nullptr);

private:
    void chooseReport(int i);
    void pickFilter();
    void print(bool preview);
    void PrintMonthlyBillingSummary(bool preview);

    QRadioButton* sopt選擇報表[2] = {};
    QRadioButton* sopt合計算法[2] = {};
    QLineEdit *txt年月_起 = nullptr, *txt年月_末 = nullptr, *txt客戶代號 = nullptr;
    QLabel* lbl客戶 = nullptr;
    QCheckBox *chk依客戶跳頁 = nullptr, *schk選項 = nullptr;
    QWidget* m_methodPanel = nullptr;
};
