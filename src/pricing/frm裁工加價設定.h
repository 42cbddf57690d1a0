#pragma once
// The company's default surcharges of a sale line (裁工加價資料), caption "裁工小量加價": percent
// on the ream price, amount per pound, small-quantity percent; the base quantity is carried hidden.
// Every activation shows the stored values again; 確定 saves and closes, 取消 closes.
#include <QDialog>

class QLineEdit;

class frm裁工加價設定 : public QDialog {
public:
    explicit frm裁工加價設定(QWidget* parent = nullptr);

    void LoadSurchargeSettings();
    void SaveSurchargeSettings();

protected:
    bool event(QEvent* e) override;

private:
    QLineEdit* txt令價 = nullptr;
    QLineEdit* txt磅價 = nullptr;
    QLineEdit* txt小量加價 = nullptr;
    QLineEdit* txt基本量 = nullptr;
    bool m_opened = false;   // activated once
};
