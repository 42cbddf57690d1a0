#pragma once
// The turnover share windows: a range of billing months (the current month when they open) and
// a salesman filter, and per customer also a customer filter; 預覽列印 / 列印 the shares per customer
// (frm營業額比重分析) or per salesman with their bars (frm業績統計長條圖).
#include "analysis/TurnoverShares.h"
#include <QWidget>

class QLineEdit;

class TurnoverShareDialog : public QWidget {
public:
    // Checks the months, then previews (true) or prints.
    void PrintOrPreview(bool preview);
    TurnoverShareRequest request() const;

protected:
    TurnoverShareDialog(bool perSalesman, QWidget* parent);

private:
    void print(bool preview);

    bool m_perSalesman;
    QLineEdit* txt日期_起 = nullptr;
    QLineEdit* txt日期_末 = nullptr;
    QLineEdit* txt客戶代號 = nullptr;
    QLineEdit* txt業務人員 = nullptr;
};

class frm營業額比重分析 : public TurnoverShareDialog {
public:
    explicit frm營業額比重分析(QWidget* parent = nullptr) : TurnoverShareDialog(false, parent) {}
};

class frm業績統計長條圖 : public TurnoverShareDialog {
public:
    explicit frm業績統計長條圖(QWidget* parent = nullptr) : TurnoverShareDialog(true, parent) {}
};
