#pragma once
// The memo of the vendor in gOpenKey (廠商資料.備註), captioned "特別注意". 確定 stores it and shows
// the vendor window's mark lneMEMO while it holds more than blanks.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class frm廠商MEMO : public QDialog {
public:
    explicit frm廠商MEMO(QWidget* owner = nullptr);

protected:
    bool event(QEvent* e) override;

private:
    void Confirm();

    QPlainTextEdit* txt備註 = nullptr;
    QPushButton *scmd確定 = nullptr, *scmd取消 = nullptr;
    bool m_loaded = false;
};
