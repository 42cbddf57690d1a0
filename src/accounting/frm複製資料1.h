#pragma once
// The copy dialog of the voucher windows: the number and the date of a copy of the voucher shown.
// It only collects and checks the two values; the window saves the copy.
#include <QDialog>

class QLabel;
class QLineEdit;

class frm複製資料1 : public QDialog {
public:
    explicit frm複製資料1(QWidget* parent = nullptr);

    // Shows the dialog with the proposed number and today's date; true when the user confirmed,
    // with the number and the date (a six-digit date padded) in `number` and `date`, trimmed.
    static bool AskVoucherCopy(QWidget* parent, QString& number, QString& date);

    QString number() const;
    QString date() const;
    void setProposal(const QString& number);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void confirm();
    QLineEdit *m_number = nullptr, *m_date = nullptr;
    QString m_proposal;
    bool m_first = true;
};
