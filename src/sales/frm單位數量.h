#pragma once
// One quantity in a pricing unit; the caption and the label are the unit. setLine() takes 單位 and
// 數量; on 確定 (or Enter on it) 數量 comes back as typed, blanks kept. Esc closes and leaves it.
#include "common/LineDialog.h"

class QLabel;
class QLineEdit;

class frm單位數量 : public LineDialog {
public:
    explicit frm單位數量(QWidget* parent = nullptr);
    void setLine(const QVariantMap& values) override;
    // 數量: as confirmed, or as given when the dialog was closed with Esc.
    QVariantMap line() const override;

private:
    QLabel* lbl計價單位 = nullptr;
    QLineEdit* txt數量 = nullptr;
    QVariantMap m_line;
};
