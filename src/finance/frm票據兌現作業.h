#pragma once
// The cheque cashing run's window: one cut-off date (today at the first activation), 確 定 runs
// CashDueCheques and reports the counts, then closes; 取 消 closes.
#include <QWidget>

class FirstActivation;
class QLineEdit;
class QPushButton;

class frm票據兌現作業 : public QWidget {
public:
    frm票據兌現作業();
    // Checks the date and runs; true when the run went through (the window then closes).
    bool RunCashing();

protected:
    bool event(QEvent* e) override;

private:
    FirstActivation* m_activation = nullptr;
    QLineEdit* txt年月;
    QPushButton* scmd結轉;
};
