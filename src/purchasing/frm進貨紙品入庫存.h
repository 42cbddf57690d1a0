#pragma once
// The stock item of a purchase line (紙品入庫存): the product whose stock the line adds to, with its
// brand, sizes, ream weight, unit and remark. A stored line (進貨單號 given) keeps its product; only
// its remark can change. Nothing is written here: the window copies line() back into the line.
#include "common/LineDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class frm進貨紙品入庫存 : public LineDialog {
public:
    explicit frm進貨紙品入庫存(QWidget* parent = nullptr);

    // 紙品代號1, 紙品名稱1, 廠牌1, 基重1, 長1, 寬1, 令重1, 單位1, 說明1 and the line's 進貨單號.
    void setLine(const QVariantMap& values) override;
    // The block as 確 定 left it; the values handed in after 離 開.
    QVariantMap line() const override { return m_values; }

private:
    void lookup();
    void confirm();

    QLineEdit *m_code = nullptr, *m_name = nullptr, *m_basis = nullptr, *m_length = nullptr, *m_width = nullptr,
              *m_ream = nullptr, *m_remark = nullptr;
    QComboBox *m_brand = nullptr, *m_unit = nullptr;
    QPushButton* m_lookup = nullptr;
    QVariantMap m_values;
};
