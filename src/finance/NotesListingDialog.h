#pragma once
// The print dialog of the notes listings: frm應收票據明細 (receipt date or due date) and
// frm應付票據明細 (payment date or due date), a date range and a deposit bank.
#include <QWidget>

class FirstActivation;
class QLabel;
class QLineEdit;
class QRadioButton;

class NotesListingDialog : public QWidget {
public:
    explicit NotesListingDialog(bool payable = false);
    // Checks the dates and prints (false) or previews (true) the listing.
    void PrintNotes(bool preview);

protected:
    bool event(QEvent* e) override;

private:
    const bool m_payable;
    FirstActivation* m_activation = nullptr;
    QRadioButton *m_byDocument, *m_byDue;
    QLabel* m_dateLabel;
    QLineEdit *m_dateFrom, *m_dateTo, *m_bank;
};
