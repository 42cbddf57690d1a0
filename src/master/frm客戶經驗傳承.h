#pragma once
// The experience notes of the customer in gOpenKey (客戶資料.經驗傳承): one free text. 確定 stores it
// and hands it to the customer window's hidden field, which shows the mark lne經驗傳承.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class frm客戶經驗傳承 : public QDialog {
public:
    explicit frm客戶經驗傳承(QWidget* owner = nullptr);

protected:
    bool event(QEvent* e) override;

private:
    void Confirm();

    QPlainTextEdit* txt經驗傳承 = nullptr;
    QPushButton *scmd確定 = nullptr, *scmd取消 = nullptr;
    bool m_loaded = false;
};
