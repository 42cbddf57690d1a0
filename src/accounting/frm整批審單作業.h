#pragma once
// Batch approval: every transfer, cash receipt and cash payment voucher dated in a range of months
// is marked approved (審單 "V") in one transaction.
#include <QWidget>

class FirstActivation;
class QLineEdit;

class frm整批審單作業 : public QWidget {
public:
    explicit frm整批審單作業(QWidget* parent = nullptr);

    void RunBatchApproval();

protected:
    bool event(QEvent* e) override;

private:
    QLineEdit *m_from = nullptr, *m_to = nullptr;
    FirstActivation* m_activation = nullptr;
};
