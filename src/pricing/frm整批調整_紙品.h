#pragma once
// The chooser of the five bulk adjustments of product list prices (caption "單價調整"), opened
// from the product master: each button opens its window modally, in the wide layout on a screen
// 1024 pixels wide or more.
#include <QDialog>

class frm整批調整_紙品 : public QDialog {
public:
    explicit frm整批調整_紙品(QWidget* parent = nullptr);
};
