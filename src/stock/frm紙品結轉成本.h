#pragma once
// The cost carry-forward dialog (modal, opened by the product master): the period of intake dates
// and "計 算", which writes every product's average intake cost of the period into its purchase list
// price. The dialog closes after a run that got through (QDialog::Accepted). When the window that opened it has a label lbl上次調整日期, the
// label shows the new stamp.
#include <QDialog>

class QLineEdit;
class QProgressBar;

class frm紙品結轉成本 : public QDialog {
public:
    explicit frm紙品結轉成本(QWidget* parent = nullptr);
    void CarryForwardPurchaseCost();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* m_dates[2] = {};
    QProgressBar* m_progress = nullptr;
    bool m_shown = false;
};
