#pragma once
// The ream-price calculator: a price per pound into a price per ream for the size and basis weight
// on the product master's page. It writes nothing back.
#include <QDialog>

class QLineEdit;

class frm計算令價 : public QDialog {
public:
    explicit frm計算令價(QWidget* parent = nullptr);
    void Calculate();

protected:

private:
    QLineEdit* txt每磅價格 = nullptr;
    QLineEdit* txt令價 = nullptr;
};
