#pragma once
// The four surcharge boxes of the settings window and the line dialogs, each with its label and
// unit in one frame: txt令價 "令價加％:" ％, txt磅價 "磅價加價:" 元, txt小量加價 "小量加價:" ％,
// txt基本量 "基  本  量:" 張; right-aligned, their key filters and lengths set.
class QBoxLayout;
class QLineEdit;
class QWidget;

namespace pricing {

struct SurchargeBoxes {
    QLineEdit* ream = nullptr;
    QLineEdit* pound = nullptr;
    QLineEdit* small = nullptr;
    QLineEdit* base = nullptr;
};

SurchargeBoxes AddSurchargeBoxes(QWidget* window, QBoxLayout* into);
// Shows or hides a box with its label and unit.
void SetSurchargeBoxVisible(QWidget* window, QLineEdit* box, bool visible);

} // namespace pricing
