#pragma once
// The salesman reconciliation dialog: sale dates and a salesman text (any part of the code or the
// name; empty for every salesman), previewed or printed as rpt業務員對帳明細.
#include "common/FormRegistry.h"
#include "common/MessageConvention.h"
#include "finance/Receivables.h"
#include <QDialog>
#include <QWidget>

class QLineEdit;

class frm業務對帳明細 : public QWidget {
public:
    explicit frm業務對帳明細(QWidget* parent = nullptr);

private:
    void PrintReconciliation(bool preview);

    QLineEdit *txt日期_起 = nullptr, *txt日期_末 = nullptr, *txt業務員 = nullptr;
};

// Prints the reconciliation of `request` after checking that it has lines ("查無任何資料!" when
// none) and reading the company name; failures are shown under "印表錯誤".
// A failure shows under "印表錯誤" with `errorIcon` (the billing window's print page gives the information icon).
void PrintSalesmanReconciliation(const SalesmanReconciliationRequest& request, bool preview, QWidget* parent,
                                 msg::Icon errorIcon = msg::Icon::Critical);

// The report opened by name from another window (the billing window): the sale dates in key and
// mode, the salesman text in arg; showing it previews the report, or prints it (toPrinter).
class SalesmanReconciliationPreview : public QDialog {
public:
    explicit SalesmanReconciliationPreview(const OpenRequest& request, QWidget* parent = nullptr);
    int exec() override;

private:
    SalesmanReconciliationRequest m_request;
    bool m_toPrinter = false;
};
