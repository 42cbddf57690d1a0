#pragma once
// The turnover summary dialog: a range of creation dates (dashed ROC text, presets the current
// month), 客戶合併, 依發票月份印表 and the order (客戶 / 金額); then 列印, 預覽列印 or 轉Excel檔.
#include "invoicing/InvoiceLists.h"
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;

class frm發票營業額總表 : public QWidget {
public:
    enum class Action { Print, Preview, Excel };
    explicit frm發票營業額總表(QWidget* parent = nullptr);

    TurnoverRequest request() const;
    void PrintTurnoverSummary(Action action);

private:
    QLineEdit* txt建檔日期_起 = nullptr;
    QLineEdit* txt建檔日期_末 = nullptr;
    QCheckBox* chk客戶合併 = nullptr;
    QCheckBox* chk依發票月份印表 = nullptr;
    QRadioButton* opt排序方式[2] = {};
};
