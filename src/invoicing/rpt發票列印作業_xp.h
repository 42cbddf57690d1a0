#pragma once
// The uniform invoice on its pre-printed form of 8.5 by 5.5 inches: six invoice lines to a form,
// the remarks and totals under the sixth, the company and the invoice's header at the top. The
// print offsets are the page's top and left margins, so they move the whole print on the form. The rows come handed over (取得欲列印陣列資料) by position,
// six to a form (InvoicePrintRows). rpt發票列印作業1_xp gives the company name and a long customer
// name two lines each.
#include "invoicing/InvoicePrinting.h"
#include "report/Report.h"

class rpt發票列印作業_xp : public report::Layout {
public:
    explicit rpt發票列印作業_xp(const InvoiceOffsets& offsets) : rpt發票列印作業_xp(offsets, false) {}

protected:
    rpt發票列印作業_xp(const InvoiceOffsets& offsets, bool twoLineNames);
    void reportStart() override;

private:
    QString cell(int column, int row) const;
    void fillHeader();
    void fillLine();

    InvoiceOffsets m_offsets;
    bool m_twoLines;
    int m_row = 0;   // the next array row to print
};

class rpt發票列印作業1_xp : public rpt發票列印作業_xp {
public:
    explicit rpt發票列印作業1_xp(const InvoiceOffsets& offsets) : rpt發票列印作業_xp(offsets, true) {}
};
