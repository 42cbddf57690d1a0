#pragma once
// A paper category's code box with the label of its name, as the product and category windows
// have it.
class QLabel;
class QLineEdit;
class QWidget;

// The text of `box` confirmed: the category whose code or name it is, or else the one chosen in
// frm紙類輔助視窗 opened with the text; `box` takes its code and `name` its name (both empty when
// the lookup was left). A failure to read is reported under "依類別代號取得類別資料錯誤".
void EnterCategoryCode(QLineEdit& box, QLabel& name, QWidget* parent);
// frm紙類輔助視窗 opened with the text of `box`: the chosen category into `box` and `name`, and the
// focus back into `box`. Nothing changes when the lookup is left.
void ChooseCategory(QLineEdit& box, QLabel& name, QWidget* parent);
