#pragma once
// Data clearing: one of eight scopes, after a verified backup, in one transaction.
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

class frm資料庫資料清除 : public QDialog {
public:
    explicit frm資料庫資料清除(QWidget* parent = nullptr);
    int selectedScope() const;

private:
    void ClearData();

    QRadioButton* opt選擇[8] = {};
    QPushButton* cmd清除資料 = nullptr;
    QPushButton* cmd離開 = nullptr;
    QLabel* lbl備份檔 = nullptr;
};
