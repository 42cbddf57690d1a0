#pragma once
// The copy dialog: asks for the code or document number of a copy (and a purchase's date) before
// the caller copies its record. In: gCopyKind, gSelectedNo (the proposal). Out when 複製 is pressed:
// gSelectedNo, gCopyDate (trimmed) and gCopyConfirmed = -1; 取消 sets gCopyConfirmed = 0.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frm複製資料 : public QDialog {
public:
    explicit frm複製資料(QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void firstActivation();
    void Copy();
    void Cancel();

    QLabel* lbl代號 = nullptr;
    QLabel* lbl日期 = nullptr;
    QLineEdit* txt代號 = nullptr;
    QLineEdit* txt日期 = nullptr;
    QPushButton* scmd複製 = nullptr;
    QPushButton* scmd取消 = nullptr;
    bool m_firstActivation = true;
};
