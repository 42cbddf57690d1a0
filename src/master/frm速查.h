#pragma once
// The product quick-code dialog: asks for one product code. Out: gDialogOk = -1 and
// gProductFilterCode (trimmed) when 確定 is pressed; gDialogOk stays 0 otherwise.
#include <QDialog>

class QLineEdit;

class frm速查 : public QDialog {
public:
    explicit frm速查(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* txt紙品代號 = nullptr;
};
