#pragma once
// Intake documents and payments for the tests of their saves, and what must hold after every step:
// intake headers = their signed lines with their vouchers, 已付金額 = the stored payment lines,
// payment headers = their lines, every voucher balanced.
#include "PurchaseTestSupport.h"
#include "master/PaperUnits.h"
#include "purchasing/IntakeDocument.h"
#include "support/Invariants.h"

namespace it {

// Free lines (no purchase line) of V01 (tax 5 %): product, 令數, 單價; 進貨序 = position.
struct Line {
    const char* product;
    double quantity;
    double unitPrice;
    const char* kind = "進貨";
};

inline DocumentValues lineValues(const Line& l, int position, double taxRate = 5)
{
    const QString code = S(l.product), unit = pt::unitOf(code);
    const double subtotal = RoundTo(l.quantity * l.unitPrice, 0), tax = RoundTo(taxRate / 100 * subtotal, 0);
    return {{S("進貨單號"), QString()}, {S("進貨序"), position}, {S("單別"), S(l.kind)}, {S("紙品代號"), code},
            {S("紙品名稱"), code}, {S("紙品代號1"), code}, {S("計價單位"), unit}, {S("單位"), S("令")},
            {S("令"), l.quantity}, {S("張"), 0.0}, {S("令數"), l.quantity}, {S("磅價"), unit == S("磅") ? l.unitPrice / 20 : 0.0},
            {S("折扣前單價"), unit == S("令") ? l.unitPrice : 0.0}, {S("折扣"), unit == S("令") ? 100.0 : 0.0},
            {S("單價"), l.unitPrice}, {S("小計"), subtotal}, {S("稅額"), tax}, {S("合計"), subtotal + tax}};
}

inline DocumentModel intake(const std::vector<Line>& lines, const char* vendor = "V01", const QString& date = pt::kDate)
{
    DocumentModel d;
    d.header[S("入庫日期")] = date;
    d.header[S("付款年月")] = pt::kMonth;
    d.header[S("廠商代號")] = S(vendor);
    d.header[S("單別")] = S("進貨");
    d.header[S("倉別")] = S("A");
    d.header[S("借方會計科目")] = S("5201");
    d.header[S("借方科目名稱")] = S("進貨");
    d.header[S("貸方會計科目")] = S("2201");
    d.header[S("貸方科目名稱")] = S("應付帳款");
    int p = 0;
    for (const Line& l : lines) d.addLine(lineValues(l, ++p, S(vendor) == S("V01") ? 5 : 0));
    return d;
}

// The purchase fixture and the payment accounts.
inline void prepare(db::Connection& c)
{
    pt::prepare(c);
    c.exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('2203', '應付票據'), ('1101', '現金'), ('5202', '進貨退出折讓')"));
}

// 已付金額 of every priced line = its stored payment lines; every payment line names exactly one
// priced line; payment headers: 合計 = 現金 + 支票金額, 收款未銷 = 合計 - Σ 本次沖帳.
inline QString paidMatchesPayments(db::Connection& c)
{
    QStringList out;
    for (const db::Row& r : c.query(S("SELECT d.入庫單號, d.序, COALESCE(d.已付金額, 0), (SELECT COALESCE(SUM(p.原本次沖帳 + p.原折讓金額 + "
                                      "p.原折讓稅額), 0) FROM 付款銷帳明細 p WHERE p.單號 = COALESCE(d.進貨單號, '') AND p.入庫單號 = d.入庫單號 "
                                      "AND p.進貨序 = d.進貨序) FROM 進料入庫明細 d")))
        if (!pt::near(r.number(2), r.number(3)))
            out << S("%1/%2: 已付金額 %3, payment lines %4").arg(r.text(0)).arg(r.number(1)).arg(r.number(2)).arg(r.number(3));
    for (const db::Row& r : c.query(S("SELECT p.付款單號, p.序, (SELECT COUNT(*) FROM 進料入庫明細 d WHERE COALESCE(d.進貨單號, '') = p.單號 "
                                      "AND d.入庫單號 = p.入庫單號 AND d.進貨序 = p.進貨序), p.本次沖帳 - p.原本次沖帳, "
                                      "p.折讓金額 - p.原折讓金額, p.折讓稅額 - p.原折讓稅額 FROM 付款銷帳明細 p")))
        if (r.number(2) != 1 || r.number(3) != 0 || r.number(4) != 0 || r.number(5) != 0)
            out << S("payment %1/%2 names %3 priced lines or its 原 amounts differ").arg(r.text(0)).arg(r.number(1)).arg(r.number(2));
    for (const db::Row& r : c.query(S("SELECT h.付款單號, h.合計, COALESCE(h.現金, 0) + COALESCE(h.支票金額, 0), h.收款未銷, "
                                      "(SELECT COALESCE(SUM(p.本次沖帳), 0) FROM 付款銷帳明細 p WHERE p.付款單號 = h.付款單號) FROM 付款銷帳資料 h")))
        if (!pt::near(r.number(1), r.number(2)) || !pt::near(r.number(3), r.number(1) - r.number(4)))
            out << S("payment %1: header totals off").arg(r.text(0));
    return out.join(S("; "));
}

// Every voucher balances and belongs to a document that still exists.
inline QString vouchersBalance(db::Connection& c)
{
    QStringList out;
    for (const db::Row& r : c.query(S("SELECT v.ID, v.單號, COALESCE(SUM(d.借方金額), 0), COALESCE(SUM(d.貸方金額), 0), COUNT(d.NO) "
                                      "FROM 轉帳傳票作業 v LEFT JOIN 轉帳傳票作業明細 d ON d.ID = v.ID GROUP BY v.ID, v.單號"))) {
        if (!pt::near(r.number(2), r.number(3)) || r.number(4) == 0) out << S("voucher %1 (%2) does not balance").arg(r.text(0), r.text(1));
        const QString tag = r.text(1).trimmed();
        if (tag.startsWith(S("付款")) &&
            c.query(S("SELECT 1 FROM 付款銷帳資料 WHERE 付款單號 = ?"), {tag.mid(2)}).empty())
            out << S("voucher %1 without its payment").arg(tag);
    }
    if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 d WHERE NOT EXISTS (SELECT 1 FROM 轉帳傳票作業 v WHERE v.ID = d.ID)"))) != 0)
        out << S("voucher lines without their voucher");
    return out.join(S("; "));
}

// 紙品最近進價 holds each product's newest batch.
inline QString newestBatchesKept(db::Connection& c)
{
    test::InvariantChecks only;
    only.orphanLines = only.vouchers = only.cashTotals = only.uniqueNumbers = only.invoiceNumbers = false;
    only.newestBatches = true;
    return test::CheckInvariants(c, only).join(S("; "));
}

inline std::vector<std::function<QString(db::Connection&)>> invariants()
{
    return {pt::intakeMatchesLines, paidMatchesPayments, vouchersBalance, newestBatchesKept};
}

// What each vendor is owed and has been paid, and the voucher accounts.
inline test::Balances balances(db::Connection& c)
{
    test::Balances out = pt::balances(c);
    for (const db::Row& r : c.query(S("SELECT h.廠商代號, SUM(d.已付金額) FROM 進料入庫明細 d JOIN 進料入庫資料 h ON h.入庫單號 = d.入庫單號 "
                                      "GROUP BY h.廠商代號")))
        out[S("付 %1").arg(r.text(0))] += r.number(1);
    return out;
}

inline QStringList broken(db::Connection& c)
{
    QStringList out;
    for (const auto& check : invariants())
        if (const QString b = check(c); !b.isEmpty()) out << b;
    return out;
}

} // namespace it
