#pragma once
// How a product code is composed (19 characters): brand, paper type, sub-class, basis weight,
// length and width.
#include <QDialog>

class frm紙品代號說明 : public QDialog {
public:
    explicit frm紙品代號說明(QWidget* parent = nullptr);

protected:
};
