#pragma once
// The uniform invoice register of a period (txt發票月份, today's period when it opens): 列印 or
// 預覽列印 fill the register and print rpt統一發票明細.
#include <QWidget>

class QLineEdit;

class frm統一發票明細 : public QWidget {
public:
    explicit frm統一發票明細(QWidget* parent = nullptr);
    void PrintRegister(bool preview);

private:
    QLineEdit* txt發票月份 = nullptr;
};
