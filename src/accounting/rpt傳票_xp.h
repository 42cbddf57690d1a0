#pragma once
// The voucher forms: each handed-over row (FillVoucherPrint) one line; a fixed number of lines per
// page; under the last line of each page the total row (the voucher's date and totals, "********"
// while the voucher goes on over the page) and the signature row. Every voucher starts a page, and
// the page number counts within the voucher.
//   rpt傳票_xp   the first form (傳票格式1): the title under the company name
//   rpt傳票1_xp  the second, lower form (傳票格式2): company name, "－" and the title in one heading
#include "report/Report.h"

class rpt傳票_xp : public report::Layout {
public:
    // title: 轉帳傳票, 現支傳票, 現收傳票; dotMatrix: the 8.5 by 5.5 inch sheet of a dot-matrix printer.
    rpt傳票_xp(const QString& title, bool dotMatrix, int linesPerPage, bool secondForm = false);

protected:
    void reportStart() override;

private:
    QString m_title;
    bool m_dotMatrix, m_second;
    int m_lines;
    QString m_headerVoucher;   // voucher of the page heading printed last
    int m_pageNo = 0;          // page within that voucher
};

// The lines-per-page a voucher print uses: first form 7 (24 on a full sheet), second 12 (32).
int VoucherLinesPerPage(bool secondForm, bool fullSheet);
