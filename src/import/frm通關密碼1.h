#pragma once
// The service passcode: the database password of the installation, typed before the conversion.
// Accepted when the text matches it exactly; refused as often as the user likes otherwise.
#include <QDialog>

class QLineEdit;

class frm通關密碼1 : public QDialog {
public:
    explicit frm通關密碼1(QWidget* parent = nullptr);

private:
    void CheckPasscode();
    QLineEdit* txt密碼 = nullptr;
};
