#pragma once
// Payments against the priced lines of two intake documents of V01 (1131202001: P01 2 x 900,
// P02 3 x 170, P04 10 x 12; 1131202002: P01 1 x 1000, P04 5 x 12 returned) and one of V02.
#include "finance/PaymentDocument.h"
#include "purchasing/IntakeTestSupport.h"

namespace paytest {

inline const QString kFirst = QStringLiteral("1131202001"), kSecond = QStringLiteral("1131202002");

inline void prepare(db::Connection& c)
{
    it::prepare(c);
    SaveDocument(c, IntakeDocument(), it::intake({{"P01", 2, 900}, {"P02", 3, 170}, {"P04", 10, 12}}));
    SaveDocument(c, IntakeDocument(), it::intake({{"P01", 1, 1000}, {"P04", 5, 12, "退貨"}}));
    SaveDocument(c, IntakeDocument(), it::intake({{"P03", 100, 2}}, "V02"));
}

// A write-off line: the priced line (intake document, 進貨序) and its amounts.
struct Line {
    QString intake;
    int line;
    double paid, allowance = 0, tax = 0;
};

inline DocumentModel payment(double cash, double cheque, const std::vector<Line>& lines, const char* vendor = "V01")
{
    DocumentModel d;
    d.header[S("日期")] = pt::kDate;
    d.header[S("廠商代號")] = S(vendor);
    d.header[S("請款年月")] = pt::kMonth;
    d.header[S("現金")] = cash;
    d.header[S("支票金額")] = cheque;
    d.header[S("到期日")] = cheque != 0 ? S("1140131") : QString();
    const char* accounts[][2] = {{"借方", "2201"}, {"支票", "2203"}, {"現金", "1101"}, {"折讓", "5202"}};
    const char* names[] = {"應付帳款", "應付票據", "現金", "進貨退出折讓"};
    for (int i = 0; i < 4; ++i) {
        d.header[S(accounts[i][0]) + S("會計科目")] = S(accounts[i][1]);
        d.header[S(accounts[i][0]) + S("科目名稱")] = S(names[i]);
    }
    for (const Line& l : lines)
        d.addLine({{S("請款年月"), pt::kMonth}, {S("單號"), QString()}, {S("入庫單號"), l.intake}, {S("進貨序"), l.line},
                   {S("本次沖帳"), l.paid}, {S("折讓金額"), l.allowance}, {S("折讓稅額"), l.tax}});
    return d;
}

inline QString save(db::Connection& c, const DocumentModel& d) { return SaveDocument(c, PaymentDocument(), d); }

inline double paidOf(db::Connection& c, const QString& intake, int line)
{
    return db::jetVal(c.scalar(S("SELECT 已付金額 FROM 進料入庫明細 WHERE 入庫單號 = ? AND 進貨序 = ?"), {intake, line}));
}

} // namespace paytest
