#pragma once
// The frame of a print window (the listing and analysis dialogs): its toolbar with the one button
// 離開 (key "exit"), the group "條件設定" the window fills with its fields, and the row of action
// buttons under it. 離開 and the button ssc回前畫面_列印 close the window; Esc closes it and Enter
// moves on as Tab does.
//
//   const PrintWindow pw = BuildPrintWindow(*this, QStringLiteral("frm長時未交易客戶"), QStringLiteral("長時未交易客戶"),
//                                           {{"ssc預覽列印", "預覽列印"}, {"ssc列印", "列印"}, {"ssc回前畫面_列印", "離　　開"}});
//   auto* grid = new QGridLayout(pw.frame);  …
//   connect(pw.button("ssc列印"), &QPushButton::clicked, …);
//   FinishPrintWindow(*this, {420, 200});
#include <QSize>
#include <QString>
#include <utility>
#include <vector>

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

struct PrintWindow {
    QGroupBox* frame = nullptr;
    std::vector<QPushButton*> buttons;
    QPushButton* button(const char* objectName) const;
};

// Lays `w` out (a top-level window deleted on close): the toolbar, the frame, the buttons
// (object name, caption) from left to right.
PrintWindow BuildPrintWindow(QWidget& w, const QString& name, const QString& caption,
                             const std::vector<std::pair<const char*, const char*>>& buttons);
// Its size, the keys, the inputs cleared and the window centred.
void FinishPrintWindow(QWidget& w, QSize size);
// The 離開 tool button captioned `caption` (by default padded with three blanks each side), with
// the tool tip `toolTip`.
void CaptionExitButton(QWidget& window, const QString& toolTip, const QString& caption = QStringLiteral("   離開   "));

// Row `row` of `grid`: the caption, the two boxes txt日期_起 and txt日期_末 of a date (or month) range
// `width` digits long, each checked as typed and padded on leaving, the sign between them.
void AddDateRange(QGridLayout* grid, int row, const QString& caption, QLineEdit*& from, QLineEdit*& to, int width);

// Row `row` of `grid`: the caption, a filter box over three columns and the button beside it that
// opens the lookup `lookup` on the box's text; the chosen row's name (element 1) fills the box,
// then `next` (or the box) takes the focus — also when nothing was chosen if `nextAlways`.
QLineEdit* AddLookupFilter(QGridLayout* grid, int row, const QString& caption, const QString& boxName, int maxLength,
                           const QString& buttonName, const QString& buttonText, const QString& lookup, QLineEdit* next = nullptr,
                           bool nextAlways = false);
