#pragma once
// The salesman reconciliation: the billed sales lines of a range of sale dates (請款明細), salesman
// by salesman (each on a new page) and customer by customer, with a quantity and amount subtotal
// per customer and the line count and amount per salesman.
#include "finance/Receivables.h"
#include "report/Report.h"

// The quantity of a line as printed: "12令250張", "250張", "1,500捲"; "-" before a return's.
QString ReconciliationQuantityText(const QString& unit, double reams, double sheets, bool isReturn);
// A customer's quantity subtotal written in `unit` (the unit of its last line).
QString ReconciliationSubtotalText(const QString& unit, double quantity);

class rpt業務員對帳明細 : public report::Layout {
public:
    explicit rpt業務員對帳明細(const SalesmanReconciliationRequest& request);

protected:
    void reportStart() override;

private:
    QString m_prevCustomer;
    int m_customerLine = 0;
    int m_lineCount = 0;
    int m_headerCount = 0;
    QString m_lastUnit;
    double m_customerQty = 0, m_customerAmount = 0, m_salesmanAmount = 0;
};
