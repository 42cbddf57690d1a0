#pragma once
// The voucher forms printed from rows handed over by the printing window (取得欲列印陣列資料,
// columns by position: 0 company, 4 voucher number, 5 date, 6 account, 7 name, 8 summary, 9 debit,
// 10 credit, 11 and 12 the voucher's totals). Every page holds N rows of one voucher (the window
// pads each voucher to whole pages); its last row carries the totals row with the voucher date and
// the signature row; a page that the voucher continues after shows "********" as its totals.
// The printing window gives N, the title and the paper.
#include "report/Report.h"

struct VoucherPrint {
    QString title;
    int linesPerPage = 7;   // N
    bool halfSheet = false; // the half-letter paper of the dot-matrix printer
};

class rpt傳票 : public report::Layout {
public:
    explicit rpt傳票(const VoucherPrint& print);

protected:
    // The compact variant: lower lines, the title after the company name.
    struct Geometry {
        int header, line, full, totalsTop, signatureTop;
        bool titleLabel;
    };
    rpt傳票(const QString& name, const Geometry& g, const VoucherPrint& print);
    void reportStart() override;

private:
    void build();
    void formatHeading();
    void formatLine();
    QString cell(int row, int col) const;
    int voucherPage(int row) const;

    Geometry m_g;
    VoucherPrint m_print;
    int m_lines = 7;
};

// "傳票格式2".
class rpt傳票1 : public rpt傳票 {
public:
    explicit rpt傳票1(const VoucherPrint& print);
};
