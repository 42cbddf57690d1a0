#pragma once
// The stock item and consignment of a sales line, caption "紙品扣庫存". The sales window opens it on
// the line (紙品代號1, 紙品名稱1, 廠牌1, 基重1, 長1, 寬1, 令重1, 單位1, 說明1, 令, 張, and the document's
// 銷貨單號, 銷貨序, 單別, 客戶代號). 確定 hands the stock item back (基重1..令重1 as numbers, empty 0);
// the item of a stored line is read-only, its 說明1 still editable. 寄庫入庫 / 寄庫出庫 mark the line
// for a consignment movement into or out of the customer's consigned stock (kConsignInChoice,
// kConsignOutChoice = true), at most once per direction and line; the sales save posts it with the
// document. Nothing is stored here. 離開 hands back only the marks made, the stock item unchanged.
#include "common/LineDialog.h"
#include "sales/SalesDocument.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

class frm銷貨紙品扣庫存 : public LineDialog {
public:
    explicit frm銷貨紙品扣庫存(QWidget* parent = nullptr);
    void setLine(const QVariantMap& values) override;
    QVariantMap line() const override;

    void CheckConsignmentMarks();
    void reject() override;

private:
    void pickProduct();
    void markConsignment(bool intake);
    void confirm();
    void leave();

    QLineEdit* txt紙品代號 = nullptr;
    QLineEdit* txt紙品名稱 = nullptr;
    QComboBox* cbo廠牌 = nullptr;
    QLineEdit* txt基重 = nullptr;
    QLineEdit* txt長 = nullptr;
    QLineEdit* txt寬 = nullptr;
    QLineEdit* txt令重 = nullptr;
    QComboBox* cbo單位 = nullptr;
    QLineEdit* txt說明 = nullptr;
    QPushButton* scmd紙品代號 = nullptr;
    QFrame* lne寄庫入庫 = nullptr;
    QFrame* lne寄庫出庫 = nullptr;
    QVariantMap m_given, m_line;
    QVariantMap m_marks;
};
