#pragma once
// The unpaid billing documents, one line per document (未收款明細表): by customer, the customer's
// code and name on its first line, the received amount net of allowances, the allowance, the open
// amount, the customer's open subtotal on its last line, and the totals. No window opens it.
#include "finance/rpt未收款明細表_印明細.h"
#include "report/Report.h"

class rpt未收款明細表 : public report::Layout {
public:
    explicit rpt未收款明細表(const UnpaidDetailRequest& request);

protected:
    void reportStart() override;

private:
    int m_page = 0;
    double m_customerOpen = 0;
    double m_netReceived = 0;
};

// Registers the layout by name.
void RegisterUnpaidDocumentLayout();
