#pragma once
// The older uniform invoice layout: reads this workstation's last print run (發票列印作業查詢) itself,
// one invoice to a page of 8.5 by 5.5 inches, its void invoices left out. The print range: "-8"
// the invoice `to`, "-9" every invoice, else `from` to `to`.
#include "report/Report.h"
#include <QStringList>

class rpt發票列印作業 : public report::Layout {
public:
    explicit rpt發票列印作業(const QString& from = QStringLiteral("-9"), const QString& to = {});

private:
    QStringList m_totals;   // 合計, 稅額, 總計 of the invoice on the page
};
