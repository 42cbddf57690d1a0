/*
 * Builds unsaved billing documents from short line descriptions and checks the stored result once
 * billings and receipts have been saved. Each description becomes a set of column values, gathered
 * under a fixed header that the tests may alter before saving. The combined check adds the receipt
 * comparison to the general sales checks and returns an empty list when all of them hold. The
 * login switches are shared state, so the fixtures set them before their first save.
 */
#pragma once
// Billing documents for the tests of billing and receipts, and what must hold: every priced line's
// 已收金額 equals the receipt lines written off against it.
#include "SalesTestSupport.h"
#include "sales/BillingDocument.h"
#include "support/EditLogin.h"

namespace bt {

inline const QString kBillDate = QStringLiteral("1131231");

// Tests fill this by position, so the order of the fields matters: kind, product, reams, price,
// tax rate, pricing unit, sale, sales line.
struct Priced {
    const char* kind = "銷貨";
    const char* product = "P01";
    double reams = 1, unitPrice = 100, taxRate = 5;
    const char* pricingUnit = "令";
    QString sale = {};
    int saleLine = 0;
};

inline DocumentValues pricedLine(const Priced& p)
{
    // Tax is taken from the rounded subtotal, and halves go away from zero: 3 x 190 = 570, tax
    // 28.5 becomes 29, total 599. Amounts stay positive for a return too; its kind alone marks it
    // as one.
    const double subtotal = std::round(p.reams * p.unitPrice), tax = std::round(subtotal * p.taxRate / 100);
    return {{S("銷貨單號"), p.sale}, {S("銷貨序"), p.saleLine}, {S("單別"), S(p.kind)}, {S("紙品代號"), S(p.product)},
            {S("紙品名稱"), S("紙")}, {S("令"), p.reams}, {S("張"), 0.0}, {S("令數"), p.reams}, {S("令重"), 20.0},
            {S("折扣前單價"), p.unitPrice}, {S("折扣"), 100.0}, {S("單價"), p.unitPrice}, {S("單位"), S("令")},
            {S("計價單位"), S(p.pricingUnit)}, {S("小計"), subtotal}, {S("稅額"), tax}, {S("合計"), subtotal + tax}};
}

inline DocumentModel billing(const char* customer, const std::vector<Priced>& lines)
{
    DocumentModel d;
    d.header[S("出庫日期")] = kBillDate;
    d.header[S("請款年月")] = st::kMonth;
    d.header[S("客戶代號")] = S(customer);
    d.header[S("借方會計科目")] = S("1201");
    d.header[S("借方科目名稱")] = S("應收帳款");
    d.header[S("貸方會計科目")] = S("4101");
    d.header[S("貸方科目名稱")] = S("銷貨收入");
    d.header[S("審核")] = 0;
    for (const Priced& p : lines) d.addLine(pricedLine(p));
    return d;
}

// Every priced line's 已收金額 is what the receipt lines against it add up to.
inline QString receivedMatchesReceipts(db::Connection& c)
{
    QStringList out;
    // A line without receipts compares with 0. The three amounts are added within each row, so a
    // null in one of them would drop that whole row from the sum.
    for (const db::Row& r : c.query(S("SELECT d.出庫單號, d.序, COALESCE(d.已收金額, 0), (SELECT COALESCE(SUM(r.原本次沖帳 + r.原折讓金額 + "
                                      "r.原折讓稅額), 0) FROM 收款銷帳明細 r WHERE r.單號 = d.銷貨單號 AND r.出庫單號 = d.出庫單號 "
                                      "AND r.銷貨序 = d.銷貨序) FROM 銷貨出庫明細 d")))
        if (!st::near(r.number(2), r.number(3)))
            out << S("%1/%2: 已收金額 %3, receipts %4").arg(r.text(0)).arg(r.number(1)).arg(r.number(2)).arg(r.number(3));
    // The query above starts from the priced lines and cannot see a receipt line that matches
    // none, so those are counted separately.
    if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM 收款銷帳明細 r WHERE NOT EXISTS (SELECT 1 FROM 銷貨出庫明細 d "
                              "WHERE d.銷貨單號 = r.單號 AND d.出庫單號 = r.出庫單號 AND d.銷貨序 = r.銷貨序)"))) != 0)
        out << S("receipt lines without their priced line");
    return out.join(S("; "));
}

// The switches of the billing tests: no automatic pricing or stock refusal, vouchers on.
inline void billingSwitches(bool priceWriteBack)
{
    EditLogin([&](LoginSettings& s) {
        s.switches.autoPricing = S("");
        s.switches.autoPricingAccumulate = S("");
        s.switches.noShipWithoutStock = S("");
        s.switches.noAutoVoucher = S("");
        s.switches.custPriceWriteBack = priceWriteBack ? S("1") : S("");
        s.user.name = S("王小明");
    });
}

inline QStringList broken(db::Connection& c)
{
    QStringList out = st::broken(c);
    if (const QString b = receivedMatchesReceipts(c); !b.isEmpty()) out << b;
    return out;
}

} // namespace bt
