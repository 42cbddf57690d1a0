#pragma once
// What the pricing windows share: the typed category and the small layout pieces.
#include "common/LookupWindow.h"
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace pricing {

// The paper category a code typed into a box names (code, name), or else the one chosen in
// frm紙類輔助視窗 opened with the text; nothing when the lookup was left. A failure to read is
// reported under "依紙類代號取得紙類資料錯誤".
std::optional<LookupChoice> TakeTypedCategory(const QString& text, QWidget* parent);

// A push button with its name and caption that Enter does not press.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption);
// A label with its name and caption.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption);

// The length messages of the price entries: "最多只可輸入N個字元!" under 訊息.
void ShowTooLong(int maxBytes, QWidget* parent);

// Whether a grid entry typed into price column `heading` is refused as too long for it (6 bytes
// for 折扣, 10 for a price), with the length message. The caller then keeps the cell as it was:
// cut to its first bytes the entry would be another number, which the save would write.
bool RefuseOverLongPrice(const QString& heading, const QString& typed, QWidget* parent);

} // namespace pricing
