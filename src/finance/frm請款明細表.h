#pragma once
// The billing statement dialog: a billing-month (or sales-date) range, a customer range, salesman,
// area and closing-day filters and the print options; prints or previews one of the twelve
// statement layouts over the lines it selected.
#include "finance/BillingStatement.h"
#include "finance/ListingDialog.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

class frm請款明細表 : public ListingDialog {
public:
    frm請款明細表();
    // Checks the range and prints (false) or previews (true) the statements.
    void PrintBillingStatement(bool preview);
    // The filter the dialog's entries give.
    BillingStatementFilter filter() const;

protected:
    void firstActivation() override;
    void print(bool preview) override { PrintBillingStatement(preview); }

private:
    bool enterKey(QWidget* target, QKeyEvent* k);
    void switchMode(bool bySalesDate);
    void resolveCustomer(int i);

    QLabel* Lbl類別;
    QLineEdit *txt年月_起, *txt年月_末, *txt業務員, *txt區域;
    QLineEdit* txt客戶代號[2];
    QLabel* lbl客戶簡稱[2];
    QRadioButton* sopt選擇[2];
    QRadioButton* sopt選擇1[3];
    QRadioButton* sopt合計算法[2];
    QCheckBox *schk印半張, *schk選項, *schk金額, *schk縮小行距, *schk說明加大, *schk印前期未收, *schk已收款不印,
        *schk數量用令計;
    QWidget* pic選項;
    QComboBox* cbo結帳日;
};
