// Random sequences of the documents that move money: sales and returns priced automatically into
// billing documents, billing documents edited (a line removed, a price changed), deleted and priced
// anew; receipts writing billed items off in part or whole, with allowances, a cash discount and
// cheques, edited and deleted; cheques put on collection slips and cashed; purchases priced into
// intake documents, intake documents edited and deleted; payments likewise; sales and purchase
// allowances. After each step the kept figures equal a recount done here from the documents: each
// priced line's received or paid amount against the write-off lines, each document's totals
// against its lines, the open-item views and the monthly views against the documents, each
// automatic voucher against its document (and gone with it). Fixed seeds: a failure names its seed
// and step, and the steps up to it replay alike.
#include "FormTest.h"
#include "purchasing/PurchaseTestSupport.h"
#include "sales/SalesTestSupport.h"
#include "support/EditLogin.h"
#include "common/core/RuleViolation.h"
#include "finance/ChequeCashing.h"
#include "finance/ChequeCollection.h"
#include "finance/Forms.h"
#include "finance/PaymentForm.h"
#include "finance/frm票據代收作業.h"
#include "accounting/Forms.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "finance/PaymentDocument.h"
#include "invoicing/Allowances.h"
#include "pricing/BulkAdjust.h"
#include "purchasing/IntakeBilling.h"
#include "sales/BackfillDocument.h"
#include "sales/SalesBilling.h"
#include "sales/Forms.h"
#include "sales/frm收款銷帳作業.h"
#include <QPushButton>
#include <QTest>
#include "purchasing/IntakeDocument.h"
#include "sales/BillingDocument.h"
#include "sales/BillingLines.h"
#include "sales/ReceiptDocument.h"
#include "purchasing/IntakeForm.h"
#include "sales/frm銷貨出庫作業.h"
#include "master/Forms.h"
#include "pricing/Forms.h"
#include "purchasing/Forms.h"
#include "common/FormRegistry.h"
#include "invoicing/InvoiceLog.h"
#include "LookupAnswer.h"
#include <cmath>
#include <random>

namespace {
namespace moneyseq {

// Two figures count as equal when they lie less than half a cent apart, so 100.004 matches 100 and
// 100.006 does not. The sums here are built from doubles, and an exact comparison would report
// binary rounding as drift.
bool near(double a, double b) { return std::fabs(a - b) < 0.005; }
// Rounds to whole dollars with halves going away from zero: 2.5 gives 3 and -2.5 gives -3. Every
// amount worked out in this file goes through it, so a different rounding here would shift the tax
// of the documents it builds.
double whole(double v) { return std::round(v); }

// ---- the recount, from the documents ----------------------------------------------------------------

// Each priced line's received (paid) amount against the write-off lines naming it, and each
// write-off line's kept amounts against its own.
QString writeOffsAgainstLines(db::Connection& c)
{
    // Findings are gathered rather than stopped at the first one, so a failure shows the whole
    // extent of the damage. An empty result means agreement, which drift relies on.
    QStringList out;
    // Table and column names cannot be bound as query parameters, so they are spliced into the
    // statements from these fields and the same checks run for both sides.
    struct Side {
        const char* lines;
        const char* number;
        const char* line;
        const char* kept;
        const char* writeOffs;
        const char* writeOffNumber;
        const char* writeOffLine;
    };
    // The fields are filled by position, so a new field must be added at the same place in both
    // rows. number and writeOffNumber hold the same name within a row; the orphan count below
    // relies on that, as it compares the column under one name on both tables.
    for (const Side& s : {Side{"銷貨出庫明細", "出庫單號", "銷貨序", "已收金額", "收款銷帳明細", "出庫單號", "銷貨序"},
                          Side{"進料入庫明細", "入庫單號", "進貨序", "已付金額", "付款銷帳明細", "入庫單號", "進貨序"}}) {
        const QString other = QString::fromUtf8(s.lines) == S("銷貨出庫明細") ? S("銷貨單號") : S("進貨單號");
        // The kept amount must equal write-offs plus allowances plus allowance tax: 900 written
        // off with 100 allowance and 5 tax settles 1005. COALESCE makes a line without write-offs
        // count as 0, so a kept amount left behind after a receipt was deleted is reported.
        for (const db::Row& r : c.query(S("SELECT d.%2, d.%3, COALESCE(d.%4, 0), (SELECT COALESCE(SUM(COALESCE(w.本次沖帳, 0) + COALESCE(w.折讓金額, 0) "
                                          "+ COALESCE(w.折讓稅額, 0)), 0) FROM %5 w WHERE COALESCE(w.單號, '') = COALESCE(d.%8, '') AND w.%6 = d.%2 "
                                          "AND w.%7 = d.%3) FROM %1 d")
                                            .arg(S(s.lines), S(s.number), S(s.line), S(s.kept), S(s.writeOffs), S(s.writeOffNumber),
                                                 S(s.writeOffLine), other)))
            if (!near(r.number(2), r.number(3)))
                out << S("%1 %2/%3: %4 %5, written off %6").arg(S(s.lines), r.text(0)).arg(r.number(1)).arg(S(s.kept)).arg(r.number(2)).arg(r.number(3));
        // The query above starts from the priced lines and so cannot see a write-off whose priced
        // line has gone. This counts those from the other end; a billing edit or delete that
        // leaves such a line behind shows up here.
        if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM %1 w WHERE NOT EXISTS (SELECT 1 FROM %2 d WHERE COALESCE(w.單號, '') = COALESCE(d.%5, '') "
                                  "AND w.%3 = d.%3 AND w.%4 = d.%4)")
                                    .arg(S(s.writeOffs), S(s.lines), S(s.writeOffNumber), S(s.writeOffLine), other))) != 0)
            out << S("%1 lines without their priced line").arg(S(s.writeOffs));
        // Each write-off line holds its three amounts twice, the second time in the 原 columns.
        // After a save the two sets must agree, whichever of the amounts the edit changed.
        if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM %1 w WHERE ABS(COALESCE(w.原本次沖帳, 0) - COALESCE(w.本次沖帳, 0)) > 0.005 "
                                  "OR ABS(COALESCE(w.原折讓金額, 0) - COALESCE(w.折讓金額, 0)) > 0.005 "
                                  "OR ABS(COALESCE(w.原折讓稅額, 0) - COALESCE(w.折讓稅額, 0)) > 0.005").arg(S(s.writeOffs)))) != 0)
            out << S("%1 lines whose kept amounts differ from their own").arg(S(s.writeOffs));
    }
    // A receipt writes off its own customer's billing, a payment its own vendor's intake.
    for (const char* sql : {"SELECT w.銷帳單號, w.出庫單號 FROM 收款銷帳明細 w JOIN 收款銷帳資料 r ON r.銷帳單號 = w.銷帳單號 JOIN 銷貨出庫資料 h "
                            "ON h.出庫單號 = w.出庫單號 WHERE h.客戶代號 <> r.客戶代號",
                            "SELECT w.付款單號, w.入庫單號 FROM 付款銷帳明細 w JOIN 付款銷帳資料 p ON p.付款單號 = w.付款單號 JOIN 進料入庫資料 h "
                            "ON h.入庫單號 = w.入庫單號 WHERE h.廠商代號 <> p.廠商代號"})
        for (const db::Row& r : c.query(S(sql))) out << S("%1 writes off %2 of another party").arg(r.text(0), r.text(1));
    // What receipts write off on a priced line stays between 0 and what it bills (negative for a return).
    for (const db::Row& r : c.query(S("SELECT 出庫單號, 序, 單別, COALESCE(合計, 0), COALESCE(已收金額, 0) FROM 銷貨出庫明細"))) {
        // A return bills a negative amount. A 銷退 line of 500 is due -500 and may have received
        // from -500 to 0, while a sale line of 500 may have received from 0 to 500.
        const double due = (r.text(2).trimmed() == S("銷退") ? -1 : 1) * r.number(3), got = r.number(4);
        // The min and max with 0 give one range test for both signs, widened by the half cent used
        // by near.
        if (got < std::min(0.0, due) - 0.005 || got > std::max(0.0, due) + 0.005)
            out << S("銷貨出庫明細 %1/%2 (%3): bills %4, received %5").arg(r.text(0)).arg(r.number(1)).arg(r.text(2)).arg(due).arg(got);
    }
    // Receipts and payments use the same names for these header columns, so one query serves both;
    // just the tables and the number column differ.
    for (const auto& [header, number] : {std::pair{"收款銷帳資料", "銷帳單號"}, std::pair{"付款銷帳資料", "付款單號"}}) {
        const QString lines = S(header) == S("收款銷帳資料") ? S("收款銷帳明細") : S("付款銷帳明細");
        // Two rules are read from one row: 合計 is cash plus cheque, and 收款未銷 is what of it has not
        // been written off. Cash 600 and a cheque of 400 make 1000; with 900 written off, 100
        // stays in 收款未銷. Allowances are left out of the sum because no money came in for them.
        for (const db::Row& r : c.query(S("SELECT h.%2, COALESCE(h.現金, 0) + COALESCE(h.支票金額, 0), COALESCE(h.合計, 0), COALESCE(h.收款未銷, 0), "
                                          "(SELECT COALESCE(SUM(COALESCE(w.本次沖帳, 0)), 0) FROM %3 w WHERE w.%2 = h.%2) FROM %1 h")
                                            .arg(S(header), S(number), lines)))
            if (!near(r.number(1), r.number(2)) || !near(r.number(3), r.number(2) - r.number(4)))
                out << S("%1 %2: 合計 %3 (cash and cheque %4), 收款未銷 %5, written off %6")
                           .arg(S(header), r.text(0)).arg(r.number(2)).arg(r.number(1)).arg(r.number(3)).arg(r.number(4));
    }
    return out.join(S("\n"));
}

// Each billing or intake document's 總計, 稅額, 稅後金額 against its lines (returns subtract), each
// line's 合計 against its 小計 and 稅額; each allowance's sums against its lines.
QString totalsAgainstLines(db::Connection& c)
{
    // The header names do not match the line names one to one: a header's 總計 is the sum of its
    // lines' 小計, and its 稅後金額 the sum of their 合計.
    QStringList out;
    for (const auto& [header, lines, number, returns] :
         {std::tuple{"銷貨出庫資料", "銷貨出庫明細", "出庫單號", "銷退"}, std::tuple{"進料入庫資料", "進料入庫明細", "入庫單號", "退貨"}}) {
        // Per document the sums of 小計, 稅額 and 合計, in that order. A new entry starts at three
        // zeros, since the map value-initialises it.
        std::map<QString, std::array<double, 3>> sums;
        // The order of the selected columns matters: columns 2 to 4 are summed by index in the
        // loop below, and column 5 is there just to name the line in a finding.
        for (const db::Row& r : c.query(S("SELECT %1, 單別, COALESCE(小計, 0), COALESCE(稅額, 0), COALESCE(合計, 0), 序 FROM %2").arg(S(number), S(lines)))) {
            // Returns are stored with positive amounts and subtract here. A sale of 1000 and a
            // return of 300 on one document must give a 總計 of 700.
            const int sign = r.text(1).trimmed() == S(returns) ? -1 : 1;
            for (int i = 0; i < 3; ++i) sums[r.text(0)][size_t(i)] += sign * r.number(2 + i);
            if (!near(r.number(4), whole(r.number(2) + r.number(3))))
                out << S("%1 %2/%3: 小計 %4 + 稅額 %5, 合計 %6").arg(S(lines), r.text(0)).arg(r.number(5)).arg(r.number(2)).arg(r.number(3)).arg(r.number(4));
        }
        // Going through the headers, not the sums, also catches a document whose last line was
        // taken away: it has no entry, is reported as being without lines, and its totals are then
        // held against zeros.
        for (const db::Row& r : c.query(S("SELECT %1, COALESCE(總計, 0), COALESCE(稅額, 0), COALESCE(稅後金額, 0) FROM %2").arg(S(number), S(header)))) {
            // find is used because indexing the map would create the missing entry and hide the
            // case of a document without lines.
            const auto it = sums.find(r.text(0));
            const std::array<double, 3> s = it == sums.end() ? std::array<double, 3>{0, 0, 0} : it->second;
            if (it == sums.end()) out << S("%1 %2 without lines").arg(S(header), r.text(0));
            if (!near(r.number(1), s[0]) || !near(r.number(2), s[1]) || !near(r.number(3), s[2]))
                out << S("%1 %2: totals %3/%4/%5, its lines %6/%7/%8").arg(S(header), r.text(0)).arg(r.number(1)).arg(r.number(2)).arg(r.number(3))
                           .arg(s[0]).arg(s[1]).arg(s[2]);
        }
    }
    // The allowances of both sides share one layout and differ in their tables and number column,
    // which AllowanceType supplies.
    for (const PartySide* side : {&kCustomerSide, &kVendorSide}) {
        const DocumentType& t = AllowanceType(*side);
        // Here the header's 合計 sums 折讓金額, 稅額 sums 營業稅額 and 總計 sums 營業金額, so 總計 does not mean what
        // it means on a billing header. No sign is applied, and an allowance without lines sums to
        // 0.
        for (const db::Row& r : c.query(S("SELECT h.%1, COALESCE(h.合計, 0), COALESCE(h.稅額, 0), COALESCE(h.總計, 0), "
                                          "(SELECT COALESCE(SUM(d.折讓金額), 0) FROM %3 d WHERE d.%1 = h.%1), "
                                          "(SELECT COALESCE(SUM(d.營業稅額), 0) FROM %3 d WHERE d.%1 = h.%1), "
                                          "(SELECT COALESCE(SUM(d.營業金額), 0) FROM %3 d WHERE d.%1 = h.%1) FROM %2 h")
                                            .arg(t.numberColumn, t.headerTable.qname(), t.lineTable.qname())))
            if (!near(r.number(1), r.number(4)) || !near(r.number(2), r.number(5)) || !near(r.number(3), r.number(6)))
                out << S("%1 %2: sums %3/%4/%5, its lines %6/%7/%8").arg(t.headerTable.qname(), r.text(0)).arg(r.number(1)).arg(r.number(2))
                           .arg(r.number(3)).arg(r.number(4)).arg(r.number(5)).arg(r.number(6));
    }
    return out.join(S("\n"));
}

// The open-item views (銷貨未銷明細, 進貨未銷明細) and the monthly views (每月請款, 每月付款) against
// the documents.
QString viewsAgainstDocuments(db::Connection& c)
{
    // Each comparison runs in both directions: what the documents have open must be in the view,
    // and what the view shows must come from a document.
    QStringList out;
    // One row of names per side, filled by position as in writeOffsAgainstLines. open and
    // monthlyOpen name the amount columns of two different views, though their values are the same
    // within each row.
    struct Side {
        const char* view;
        const char* header;
        const char* lines;
        const char* number;
        const char* line;
        const char* kept;
        const char* returns;
        const char* open;
        const char* party;
        const char* month;
        const char* writeOffs;
        const char* monthly;
        const char* monthlyOpen;
    };
    for (const Side& s : {Side{"銷貨未銷明細", "銷貨出庫資料", "銷貨出庫明細", "出庫單號", "銷貨序", "已收金額", "銷退", "未收金額", "客戶代號", "請款年月",
                               "收款銷帳明細", "每月請款", "未收金額"},
                          Side{"進貨未銷明細", "進料入庫資料", "進料入庫明細", "入庫單號", "進貨序", "已付金額", "退貨", "未付金額", "廠商代號", "付款年月",
                               "付款銷帳明細", "每月付款", "未付金額"}}) {
        // Both maps are keyed by billing number, sale number and line number joined with slashes,
        // the same three-part identity the write-offs use.
        std::map<QString, double> counted, viewed;
        const QString other = S(s.view) == S("銷貨未銷明細") ? S("銷貨單號") : S("進貨單號");
        for (const db::Row& r : c.query(S("SELECT d.%1, d.%2, d.單別, COALESCE(d.合計, 0), COALESCE(d.%3, 0), COALESCE(d.%5, '') FROM %4 d")
                                            .arg(S(s.number), S(s.line), S(s.kept), S(s.lines), other))) {
            // The open amount is the signed total less what was received. A return of 500 with
            // -200 received leaves -300 open, not -700, because the kept amount already carries
            // the sign.
            const double open = (r.text(2).trimmed() == S(s.returns) ? -1 : 1) * r.number(3) - r.number(4);
            // Settled lines are left out of the count, so the view has to leave them out as well:
            // a line it still lists at 0 is reported as having nothing open.
            if (!near(open, 0)) counted[r.text(0) + S("/") + r.text(5) + S("/") + QString::number(r.number(1))] += open;
        }
        // Amounts are added up, not assigned. A view that joins wrongly and lists a line twice
        // then shows double its open amount and is caught.
        for (const db::Row& r : c.query(S("SELECT %1, %2, %3, COALESCE(%5, '') FROM %4").arg(S(s.number), S(s.line), S(s.open), S(s.view), other)))
            viewed[r.text(0) + S("/") + r.text(3) + S("/") + QString::number(r.number(1))] += r.number(2);
        for (const auto& [k, v] : counted)
            if (!viewed.count(k) || !near(viewed.at(k), v)) out << S("%1 %2: counted open %3, viewed %4").arg(S(s.view), k).arg(v).arg(viewed.count(k) ? viewed.at(k) : 0);
        for (const auto& [k, v] : viewed)
            if (!counted.count(k)) out << S("%1 %2: viewed open %3, nothing open").arg(S(s.view), k).arg(v);
        // Per party and month: what the documents bill less what is written off on them.
        std::map<QString, double> monthlyCounted, monthlyViewed;
        // The billed part per party and month. The header's 稅後金額 can be used because
        // totalsAgainstLines holds it against the lines after the same step.
        for (const db::Row& r : c.query(S("SELECT %1, %2, COALESCE(稅後金額, 0) FROM %3").arg(S(s.party), S(s.month), S(s.header))))
            monthlyCounted[r.text(0) + S("/") + r.text(1)] += r.number(2);
        // A write-off counts in the month and for the party of the billing document it settles,
        // not those of the receipt. A billing of 1050 for C01 in 11312 with 500 written off leaves
        // 550 under C01/11312, whatever month the receipt carries.
        for (const db::Row& r : c.query(S("SELECT h.%1, h.%2, COALESCE(w.本次沖帳, 0) + COALESCE(w.折讓金額, 0) + COALESCE(w.折讓稅額, 0) FROM %3 w "
                                          "JOIN %4 h ON h.%5 = w.%5").arg(S(s.party), S(s.month), S(s.writeOffs), S(s.header), S(s.number))))
            monthlyCounted[r.text(0) + S("/") + r.text(1)] -= r.number(2);
        for (const db::Row& r : c.query(S("SELECT %1, %2, %3 FROM %4").arg(S(s.party), S(s.month), S(s.monthlyOpen), S(s.monthly))))
            monthlyViewed[r.text(0) + S("/") + r.text(1)] += r.number(2);
        // A month the view does not list is taken as 0, so a fully settled month may either be
        // missing from the view or stand in it with nothing open. Any other difference is
        // reported.
        for (const auto& [k, v] : monthlyCounted)
            if (!near(monthlyViewed.count(k) ? monthlyViewed.at(k) : 0, v))
                out << S("%1 %2: counted open %3, viewed %4").arg(S(s.monthly), k).arg(v).arg(monthlyViewed.count(k) ? monthlyViewed.at(k) : 0);
        // The other direction: a party and month in the view needs a document of that party and
        // month, even when the amount shown is 0. This catches a month left behind after a
        // document was moved to another month or deleted.
        for (const auto& [k, v] : monthlyViewed)
            if (!monthlyCounted.count(k)) out << S("%1 %2: viewed %3 without documents").arg(S(s.monthly), k).arg(v);
    }
    return out.join(S("\n"));
}

// Per automatic voucher (by its 單號): account -> debits less credits.
using Postings = std::map<QString, std::map<QString, double>>;

// Reads the stored vouchers into one net amount per account, so that neither the order of voucher
// lines nor the way they are split matters. Vouchers that are doubled or do not balance go to
// unbalanced, because the netted map can no longer show either.
Postings keptVouchers(db::Connection& c, QStringList& unbalanced)
{
    Postings out;
    std::map<QString, int> headers;
    // The LEFT JOIN keeps a voucher that has no lines. It gets an entry without accounts, which
    // vouchersAgainstDocuments then reports instead of overlooking it.
    for (const db::Row& r : c.query(S("SELECT v.單號, d.借方代號, COALESCE(d.借方金額, 0), d.貸方代號, COALESCE(d.貸方金額, 0), v.ID "
                                      "FROM 轉帳傳票作業 v LEFT JOIN 轉帳傳票作業明細 d ON d.ID = v.ID"))) {
        // Taking the reference creates the entry before the accounts are looked at, so an empty
        // voucher is still present in the result.
        auto& p = out[r.text(0).trimmed()];
        // One voucher line can carry a debit, a credit or both. Debits add and credits subtract,
        // so an account's figure is positive when it was debited on balance.
        if (!r.isNull(1) && !r.text(1).trimmed().isEmpty()) p[r.text(1).trimmed()] += r.number(2);
        if (!r.isNull(3) && !r.text(3).trimmed().isEmpty()) p[r.text(3).trimmed()] -= r.number(4);
    }
    // Two vouchers under one number would merge into one entry above and could look like a single
    // wrong one, or cancel out. They are therefore counted on the headers.
    for (const db::Row& r : c.query(S("SELECT v.單號, COUNT(*) FROM 轉帳傳票作業 v GROUP BY v.單號 HAVING COUNT(*) > 1")))
        unbalanced << S("voucher %1 stored %2 times").arg(r.text(0)).arg(r.number(1));
    // Debits must equal credits on each voucher, judged on the raw lines. This holds even in the
    // runs where the amounts are not compared with the documents.
    for (const db::Row& r : c.query(S("SELECT v.單號, SUM(COALESCE(d.借方金額, 0)), SUM(COALESCE(d.貸方金額, 0)) FROM 轉帳傳票作業 v "
                                      "LEFT JOIN 轉帳傳票作業明細 d ON d.ID = v.ID GROUP BY v.單號")))
        if (!near(r.number(1), r.number(2))) unbalanced << S("voucher %1: debits %2, credits %3").arg(r.text(0)).arg(r.number(1)).arg(r.number(2));
    // Accounts that net to zero are dropped, since the counted side does not post them either.
    // erase returns the next position, which keeps the iteration valid. The voucher's own entry
    // stays even when it has become empty.
    for (auto& [n, p] : out)
        for (auto it = p.begin(); it != p.end();) it = near(it->second, 0) ? p.erase(it) : std::next(it);
    return out;
}

// What each document's voucher must post, from the document.
Postings countedVouchers(db::Connection& c)
{
    // Built from the document headers and the write-off lines alone, without reading the voucher
    // tables, so that the two results are independent. Debits are positive and credits negative,
    // as in keptVouchers.
    Postings out;
    // A zero amount is passed over before the map is touched, so a document with nothing to post
    // does not appear as a voucher that ought to exist. Amounts on the same account add up.
    const auto post = [&](const QString& voucher, const QString& account, double amount) {
        if (!near(amount, 0)) out[voucher][account.trimmed()] += amount;
    };
    // A billing debits the customer's account with the taxed total and credits revenue and output
    // tax. With 1000 and 50 tax that is 1201 +1050, 4101 -1000 and 2301 -50. A document on which
    // returns prevail has negative totals and reverses all three by itself.
    for (const db::Row& r : c.query(S("SELECT 出庫單號, 借方會計科目, 貸方會計科目, COALESCE(總計, 0), COALESCE(稅額, 0), COALESCE(稅後金額, 0) FROM 銷貨出庫資料"))) {
        // A document whose taxed total is 0, such as a sale and an equal return billed together,
        // is expected to have no voucher at all. A stored one is then reported as being without
        // amounts.
        if (near(r.number(5), 0)) continue;
        const QString v = S("銷貨") + r.text(0);
        post(v, r.text(1), r.number(5));
        post(v, r.text(2), -r.number(3));
        post(v, S("2301"), -r.number(4));
    }
    // The mirror of the billing: the debit account takes the untaxed total, 1301 the input tax,
    // and the credit account the taxed total.
    for (const db::Row& r : c.query(S("SELECT 入庫單號, 借方會計科目, 貸方會計科目, COALESCE(總計, 0), COALESCE(稅額, 0), COALESCE(稅後金額, 0) FROM 進料入庫資料"))) {
        if (near(r.number(5), 0)) continue;
        const QString v = S("進料") + r.text(0);
        post(v, r.text(1), r.number(3));
        post(v, S("1301"), r.number(4));
        post(v, r.text(2), -r.number(5));
    }
    // The allowance and its tax are not read from the header but summed from the write-off lines,
    // so a voucher that was not rewritten after an allowance changed is found.
    for (const db::Row& r : c.query(S("SELECT h.銷帳單號, h.現金會計科目, h.支票會計科目, h.折讓會計科目, h.貸方會計科目, COALESCE(h.現金, 0), COALESCE(h.支票金額, 0), "
                                      "(SELECT COALESCE(SUM(COALESCE(折讓金額, 0)), 0) FROM 收款銷帳明細 w WHERE w.銷帳單號 = h.銷帳單號), "
                                      "(SELECT COALESCE(SUM(COALESCE(折讓稅額, 0)), 0) FROM 收款銷帳明細 w WHERE w.銷帳單號 = h.銷帳單號), "
                                      "COALESCE(h.已兌現, ''), h.支票會計科目 FROM 收款銷帳資料 h"))) {
        const QString v = S("收款") + r.text(0);
        post(v, r.text(1), r.number(5));
        post(v, r.text(2), r.number(6));
        post(v, r.text(3), r.number(7));
        post(v, S("2301"), r.number(8));
        // The credit is the sum of the four debits: cash 600, a cheque of 400, allowance 20 and
        // tax 1 credit 1021. Money received but not yet written off is part of it, since the cash
        // and cheque amounts go in whole.
        post(v, r.text(4), -(r.number(5) + r.number(6) + r.number(7) + r.number(8)));
        // A cashed cheque has a second voucher of its own, which moves the amount from notes
        // receivable 1202 to the bank 1102. The receipt's own voucher stays as it was.
        if (r.text(9).trimmed() == S("Y")) {
            post(S("收兌") + r.text(0), S("1102"), r.number(6));
            post(S("收兌") + r.text(0), S("1202"), -r.number(6));
        }
    }
    // Payments post the other way round: the payable is debited with cash, cheque, allowance and
    // its tax, and those four are credited. Cash 500, a cheque of 500, allowance 20 and tax 1
    // debit the payable with 1021.
    for (const db::Row& r : c.query(S("SELECT h.付款單號, h.借方會計科目, h.現金會計科目, h.支票會計科目, h.折讓會計科目, COALESCE(h.現金, 0), COALESCE(h.支票金額, 0), "
                                      "(SELECT COALESCE(SUM(COALESCE(折讓金額, 0)), 0) FROM 付款銷帳明細 w WHERE w.付款單號 = h.付款單號), "
                                      "(SELECT COALESCE(SUM(COALESCE(折讓稅額, 0)), 0) FROM 付款銷帳明細 w WHERE w.付款單號 = h.付款單號), "
                                      "COALESCE(h.已兌現, '') FROM 付款銷帳資料 h"))) {
        const QString v = S("付款") + r.text(0);
        // Allowance tax counts just where there is an allowance in sum. Tax is dropped from the
        // debit and from 1301 together, so the counted voucher balances either way.
        const double allowance = r.number(7), tax = near(allowance, 0) ? 0 : r.number(8);
        post(v, r.text(1), r.number(5) + r.number(6) + allowance + tax);
        post(v, r.text(2), -r.number(5));
        post(v, r.text(3), -r.number(6));
        post(v, r.text(4), -allowance);
        post(v, S("1301"), -tax);
        // Cashing a payment's cheque debits notes payable 2203 and credits the bank 1102, under a
        // voucher number with its own prefix.
        if (r.text(9).trimmed() == S("Y")) {
            post(S("付兌") + r.text(0), S("2203"), r.number(6));
            post(S("付兌") + r.text(0), S("1102"), -r.number(6));
        }
    }
    // The same clearing of zero accounts as in keptVouchers. It matters where two postings hit one
    // account and cancel, for both sides must then lack that account.
    for (auto& [n, p] : out)
        for (auto it = p.begin(); it != p.end();) it = near(it->second, 0) ? p.erase(it) : std::next(it);
    return out;
}

// `amounts` false (some saves ran with 不要自動產生會計傳票 on, leaving the vouchers as they were):
// every voucher still balances and has its document, whatever it posts.
QString vouchersAgainstDocuments(db::Connection& c, bool amounts = true)
{
    QStringList out;
    // The stored vouchers are read first, and reading them already writes the doubled and
    // unbalanced ones into out. Those findings are thus reported with or without the comparison of
    // amounts.
    const Postings kept = keptVouchers(c, out), counted = countedVouchers(c);
    if (!amounts) {
        // The voucher numbers the documents allow: a prefix for the kind and the document's
        // number. The two cashing prefixes count just for documents marked as cashed, so a cashing
        // voucher that outlived its mark is reported.
        std::set<QString> sources;
        for (const char* sql : {"SELECT '銷貨' || 出庫單號 FROM 銷貨出庫資料", "SELECT '進料' || 入庫單號 FROM 進料入庫資料", "SELECT '收款' || 銷帳單號 FROM 收款銷帳資料",
                                "SELECT '付款' || 付款單號 FROM 付款銷帳資料", "SELECT '收兌' || 銷帳單號 FROM 收款銷帳資料 WHERE 已兌現 = 'Y'",
                                "SELECT '付兌' || 付款單號 FROM 付款銷帳資料 WHERE 已兌現 = 'Y'"})
            for (const db::Row& r : c.query(S(sql))) sources.insert(r.text(0).trimmed());
        // A missing voucher is not reported in this mode, because a document saved with the switch
        // on may rightly have none. A voucher whose document was deleted or renumbered must still
        // be gone.
        for (const auto& [n, p] : kept)
            if (!sources.count(n)) out << S("voucher %1 without its document").arg(n);
        return out.join(S("\n"));
    }
    // Writes one voucher as account and net amount pairs, so that a finding can show both sides
    // beside each other.
    const auto show = [](const std::map<QString, double>& p) {
        QStringList s;
        for (const auto& [a, v] : p) s << S("%1 %2").arg(a).arg(v);
        return s.join(S(", "));
    };
    // From the documents to the vouchers: one that is missing or posts something else is reported
    // with what it should hold.
    for (const auto& [n, p] : counted) {
        const auto it = kept.find(n);
        if (it == kept.end()) out << S("voucher %1 missing (should post %2)").arg(n, show(p));
        else if (it->second != p) {
            // The maps differ exactly, which can be a matter of the last binary digits. They are
            // compared again with the half-cent tolerance: the same number of accounts, each
            // present on both sides and near in amount.
            bool same = it->second.size() == p.size();
            for (const auto& [a, v] : p) same = same && it->second.count(a) && near(it->second.at(a), v);
            if (!same) out << S("voucher %1 posts %2, its document %3").arg(n, show(it->second), show(p));
        }
    }
    // From the vouchers to the documents: this catches a voucher left after its document was
    // deleted, renumbered or brought down to zero.
    for (const auto& [n, p] : kept)
        if (!counted.count(n)) out << S("voucher %1 (%2) without its document or amounts").arg(n, show(p));
    return out.join(S("\n"));
}

// A receipt on a collection slip names it back, and the slip holds it.
QString slipsAgainstReceipts(db::Connection& c)
{
    QStringList out;
    // Three numbers must agree: whether the receipt names a slip (0 or 1), how many slip lines
    // name the receipt, and how many of those are on the slip it names. 0/0/0 and 1/1/1 pass. A
    // receipt naming one slip while lying on another gives 1/1/0.
    for (const db::Row& r : c.query(S("SELECT h.銷帳單號, COALESCE(h.代收單號, ''), (SELECT COUNT(*) FROM 票據代收明細 d WHERE d.銷帳單號 = h.銷帳單號), "
                                      "(SELECT COUNT(*) FROM 票據代收明細 d WHERE d.銷帳單號 = h.銷帳單號 AND d.代收單號 = TRIM(h.代收單號)) FROM 收款銷帳資料 h")))
        if ((r.text(1).trimmed().isEmpty() ? 0 : 1) != r.number(2) || r.number(2) != r.number(3))
            out << S("receipt %1 names slip '%2', on %3 slips").arg(r.text(0), r.text(1)).arg(r.number(2));
    // The query above starts from the receipts, so slip lines whose receipt was deleted or
    // renumbered have to be counted separately.
    if (db::jetVal(c.scalar(S("SELECT COUNT(*) FROM 票據代收明細 d WHERE NOT EXISTS (SELECT 1 FROM 收款銷帳資料 h WHERE h.銷帳單號 = d.銷帳單號)"))) != 0)
        out << S("slip lines of a receipt no longer there");
    return out.join(S("\n"));
}

// Each invoice backfilled onto billed items: the item carries its number. (Its amounts may move on
// afterwards: a billing edit or a sale's quantity reprices an invoiced item that nothing was
// received on.)
QString backfillsAgainstLines(db::Connection& c)
{
    QStringList out;
    // The joins are inner ones, so a backfill line whose billing line no longer exists is passed
    // over here. What is compared is the invoice number of the backfill's header with the one on
    // the billing line.
    for (const db::Row& r : c.query(S("SELECT b.單號, b.序, h.發票號碼, COALESCE(d.發票號碼, '') FROM 補填發票明細 b JOIN 補填發票資料 h ON h.單號 = b.單號 "
                                      "JOIN 銷貨出庫明細 d ON d.出庫單號 = b.出庫單號 AND d.銷貨單號 = b.銷貨單號 AND d.銷貨序 = b.銷貨序")))
        if (r.text(2).trimmed() != r.text(3).trimmed())
            out << S("backfill %1/%2 of invoice %3: its item carries '%4'").arg(r.text(0)).arg(r.number(1)).arg(r.text(2), r.text(3));
    return out.join(S("\n"));
}

// The whole recount in one call, run after each step. Empty means that all six checks agree;
// otherwise the result holds their findings, one to a line. voucherAmounts false loosens the
// voucher check alone.
QString drift(db::Connection& c, bool voucherAmounts = true)
{
    QStringList out;
    // All six checks run before any result is looked at, so one faulty step can show its effect on
    // the write-offs, totals, views and vouchers at once.
    for (const QString& s : {writeOffsAgainstLines(c), totalsAgainstLines(c), viewsAgainstDocuments(c), vouchersAgainstDocuments(c, voucherAmounts), slipsAgainstReceipts(c),
                             backfillsAgainstLines(c)})
        if (!s.isEmpty()) out << s;
    return out.join(S("\n"));
}

// Every row of the money tables, to see that a refused step changed none.
QString keptFigures(db::Connection& c)
{
    // A table that a step can write to but that is missing here would let a refused save leave
    // traces unnoticed. Anything new that these documents store belongs in this list.
    static const char* const tables[] = {"銷貨資料", "銷貨明細", "銷貨出庫資料", "銷貨出庫明細", "收款銷帳資料", "收款銷帳明細", "進貨資料", "進貨明細",
                                         "進料入庫資料", "進料入庫明細", "付款銷帳資料", "付款銷帳明細", "轉帳傳票作業", "轉帳傳票作業明細", "票據代收資料",
                                         "票據代收明細", "銷項折讓資料", "銷項折讓明細", "進項折讓資料", "進項折讓明細",
                                         "補填發票資料", "補填發票明細"};
    std::vector<db::Command> reads;
    for (const char* table : tables) reads.push_back({S("SELECT * FROM %1").arg(S(table)), {}});
    // The results come back in the order of the reads, which the loop below uses to pair each one
    // with its table name.
    const std::vector<db::Rows> got = c.queryAll(reads);
    QStringList out;
    for (size_t t = 0; t < got.size(); ++t) {
        const char* table = tables[t];
        QStringList rows;
        for (const db::Row& r : got[t]) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) cells << r.text(i);
            rows << cells.join(S("|"));
        }
        // A SELECT without ORDER BY promises no row order, and two reads of unchanged tables could
        // differ. Sorting the rows as text makes the comparison depend on their content alone.
        rows.sort();
        out << S(table) + S(": ") + rows.join(S("\n"));
    }
    return out.join(S("\n"));
}

// ---- the sequence ---------------------------------------------------------------------------------

const char* const kProducts[] = {"P01", "P02", "P03"};
// The first customer is taxed at 5 %, the second at 0. Steps that move a document to the other
// customer switch between these two codes by name, so a third code here would need those places
// changed too.
const char* const kCustomers[] = {"C01", "C02"};
// As with the customers, the first vendor carries 5 % tax and the second none, and the intake and
// payment steps switch between exactly these two.
const char* const kVendors[] = {"V01", "V02"};

// Carries out one random step at a time and remembers the numbers of the documents it stored, so
// that later steps can edit or delete them. All choices come from one generator in order of the
// calls: adding, removing or reordering a draw changes every later step of every seed, and with it
// what the seeds cover.
class Sequence {
public:
    Sequence(db::Connection& c, unsigned seed) : c(c), rng(seed) {}

    // Now and then a step with 不要自動產生會計傳票 on; from then on the vouchers are held only to
    // balance and to go with their documents.
    void toggleVouchers() { toggling = true; }
    // Stays false once a single step ran with the switch on, since that step may have left a
    // voucher behind its document for as long as the document is not saved again.
    bool vouchersAsDocuments() const { return !vouchersOff; }

    // Draws a kind of step, runs it and returns its description for the trace. A refusal by a
    // business rule is an accepted outcome as long as nothing was changed; other exceptions pass
    // through and fail the test.
    QString step()
    {
        bool off = false;
        // The draw is made just in a toggling run, so the other seeds do not spend a number on it.
        // One step in five then saves without vouchers, and the switch is written anew each time
        // so that it does not stay on for the next step.
        if (toggling) {
            off = pick(5) == 0;
            vouchersOff = vouchersOff || off;
            EditLogin([&](LoginSettings& s) { s.switches.noAutoVoucher = off ? S("1") : S(""); });
        }
        // The limits below are running percentages: 0 to 9 is a new sale (10 %), 10 to 17 an
        // edited one (8 %), and so on to the last two for allowances. Widening one range narrows
        // its neighbour.
        const int roll = pick(100);
        // Emptied first, so that a step refused before it described itself does not carry the text
        // of the step before.
        what.clear();
        // Read before each step, because it is not known beforehand which one will be refused.
        const QString before = keptFigures(c);
        QString done;
        try {
            if (roll < 10) done = newSale();
            else if (roll < 18) done = editSale();
            else if (roll < 21) done = removeStored(sales, SalesDocument(), S("sale"));
            else if (roll < 25) done = priceOpenLines();
            else if (roll < 33) done = editBilling();
            else if (roll < 43) done = newReceipt();
            else if (roll < 48) done = editReceipt();
            else if (roll < 51) done = removeStored(receipts, ReceiptDocument(), S("receipt"));
            else if (roll < 54) done = newSlip();
            else if (roll < 56) done = removeStored(slips, CollectionSlip(), S("slip"));
            else if (roll < 58) done = cash();
            else if (roll < 66) done = newPurchase();
            else if (roll < 72) done = editPurchase();
            else if (roll < 74) done = removeStored(purchases, PurchaseDocument(), S("purchase"));
            else if (roll < 78) done = editIntake();
            else if (roll < 80) done = intakeOpenLines();
            else if (roll < 88) done = newPayment();
            else if (roll < 92) done = editPayment();
            else if (roll < 95) done = removeStored(payments, PaymentDocument(), S("payment"));
            else if (roll < 97) done = backfill();
            else if (roll < 98) done = bulkAdjust();
            else done = allowance();
        } catch (const RuleViolation& e) {
            // The steps fill what before they save, so the trace can say what was attempted. The
            // message is cut to 60 characters to keep a trace line short.
            done = what + S(" refused: ") + e.text().left(60);
            EXPECT_EQ(keptFigures(c), before) << done.toStdString();
        }
        return off ? S("(no vouchers) ") + done : done;
    }

    // A payment saved elsewhere (by the window), edited and deleted by later steps.
    void adoptPayment(const QString& number) { payments << number; }
    // Has to follow a delete made by a window. A later step would otherwise pick the number and
    // dereference a document that can no longer be loaded. A number not in the list is simply
    // ignored.
    void forgetPayment(const QString& number) { payments.removeAll(number); }
    void adoptSlip(const QString& number) { slips << number; }
    void forgetSlip(const QString& number) { slips.removeAll(number); }
    void adoptReceipt(const QString& number) { receipts << number; }
    void forgetReceipt(const QString& number) { receipts.removeAll(number); }
    // There is no matching adopt: backfills saved by the window are not handed to the sequence. A
    // window may however delete one that the sequence stored, and that number must leave the list.
    void forgetBackfill(const QString& number) { backfills.removeAll(number); }

private:
    // Gives 0 to n - 1, and n must be above 0. The plain modulo is taken because the numbers of
    // mt19937 are fixed by the standard while the standard distributions are not, so a seed gives
    // the same steps with any library.
    int pick(int n) { return int(rng() % unsigned(n)); }
    // The array is taken by reference so that its length N comes from the type; a pointer would
    // lose it.
    template <class T, size_t N> QString any(T (&a)[N]) { return S(a[pick(int(N))]); }
    // A day from 1131201 to 1131220 in the ROC calendar, that is 1 to 20 December 2024. The day is
    // padded to two digits, since the dates are compared and cut as text of fixed length.
    QString day() { return S("11312%1").arg(1 + pick(20), 2, 10, QLatin1Char('0')); }
    // An empty list gives an empty string and spends no draw. The callers take that as nothing
    // stored yet and create a document instead, or report that there is nothing to delete.
    QString anyOf(const QStringList& l) { return l.isEmpty() ? QString() : l[pick(int(l.size()))]; }
    QStringList numbers(const QString& sql)
    {
        QStringList out;
        for (const db::Row& r : c.query(sql)) out << r.text(0);
        return out;
    }
    // The switches of automatic pricing: now into a new document, now into the party's newest.
    // Now and then none: the lines wait for the billing or intake window.
    void pricingSwitches()
    {
        // Out of six, 0 leaves both switches off, 1 sets accumulating and 2 to 5 set pricing into
        // a new document. Both are written on each call, so a setting does not linger from an
        // earlier step.
        const int roll = pick(6);
        EditLogin([&](LoginSettings& s) {
            s.switches.autoPricing = roll >= 2 ? S("1") : S("");
            s.switches.autoPricingAccumulate = roll == 1 ? S("1") : S("");
        });
    }
    // Must agree with the tax rates the master data is prepared with. Amounts computed here at
    // another rate would be stored on lines as if a window had computed them.
    double rate(const QString& party) { return party == S("C01") || party == S("V01") ? 5 : 0; }
    // A priced line's amounts for its quantity and unit price, as the windows compute them.
    void reprice(DocumentLine& l, double unitPrice, double taxRate)
    {
        // The pricing unit decides what the unit price is multiplied by: sheets, reams, or weight.
        const QString unit = l.text(S("計價單位"));
        // Priced by the sheet, reams count 500 sheets each: 2 reams and 250 sheets are 1250
        // sheets. For other units the quantity is 令數.
        const double quantity = unit == S("張") ? l.amount(S("張")) + 500 * l.amount(S("令")) : l.amount(S("令數"));
        // Priced by the pound, the quantity is multiplied by the weight of a ream. The subtotal is
        // rounded first and the tax is taken from the rounded figure: 1250 sheets at 2 give 2500
        // and at 5 % a tax of 125. Both being whole, 合計 is their exact sum, as totalsAgainstLines
        // demands.
        const double subtotal = whole((unit == S("磅") ? l.amount(S("令重")) : 1) * quantity * unitPrice), tax = whole(subtotal * taxRate / 100);
        l.values[S("單價")] = unitPrice;
        // The price before discount is set to the same figure with a discount of 100, so the three
        // fields describe one price. An older discount left on the line would contradict the new
        // price.
        l.values[S("折扣前單價")] = unitPrice;
        l.values[S("折扣")] = 100.0;
        l.values[S("小計")] = subtotal;
        l.values[S("稅額")] = tax;
        l.values[S("合計")] = subtotal + tax;
    }

    // A header change: the date, the month, or a number typed anew (a free one of the same day).
    void otherHeader(DocumentModel& d, const QString& dateColumn, const QString& monthColumn, const QString& numberColumn, QString& what)
    {
        // Receipts and payments pass no month column. For them the second choice falls through to
        // the last, so two header changes in three are a new number.
        const int roll = pick(3);
        if (roll == 0) {
            d.header[dateColumn] = day();
            what += S(" dated ") + d.text(dateColumn);
        } else if (roll == 1 && !monthColumn.isEmpty()) {
            // Switches between December 113 and January 114, so that a document can cross into the
            // other month's figures and come back with a later edit.
            d.header[monthColumn] = d.text(monthColumn) == S("11312") ? S("11401") : S("11312");
            what += S(" month ") + d.text(monthColumn);
        } else {
            // The first seven characters, the date, stay, and a serial from 500 to 899 follows:
            // 1131205003 becomes 1131205637 when 137 is drawn. The save then has to carry lines,
            // write-offs and vouchers over to the new number.
            d.header[numberColumn] = d.text(numberColumn).left(7) + S("%1").arg(500 + pick(400), 3, 10, QLatin1Char('0'));
            what += S(" renumbered ") + d.text(numberColumn);
        }
    }

    // -- sales, billing --
    QString newSale()
    {
        // The switches are set before the save because the save itself does the automatic pricing.
        pricingSwitches();
        // The kind is drawn evenly from five entries, so listing 銷貨 three times makes three sales
        // in five ordinary ones.
        static const char* const kinds[] = {"銷貨", "銷貨", "銷貨", "銷退", "寄入"};
        const QString kind = any(kinds), customer = any(kCustomers);
        std::vector<st::Line> lines;
        // The count is drawn once, when the loop starts, which gives one to three lines.
        for (int n = 1 + pick(3); n > 0; --n) {
            const QString p = any(kProducts);
            // P03 is sold by the sheet, 250 to 1000 at a time. The others go by the ream, 1 to 6,
            // and one time in three with 250 loose sheets on top, which tests quantities of part
            // reams. The extra draw is made just for those products.
            const double reams = p == S("P03") ? 0 : 1 + pick(6), sheets = p == S("P03") ? 250.0 * (1 + pick(4)) : pick(3) == 0 ? 250 : 0;
            // The line takes the literal from the product array, as p is a QString. Prices run
            // from 50 to 240 in tens.
            lines.push_back({kProducts[p == S("P01") ? 0 : p == S("P02") ? 1 : 2], reams, sheets, double(50 + 10 * pick(20))});
        }
        DocumentModel d = st::sale(kind == S("銷貨") ? "銷貨" : kind == S("銷退") ? "銷退" : "寄入", lines, customer == S("C01") ? "C01" : "C02");
        d.header[S("銷貨日期")] = day();
        // Set before the save so that a refused sale is still described in the trace.
        what = S("new sale %1 %2 of %3 lines").arg(kind, customer).arg(lines.size());
        const QString number = SaveDocument(c, SalesDocument(), d);
        // Reached just when the save did not throw, so the list holds numbers of stored documents.
        sales << number;
        return what + S(" -> ") + number;
    }
    QString editSale()
    {
        const QString number = anyOf(sales);
        // With nothing to edit yet the step creates a sale, so early steps still do something.
        if (number.isEmpty()) return newSale();
        pricingSwitches();
        what = S("edit sale %1").arg(number);
        // The result is dereferenced unchecked. That holds because a number leaves the list when
        // its document is deleted and is replaced when the document is renumbered.
        DocumentModel d = *LoadDocument(c, SalesDocument(), number);
        // A position is drawn, and the line is then fetched by its own number, which can differ
        // from the position once lines have been removed. The reference allows its values to be
        // changed in place.
        DocumentLine& l = *d.line(d.lines()[size_t(pick(int(d.lines().size())))].number);
        if (pick(4) == 0 && d.lines().size() > 1) {
            d.removeLine(l.number);
            what += S(" line removed");
        } else if (pick(4) == 0) {
            d.addLine(st::lineValues({"P01", double(1 + pick(4)), 0, 80}));
            what += S(" line added");
        } else if (pick(4) == 0) {
            otherHeader(d, S("銷貨日期"), S("請款年月"), S("銷貨單號"), what);
        } else {
            // The product decides the unit, as in newSale, so that an edit does not turn a sheet
            // product into reams.
            const bool bySheet = l.text(S("紙品代號")) == S("P03");
            const double reams = bySheet ? 0 : 1 + pick(6), sheets = bySheet ? 250.0 * (1 + pick(4)) : 0;
            l.values[S("令")] = reams;
            l.values[S("張")] = sheets;
            // 令數 on a sale is in reams to three decimals: 750 sheets give 1.5. It has to be set
            // with the quantity, because prices by the ream or by weight are multiplied by it.
            l.values[S("令數")] = std::round((reams + sheets / 500.0) * 1000) / 1000;
            what += S(" line %1 quantity %2/%3").arg(l.number).arg(reams).arg(sheets);
        }
        const QString saved = SaveDocument(c, SalesDocument(), d);
        // The save returns the number the document now has, which differs after a renumbering.
        // With the old number left in the list a later step would look for a document that does
        // not exist.
        sales.replace(sales.indexOf(number), saved);
        return what;
    }
    QString priceOpenLines()
    {
        const QString customer = any(kCustomers);
        // Lines come to wait here when both pricing switches were off at the sale, or when the
        // billing document that held them was edited or deleted.
        const std::vector<db::Row> open = UnpricedSalesLines(c, customer, QString(), QString(), {});
        if (open.empty()) return S("price %1: nothing open").arg(customer);
        // The header is filled by hand with the fields the save and the voucher need. The two
        // account codes decide where countedVouchers expects the debit and the revenue.
        DocumentModel d;
        d.header[S("出庫日期")] = day();
        d.header[S("請款年月")] = st::kMonth;
        d.header[S("客戶代號")] = customer;
        d.header[S("借方會計科目")] = S("1201");
        d.header[S("借方科目名稱")] = S("應收帳款");
        d.header[S("貸方會計科目")] = S("4101");
        d.header[S("貸方科目名稱")] = S("銷貨收入");
        d.header[S("審核")] = 0;
        int n = 0;
        for (const db::Row& r : open)
            if (pick(3) != 0 || n == 0) {
                // Two open lines in three are taken, and the first in any case, so the document is
                // not saved empty while some lines stay open for later steps.
                d.addLine(PriceUnpricedLine(c, pricing::PricingPath::BulkAddSale, customer, rate(customer), r).values);
                ++n;
            }
        const QString number = SaveDocument(c, BillingDocument(), d);
        return S("price %1 open lines of %2 -> %3").arg(n).arg(customer, number);
    }
    QString editBilling()
    {
        // Billing documents also come into being through automatic pricing, so they are read from
        // the table and not remembered in a list. The ORDER BY is needed for replay: a draw picks
        // by position, and without a fixed order the same seed could meet another document.
        const QString number = anyOf(numbers(S("SELECT 出庫單號 FROM 銷貨出庫資料 ORDER BY 出庫單號")));
        if (number.isEmpty()) return newSale();
        what = S("billing %1").arg(number);
        DocumentModel d = *LoadDocument(c, BillingDocument(), number);
        // One in five deletes, one removes a line, one changes the header or the customer, and two
        // change a price. A document of one line goes on to the price change instead of being
        // emptied.
        const int roll = pick(5);
        if (roll == 0) {
            what += S(" deleted");
            RemoveDocument(c, BillingDocument(), number);
            return what;
        }
        DocumentLine& l = *d.line(d.lines()[size_t(pick(int(d.lines().size())))].number);
        if (roll == 1 && d.lines().size() > 1) {
            // Noted before the removal, since l refers to the line that is about to go.
            what += S(" line %1 removed").arg(l.number);
            d.removeLine(l.number);
        } else if (roll == 2 && pick(2) == 0) {
            otherHeader(d, S("出庫日期"), S("請款年月"), S("出庫單號"), what);
        } else if (roll == 2) {
            // The lines stay as they are, so the save meets items priced for one customer under
            // the other. When receipts have written some of them off, storing it would show as a
            // write-off on another party's billing.
            d.header[S("客戶代號")] = d.text(S("客戶代號")) == S("C01") ? S("C02") : S("C01");
            what += S(" customer ") + d.text(S("客戶代號"));
        } else {
            const double price = double(40 + 10 * pick(20));
            // The tax follows the customer now on the header, which an earlier step may have
            // changed.
            reprice(l, price, rate(d.text(S("客戶代號"))));
            what += S(" line %1 priced %2").arg(l.number).arg(price);
        }
        SaveDocument(c, BillingDocument(), d);
        return what;
    }

    // -- receipts, cheques --
    QString newReceipt()
    {
        const QString customer = any(kCustomers);
        // The columns of an open item are read by position below: 7 is what it bills, 8 what was
        // received, 9 what is still open.
        const db::Rows open = OpenItems(c, customer, QString(), QString());
        if (open.empty()) return S("receipt of %1: nothing open").arg(customer);
        // The pointers refer to rows inside open, which stays unchanged to the end of the method.
        std::vector<const db::Row*> chosen;
        for (const db::Row& r : open)
            if (pick(2) == 0 || chosen.empty()) chosen.push_back(&r);
        // Runs parallel to chosen: entry i belongs to item i. The spreading works on these amounts
        // alone, and the lines are put together from both lists afterwards.
        std::vector<WriteOffAmounts> amounts;
        double due = 0;
        for (const db::Row* r : chosen) {
            WriteOffAmounts a;
            a.open = r->number(9);
            // Allowances are given just on items with a positive open amount; the open amount of a
            // return is negative.
            if (pick(4) == 0 && a.open > 0) {
                // From 1 up to a tenth of the open amount, at most 50. With 320 open it is 1 to
                // 32; with 5 open the inner max keeps the range at 1, for pick must not be called
                // with 0.
                a.allowance = double(1 + pick(int(std::max(1.0, std::min(a.open / 10, 50.0)))));
                a.tax = AllowanceTax(a.allowance, rate(customer));
            }
            amounts.push_back(a);
            // What is left to pay once allowance and tax are taken off, so that paying due settles
            // the chosen items whole.
            due += a.open - a.allowance - a.tax;
        }
        // Whole, or in part.
        const int how = pick(3);
        // Either exactly what is due, or 10 to 90 % of it, or 100 more than due. The last should
        // leave a remainder in 收款未銷, which the recount checks against the header. The total can be
        // negative when returns outweigh sales.
        const double total = how == 0 ? due : how == 1 ? whole(due * (1 + pick(9)) / 10) : due + 100;
        // The write-offs are filled in by this call; the cash discount that follows now and then
        // then works on amounts that are already spread.
        SpreadReceiptTotal(amounts, total);
        if (pick(5) == 0) SpreadCashDiscount(amounts, double(1 + pick(30)));
        double written = 0;
        for (const WriteOffAmounts& a : amounts) written += a.writeOff;
        DocumentModel d;
        d.header[S("日期")] = day();
        d.header[S("客戶代號")] = customer;
        d.header[S("請款年月")] = st::kMonth;
        const bool cheque = pick(2) == 0 && total > 0;
        // Half goes on the cheque, rounded, and the rest is cash: 1001 becomes a cheque of 501 and
        // 500 in cash. Taking the cash as the remainder keeps the two adding up to the total.
        const double chequeAmount = cheque ? whole(total / 2) : 0;
        d.header[S("現金")] = total - chequeAmount;
        d.header[S("支票金額")] = chequeAmount;
        d.header[S("支票號碼")] = cheque ? S("CK%1").arg(pick(1000)) : QString();
        // Due from 1 to 28 January 114, the same span from which cash draws its cut-off, so that
        // some cheques are due by then and others are left.
        d.header[S("到期日")] = cheque ? S("11401%1").arg(1 + pick(28), 2, 10, QLatin1Char('0')) : QString();
        d.header[S("票據銀行")] = cheque ? S("台灣銀行") : QString();
        // Each row gives a column prefix, an account code and its name. countedVouchers reads the
        // codes back from the stored header, so they decide on which accounts the receipt is
        // expected to post.
        const char* accounts[][3] = {{"現金", "1101", "現金"}, {"支票", "1202", "應收票據"}, {"折讓", "4102", "銷貨退回折讓"}, {"貸方", "1201", "應收帳款"}};
        for (const auto& a : accounts) {
            d.header[S(a[0]) + S("會計科目")] = S(a[1]);
            d.header[S(a[0]) + S("科目名稱")] = S(a[2]);
        }
        for (size_t i = 0; i < chosen.size(); ++i) {
            const db::Row& r = *chosen[i];
            const WriteOffAmounts& a = amounts[i];
            // An item that got neither money nor an allowance is left out, as a part payment may
            // not reach the later ones.
            if (near(a.writeOff, 0) && near(a.allowance, 0) && near(a.tax, 0)) continue;
            d.addLine({{S("請款年月"), r.text(0)}, {S("單號"), r.text(1)}, {S("出庫單號"), r.text(2)}, {S("銷貨序"), r.number(3)},
                       {S("紙品代號"), r.text(4)}, {S("紙品名稱"), r.text(5)}, {S("應收金額"), r.number(7)}, {S("已收金額"), r.number(8)},
                       {S("未收金額"), r.number(9)}, {S("本次沖帳"), a.writeOff}, {S("折讓金額"), a.allowance}, {S("折讓稅額"), a.tax}});
        }
        what = S("receipt of %1: %2 lines, total %3 (cheque %4), written off %5").arg(customer).arg(d.lines().size()).arg(total).arg(chequeAmount).arg(written);
        const QString number = SaveDocument(c, ReceiptDocument(), d);
        receipts << number;
        return what + S(" -> ") + number;
    }
    QString editReceipt()
    {
        const QString number = anyOf(receipts);
        if (number.isEmpty()) return newReceipt();
        what = S("edit receipt %1").arg(number);
        DocumentModel d = *LoadDocument(c, ReceiptDocument(), number);
        // Nothing can be drawn from an empty document: pick would be called with 0.
        if (d.lines().empty()) return what + S(": no lines");
        DocumentLine& l = *d.line(d.lines()[size_t(pick(int(d.lines().size())))].number);
        // The four kinds of change are removing a line, an allowance put on or taken off, a header
        // or customer change, and halving a write-off. A receipt of one line goes to the halving
        // instead of losing its line.
        const int roll = pick(4);
        if (roll == 0 && d.lines().size() > 1) {
            // The cash goes down by the line's write-off, so the receipt's total falls along with
            // what it settles and 收款未銷 stays the same. It is read before the line is removed.
            d.header[S("現金")] = d.amount(S("現金")) - l.amount(S("本次沖帳"));
            d.removeLine(l.number);
            what += S(" line removed");
        } else if (roll == 3 && pick(4) == 0) {
            // The written-off items remain those of the first customer. Stored like this, the
            // receipt would be reported by writeOffsAgainstLines as writing off another party's
            // billing.
            d.header[S("客戶代號")] = d.text(S("客戶代號")) == S("C01") ? S("C02") : S("C01");
            what += S(" customer ") + d.text(S("客戶代號"));
        } else if (roll == 3) {
            otherHeader(d, S("日期"), QString(), S("銷帳單號"), what);
        } else if (roll == 1) {
            // Works as a toggle: a line that has an allowance loses it, another gets 1 to 20. Cash
            // and write-off stay, so the line's received amount moves by the allowance and its tax
            // alone.
            const double allowance = l.amount(S("折讓金額")) > 0 ? 0 : 1 + pick(20);
            l.values[S("折讓金額")] = allowance;
            // The tax is computed again with the allowance, so that removing the allowance removes
            // the tax too.
            l.values[S("折讓稅額")] = AllowanceTax(allowance, rate(d.text(S("客戶代號"))));
            what += S(" line %1 allowance %2").arg(l.number).arg(allowance);
        } else {
            // A write-off of 301 is cut by 151, leaving 150, and the cash falls by the same 151 so
            // that the receipt still balances.
            const double cut = whole(l.amount(S("本次沖帳")) / 2);
            l.values[S("本次沖帳")] = l.amount(S("本次沖帳")) - cut;
            d.header[S("現金")] = d.amount(S("現金")) - cut;
            what += S(" line %1 written off %2 less").arg(l.number).arg(cut);
        }
        const QString saved = SaveDocument(c, ReceiptDocument(), d);
        // The edit may have renumbered the receipt, so the list takes the number the save
        // returned.
        receipts.replace(receipts.indexOf(number), saved);
        return what;
    }
    QString newSlip()
    {
        const db::Rows cheques = ReadCandidateCheques(c);
        if (cheques.empty()) return S("slip: no cheques");
        DocumentModel d;
        d.header[S("代收日期")] = day();
        d.header[S("銀行名稱")] = S("台灣銀行");
        // Each cheque goes on the slip with even odds, and the first in any case, so the slip has
        // at least one line.
        for (const db::Row& r : cheques)
            if (pick(2) == 0 || d.lines().empty())
                d.addLine({{S("銷帳單號"), r.text(0)}, {S("客戶代號"), r.text(1)}, {S("客戶簡稱"), r.text(2)}, {S("票據銀行"), r.text(3)},
                           {S("支票金額"), r.number(4)}, {S("支票號碼"), r.text(5)}, {S("到期日"), r.text(6)}});
        const QString number = SaveDocument(c, CollectionSlip(), d);
        slips << number;
        return S("slip of %1 cheques -> %2").arg(d.lines().size()).arg(number);
    }
    QString cash()
    {
        // The cut-off lies in the span of the cheques' due dates. Cheques of both receipts and
        // payments can be due, and each cashing is expected to give a voucher of its own in
        // countedVouchers.
        const QString cutOff = S("11401%1").arg(1 + pick(28), 2, 10, QLatin1Char('0'));
        const ChequeCashingResult r = CashDueCheques(c, cutOff);
        return S("cheques cashed to %1: %2, %3 left").arg(cutOff).arg(r.cashed).arg(r.remaining);
    }

    // -- purchases, intake, payments --
    QString newPurchase()
    {
        pricingSwitches();
        static const char* const kinds[] = {"進貨", "進貨", "進貨", "退貨", "寄存"};
        const QString kind = any(kinds), vendor = any(kVendors);
        std::vector<pt::Line> lines;
        for (int n = 1 + pick(3); n > 0; --n) {
            const int p = pick(3);
            // Index 2 is P03, the product counted in sheets. The other two are bought in whole
            // reams here, without loose sheets.
            const double reams = p == 2 ? 0 : 1 + pick(6), sheets = p == 2 ? 250.0 * (1 + pick(4)) : 0;
            lines.push_back({kProducts[p], reams, sheets, double(40 + 10 * pick(20))});
        }
        DocumentModel d = pt::purchase(kind == S("進貨") ? "進貨" : kind == S("退貨") ? "退貨" : "寄存", lines, vendor == S("V01") ? "V01" : "V02");
        d.header[S("進貨日期")] = day();
        what = S("new purchase %1 %2 of %3 lines").arg(kind, vendor).arg(lines.size());
        const QString number = SaveDocument(c, PurchaseDocument(), d);
        purchases << number;
        return what + S(" -> ") + number;
    }
    QString editPurchase()
    {
        const QString number = anyOf(purchases);
        if (number.isEmpty()) return newPurchase();
        pricingSwitches();
        what = S("edit purchase %1").arg(number);
        DocumentModel d = *LoadDocument(c, PurchaseDocument(), number);
        DocumentLine& l = *d.line(d.lines()[size_t(pick(int(d.lines().size())))].number);
        // The same chain of fresh draws as in editSale, but without a branch that adds a line: 1/4
        // remove one, 3/16 change the header, the rest change a quantity.
        if (pick(4) == 0 && d.lines().size() > 1) {
            d.removeLine(l.number);
            what += S(" line removed");
        } else if (pick(4) == 0) {
            otherHeader(d, S("進貨日期"), S("付款年月"), S("進貨單號"), what);
        } else {
            const bool bySheet = l.text(S("紙品代號")) == S("P03");
            const double reams = bySheet ? 0 : 1 + pick(6), sheets = bySheet ? 250.0 * (1 + pick(4)) : 0;
            l.values[S("令")] = reams;
            l.values[S("張")] = sheets;
            // On a purchase 令數 holds the sheets for a sheet product and the reams for the others:
            // 500 sheets are 500 here, where editSale would put 1. reprice multiplies by this
            // figure for units other than 張.
            l.values[S("令數")] = bySheet ? sheets : reams;
            what += S(" line %1 quantity %2/%3").arg(l.number).arg(reams).arg(sheets);
        }
        const QString saved = SaveDocument(c, PurchaseDocument(), d);
        // Takes over the number the save returned, as the header change may have given the
        // purchase a new one.
        purchases.replace(purchases.indexOf(number), saved);
        return what;
    }
    QString editIntake()
    {
        // Intake documents are created by automatic pricing as well, so they are read from the
        // table, in a fixed order for the sake of replay.
        const QString number = anyOf(numbers(S("SELECT 入庫單號 FROM 進料入庫資料 ORDER BY 入庫單號")));
        if (number.isEmpty()) return newPurchase();
        what = S("intake %1").arg(number);
        DocumentModel d = *LoadDocument(c, IntakeDocument(), number);
        // The odds are those of editBilling: one in five deletes, one removes a line, one changes
        // the header or vendor, two change a price. A single line is repriced rather than removed.
        const int roll = pick(5);
        if (roll == 0) {
            what += S(" deleted");
            RemoveDocument(c, IntakeDocument(), number);
            return what;
        }
        DocumentLine& l = *d.line(d.lines()[size_t(pick(int(d.lines().size())))].number);
        if (roll == 1 && d.lines().size() > 1) {
            // The text is made first, as the line that l refers to is gone after the next
            // statement.
            what += S(" line %1 removed").arg(l.number);
            d.removeLine(l.number);
        } else if (roll == 2 && pick(2) == 0) {
            otherHeader(d, S("入庫日期"), S("付款年月"), S("入庫單號"), what);
        } else if (roll == 2) {
            // Changes the party while the lines keep their purchases. Payments already written off
            // on them belong to the first vendor, which the recount would report if the document
            // were stored so.
            d.header[S("廠商代號")] = d.text(S("廠商代號")) == S("V01") ? S("V02") : S("V01");
            what += S(" vendor ") + d.text(S("廠商代號"));
        } else {
            const double price = double(30 + 10 * pick(20));
            reprice(l, price, rate(d.text(S("廠商代號"))));
            what += S(" line %1 priced %2").arg(l.number).arg(price);
        }
        SaveDocument(c, IntakeDocument(), d);
        return what;
    }
    // The intake window's bulk add: a vendor's open purchase lines priced into a new document.
    QString intakeOpenLines()
    {
        const QString vendor = any(kVendors);
        // The lines come back already priced at the vendor's rate and are added as they are. In
        // priceOpenLines each line is priced one by one.
        const std::vector<DocumentValues> open = OpenPurchaseLinesForIntake(c, vendor, QString(), rate(vendor), {});
        if (open.empty()) return S("intake of %1: nothing open").arg(vendor);
        DocumentModel d;
        d.header[S("入庫日期")] = day();
        d.header[S("付款年月")] = pt::kMonth;
        d.header[S("廠商代號")] = vendor;
        d.header[S("單別")] = QString();
        d.header[S("倉別")] = S("A");
        // The accounts are those of the latest intake document. value gives an empty string when
        // the list is shorter than asked for, where an index would be out of range.
        const QStringList accounts = LastIntakeAccounts(c);
        d.header[S("借方會計科目")] = accounts.value(0);
        d.header[S("借方科目名稱")] = accounts.value(1);
        d.header[S("貸方會計科目")] = accounts.value(2);
        d.header[S("貸方科目名稱")] = accounts.value(3);
        // Two lines in three are taken, and the first in any case; the others stay open for a
        // later step.
        for (const DocumentValues& v : open)
            if (pick(3) != 0 || d.lines().empty()) d.addLine(v);
        what = S("intake of %1 open lines of %2").arg(d.lines().size()).arg(vendor);
        const QString number = SaveDocument(c, IntakeDocument(), d);
        return what + S(" -> ") + number;
    }

    QString newPayment()
    {
        const QString vendor = any(kVendors);
        // As in newReceipt, columns 7, 8 and 9 are the amount billed, the amount settled and the
        // amount open.
        const db::Rows open = OpenPayables(c, vendor, QString());
        if (open.empty()) return S("payment to %1: nothing open").arg(vendor);
        DocumentModel d;
        d.header[S("日期")] = day();
        d.header[S("廠商代號")] = vendor;
        d.header[S("請款年月")] = pt::kMonth;
        const char* accounts[][3] = {{"借方", "2201", "應付帳款"}, {"支票", "2203", "應付票據"}, {"現金", "1101", "現金"}, {"折讓", "5202", "進貨退出折讓"}};
        for (const auto& a : accounts) {
            d.header[S(a[0]) + S("會計科目")] = S(a[1]);
            d.header[S(a[0]) + S("科目名稱")] = S(a[2]);
        }
        double total = 0;
        for (const db::Row& r : open) {
            // Half the lines are skipped once the payment has one; until then each is considered
            // in turn.
            if (pick(2) != 0 && !d.lines().empty()) continue;
            const double unpaid = r.number(9);
            double allowance = 0, tax = 0, paid = unpaid;
            // An allowance is at most 10 and its tax at most 1, so with more than 20 open a
            // positive amount remains to be paid.
            if (pick(4) == 0 && unpaid > 20) {
                allowance = double(1 + pick(10));
                tax = whole(allowance * 0.05);
            }
            // One positive line in three is paid by half. With 1050 open, an allowance of 10 and
            // tax of 1, the remaining 1039 is halved and rounded to 520.
            if (pick(3) == 0 && unpaid > 0) paid = whole((unpaid - allowance - tax) / 2);
            else paid = unpaid - allowance - tax;
            // A line that would carry neither money nor allowance is left out. This may happen to
            // the first line tried, so the check for an empty payment comes after the loop.
            if (near(paid, 0) && near(allowance, 0)) continue;
            d.addLine({{S("請款年月"), r.text(0)}, {S("單號"), r.text(1)}, {S("入庫單號"), r.text(2)}, {S("進貨序"), r.number(3)},
                       {S("紙品代號"), r.text(4)}, {S("紙品名稱"), r.text(5)}, {S("應收金額"), r.number(7)}, {S("已收金額"), r.number(8)},
                       {S("未收金額"), unpaid}, {S("本次沖帳"), paid}, {S("折讓金額"), allowance}, {S("折讓稅額"), tax}});
            // Just the money counts in the total. Allowances settle part of a line without being
            // paid, so cash and cheque must not include them.
            total += paid;
        }
        if (d.lines().empty()) return S("payment to %1: nothing chosen").arg(vendor);
        const bool cheque = pick(2) == 0 && total > 0;
        const double chequeAmount = cheque ? whole(total / 2) : 0;
        // Cash is what the cheque leaves over, so the header's total equals the sum written off
        // and 收款未銷 should be 0.
        d.header[S("現金")] = total - chequeAmount;
        d.header[S("支票金額")] = chequeAmount;
        d.header[S("支票號碼")] = cheque ? S("PK%1").arg(pick(1000)) : QString();
        d.header[S("到期日")] = cheque ? S("11401%1").arg(1 + pick(28), 2, 10, QLatin1Char('0')) : QString();
        what = S("payment to %1: %2 lines, total %3 (cheque %4)").arg(vendor).arg(d.lines().size()).arg(total).arg(chequeAmount);
        const QString number = SaveDocument(c, PaymentDocument(), d);
        payments << number;
        return what + S(" -> ") + number;
    }
    QString editPayment()
    {
        const QString number = anyOf(payments);
        if (number.isEmpty()) return newPayment();
        what = S("edit payment %1").arg(number);
        DocumentModel d = *LoadDocument(c, PaymentDocument(), number);
        if (d.lines().empty()) return what + S(": no lines");
        DocumentLine& l = *d.line(d.lines()[size_t(pick(int(d.lines().size())))].number);
        const int roll = pick(4);
        if (roll == 0 && d.lines().size() > 1) {
            // The line's payment comes off the cash before the line is removed, since it can no
            // longer be read afterwards.
            d.header[S("現金")] = d.amount(S("現金")) - l.amount(S("本次沖帳"));
            d.removeLine(l.number);
            what += S(" line removed");
        } else if (roll == 3 && pick(4) == 0) {
            // The lines still name intake documents of the first vendor, which
            // writeOffsAgainstLines reports if the payment is stored in this state.
            d.header[S("廠商代號")] = d.text(S("廠商代號")) == S("V01") ? S("V02") : S("V01");
            what += S(" vendor ") + d.text(S("廠商代號"));
        } else if (roll == 3) {
            otherHeader(d, S("日期"), QString(), S("付款單號"), what);
        } else if (roll == 1) {
            // A toggle as in editReceipt: an allowance already there is taken away, otherwise 1 to
            // 10 is given, while the paid amount stays.
            const double allowance = l.amount(S("折讓金額")) > 0 ? 0 : 1 + pick(10);
            l.values[S("折讓金額")] = allowance;
            l.values[S("折讓稅額")] = whole(allowance * 0.05);
            what += S(" line %1 allowance %2").arg(l.number).arg(allowance);
        } else {
            // Half of the line's payment is taken back, rounded, and the cash falls by the same
            // amount, so header and line move together.
            const double cut = whole(l.amount(S("本次沖帳")) / 2);
            l.values[S("本次沖帳")] = l.amount(S("本次沖帳")) - cut;
            d.header[S("現金")] = d.amount(S("現金")) - cut;
            what += S(" line %1 paid %2 less").arg(l.number).arg(cut);
        }
        const QString saved = SaveDocument(c, PaymentDocument(), d);
        payments.replace(payments.indexOf(number), saved);
        return what;
    }

    // -- allowances on invoices --
    QString allowance()
    {
        const PartySide& side = pick(2) ? kCustomerSide : kVendorSide;
        // A reference to the list of the chosen side, so that adding and removing below act on the
        // member and not on a copy.
        QStringList& stored = side.customer ? salesAllowances : purchaseAllowances;
        // One time in three a stored allowance is deleted; of the remaining steps half edit one,
        // if there is one, and the others create a new one.
        if (!stored.isEmpty() && pick(3) == 0) {
            const QString number = anyOf(stored);
            DeleteAllowance(c, side, number);
            stored.removeAll(number);
            return S("allowance %1 deleted").arg(number);
        }
        DocumentModel d;
        if (!stored.isEmpty() && pick(2) == 0) {
            const QString number = anyOf(stored);
            d = *LoadDocument(c, AllowanceType(side), number);
            what = S("allowance %1 edited").arg(number);
        } else {
            d.header[S("作業日期")] = day();
            // Allowances are made for the taxed customer and vendor alone.
            d.header[side.codeColumn()] = side.customer ? S("C01") : S("V01");
            d.header[side.nameColumn()] = side.customer ? S("甲紙行") : S("甲紙廠");
            what = S("new allowance");
        }
        // Both ways of entering an allowance are used: quantity times unit price, or an amount
        // typed directly. Either way amount, tax and total come from the same structure and go on
        // the line together.
        const AllowanceAmounts a = pick(2) ? AllowanceFromQuantity(1 + pick(5), 10 + pick(90)) : AllowanceFromAmount(10 + pick(500));
        d.addLine({{S("發票號碼"), S("AB%1").arg(10000000 + pick(100))}, {S("發票年月"), S("11312")}, {S("發票日期"), S("1131201")},
                   {S("產品代號"), S("P01")}, {S("產品名稱"), S("道林紙")}, {S("數量"), 1.0}, {S("單價"), a.amount},
                   {S("折讓金額"), a.amount}, {S("營業稅額"), a.tax}, {S("營業金額"), a.total}});
        // Keeps an allowance at two lines at most. Each edit adds one, so from the second edit on
        // the first line is taken off as well, and the header sums have to follow an added and a
        // removed line in one save.
        if (d.lines().size() > 2) d.removeLine(d.lines().front().number);
        const QString number = SaveAllowance(c, side, d);
        // An edited allowance may come back under the number it had, which must not enter the list
        // twice.
        if (!stored.contains(number)) stored << number;
        return what + S(" -> ") + number;
    }

    // -- invoices backfilled, prices adjusted in bulk --
    QString backfill()
    {
        // A third of these steps delete a backfill, provided there is one.
        if (!backfills.isEmpty() && pick(3) == 0) return removeStored(backfills, BackfillDocument(), S("backfill"));
        const QString customer = any(kCustomers);
        // Just billing lines without an invoice number are offered, so a line is not invoiced
        // twice by the sequence. The order is fixed because the draws below go by position.
        const db::Rows open = c.query(S("SELECT d.出庫單號, d.銷貨單號, d.銷貨序, d.單別, d.紙品代號, COALESCE(d.小計, 0), COALESCE(d.稅額, 0), "
                                        "COALESCE(d.已收金額, 0) FROM 銷貨出庫明細 d JOIN 銷貨出庫資料 h ON h.出庫單號 = d.出庫單號 "
                                        "WHERE h.客戶代號 = ? AND COALESCE(d.發票號碼, '') = '' ORDER BY d.出庫單號, d.序"),
                                      {customer});
        if (open.empty()) return S("backfill of %1: nothing uninvoiced").arg(customer);
        DocumentModel d;
        d.header[S("發票日期")] = S("1131231");
        d.header[S("客戶代號")] = customer;
        // The counter goes up with each attempt, refused ones included, so a number is not used
        // twice within a run. The first is AA10000001.
        d.header[S("發票號碼")] = S("AA%1").arg(10000000 + ++invoices);
        for (const db::Row& r : open) {
            // One line in three is taken, and the first in any case.
            if (pick(3) != 0 && !d.lines().empty()) continue;
            // Now and then the invoice's amounts differ from the priced line's by a unit.
            const double subtotal = r.number(5) + (near(r.number(7), 0) && pick(3) == 0 ? 1 : 0), tax = whole(subtotal * rate(customer) / 100);
            // The tax follows the subtotal used here and not the one stored on the billing line.
            // The one-unit change is made just where nothing was received, and it should then move
            // the billing line, its document's totals and the voucher.
            d.addLine({{S("出庫單號"), r.text(0)}, {S("銷貨單號"), r.text(1)}, {S("銷貨序"), r.number(2)}, {S("單別"), r.text(3)},
                       {S("紙品代號"), r.text(4)}, {S("小計"), subtotal}, {S("稅額"), tax}, {S("合計"), subtotal + tax}});
        }
        what = S("backfill %1 of %2 lines of %3").arg(d.text(S("發票號碼"))).arg(d.lines().size()).arg(customer);
        const QString number = SaveDocument(c, BackfillDocument(), d);
        backfills << number;
        return what + S(" -> ") + number;
    }
    QString bulkAdjust()
    {
        // This flag hides the member list of the same name for the rest of the method.
        const bool sales = pick(2) == 0;
        pricing::PartyAdjustment a;
        a.kind = pricing::BulkKind::Ream;
        a.side = sales ? pricing::Side::Sales : pricing::Side::Purchase;
        // Half the adjustments name no party; the others are limited to the taxed customer or
        // vendor.
        a.party = pick(2) ? QString() : sales ? S("C01") : S("V01");
        // The period starts on the 1st to 10th and ends on the 11th to 20th, so it does not run
        // backwards, and it covers just part of the days on which documents are dated.
        a.dateFrom = S("11312%1").arg(1 + pick(10), 2, 10, QLatin1Char('0'));
        a.dateTo = S("11312%1").arg(11 + pick(10), 2, 10, QLatin1Char('0'));
        a.adjustmentDate = S("1131201");
        // A list price from 800 to 1150 in steps of 50.
        const double list = double(800 + 50 * pick(8));
        what = S("bulk ream price %1 of P01 at %2, %3 to %4").arg(sales ? S("sales") : S("purchase")).arg(list).arg(a.dateFrom, a.dateTo);
        // The product is given its list price, a discount of 90 and the resulting price: 800 leads
        // to 720. Repriced lines change their documents' totals and vouchers, so the two settling
        // functions for billing and intake are handed in.
        const pricing::PartyAdjustResult r =
            pricing::ApplyPartyAdjustment(c, a, {{S("P01"), {list, 90, list * 0.9}}}, S("2024/12/01 10:00:00"), {SettleBillingDocuments, SettleIntakeDocuments});
        return what + S(": %1 lines repriced, %2 documents").arg(r.linesRepriced).arg(r.documents.size());
    }

    QString removeStored(QStringList& stored, const DocumentType& type, const QString& name)
    {
        // Nothing stored gives an empty number, and the step ends without touching the database.
        const QString number = anyOf(stored);
        if (number.isEmpty()) return S("no %1 to delete").arg(name);
        what = S("%1 %2 deleted").arg(name, number);
        RemoveDocument(c, type, number);
        // Comes after the delete on purpose. A refused delete throws, the document still exists,
        // and its number must then stay in the list.
        stored.removeAll(number);
        return what;
    }

    db::Connection& c;
    std::mt19937 rng;
    QString what;   // the step so far, for the trace of a refused one
    // vouchersOff is set by the first step without vouchers and not cleared again; toggling just
    // says that such steps may occur.
    bool toggling = false, vouchersOff = false;
    // Numbers of documents that exist at this moment. Billing and intake documents have no list,
    // as they are looked up in their tables.
    QStringList sales, purchases, receipts, payments, slips, salesAllowances, purchaseAllowances, backfills;
    int invoices = 0;
};

} // namespace moneyseq

using namespace moneyseq;

// Products, warehouses, customers C01 (tax 5 %) and C02, vendors V01 (tax 5 %) and V02, the accounts,
// and the switches: vouchers on, no price write-back, no refusal for want of stock.
void prepareMoney(db::Connection& c)
{
    // The purchase fixtures come first; the sales side, the accounts and the switches are added on
    // top of them.
    pt::prepare(c);
    // The rates 5 and 0 are the ones Sequence::rate returns for these customers. C02 is given no
    // closing day.
    c.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率, 結帳日) VALUES ('C01', '甲紙行', 5, '25'), ('C02', '乙印刷', 0, '')"));
    // A list price for one customer and product: 1000 at a discount of 90 gives 900. Sales without
    // such an entry take another way through the pricing, so both are covered.
    c.exec(S("INSERT INTO 客戶牌價明細_令 (客戶代號, 紙品代號, 日期, 折扣前令價, 折扣, 折扣後令價) VALUES ('C01', 'P01', '1130101', 1000, 90, 900)"));
    // The accounts that the documents of the sequence and the cashing of cheques post to on the
    // sales side, along with those a payment adds. The codes are the ones countedVouchers expects.
    c.exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('1201', '應收帳款'), ('4101', '銷貨收入'), ('2301', '銷項稅額'), "
             "('1101', '現金'), ('1102', '銀行存款'), ('1202', '應收票據'), ('4102', '銷貨退回折讓'), ('2203', '應付票據'), ('5202', '進貨退出折讓')"));
    EditLogin([](LoginSettings& s) {
        s.switches.noShipWithoutStock = S("");
        // The switch is a negative one: emptying it turns automatic vouchers on.
        s.switches.noAutoVoucher = S("");
        s.switches.custPriceWriteBack = S("");
        s.user.name = S("王小明");
    });
}

class MoneySequenceTest : public test::DbTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Comes after the base class has set up, as it writes its rows through c().
        prepareMoney(c());
    }
};

TEST_P(MoneySequenceTest, KeptFiguresEqualTheRecountAfterEveryStep)
{
    // The test parameter is the seed, and it decides the whole run.
    Sequence run(c(), GetParam());
    // The last seed saves now and then without automatic vouchers.
    if (GetParam() == 3) run.toggleVouchers();
    QStringList trace;
    const int steps = 300;
    for (int n = 1; n <= steps; ++n) {
        trace << S("%1: ").arg(n) + run.step();
        // The recount follows each single step, so the step that caused a difference is the last
        // one in the trace.
        const QString found = drift(c(), run.vouchersAsDocuments());
        // The failure shows the last 12 steps. The max keeps the start from going negative while
        // the trace is still shorter.
        ASSERT_TRUE(found.isEmpty()) << "seed " << GetParam() << ", after\n" << trace.mid(std::max(0, int(trace.size()) - 12)).join(S("\n")).toStdString()
                                     << "\n" << found.toStdString();
        // Every 50 steps and after the last one the project's general invariants are checked as
        // well, apart from the one on empty documents, which is switched off.
        if (n % 50 == 0 || n == steps) {
            test::InvariantChecks checks = test::AllInvariants();
            checks.emptyDocuments = false;
            const QStringList broken = test::CheckInvariants(c(), checks);
            ASSERT_TRUE(broken.isEmpty()) << "seed " << GetParam() << " step " << n << ":\n" << broken.join(S("\n")).toStdString();
        }
    }
}

// Seed 3 is the one that toggles the vouchers, by its value in the test above. Dropping it here
// would drop that coverage too.
INSTANTIATE_TEST_SUITE_P(Seeds, MoneySequenceTest, ::testing::Values(1u, 2u, 3u));

// The payment window's own saves amid a sequence: a new payment of a vendor's first open line keyed
// in, and a later change of what it pays, keep the figures equal to the recount as the direct
// saves do; later steps edit and delete it.
class MoneySequenceWindowTest : public test::FormTest<PaymentForm> {
protected:
    void SetUp() override
    {
        test::FormTest<PaymentForm>::SetUp();
        // The date lies in December 113, the month of the documents in the sequence. The windows
        // take today's date for new documents, so the real date would make a run differ from day
        // to day.
        SetTodayFunction([] { return QDate(2024, 12, 20); });
        prepareMoney(c());
        registerFinanceForms();
        // The forms go into a registry shared by the tests of one process, so this set is
        // registered just when it is not there yet.
        if (!hasForm(S("frm會計科目_付款"))) registerAccountingForms();
    }
    void TearDown() override
    {
        // The replaced clock is global. It is given back here so that tests running afterwards do
        // not inherit the fixed date.
        SetTodayFunction({});
        test::FormTest<PaymentForm>::TearDown();
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    void typeInCell(int row, int col, const QString& text)
    {
        // The cell is made active before the grid takes the focus and the text; the Return at the
        // end commits the typed value and settle lets the window finish reacting.
        grid()->setActiveCell(row, col);
        grid()->setFocus();
        ui::type(grid(), text);
        key(Qt::Key_Return);
        ui::settle();
    }
};

TEST_F(MoneySequenceWindowTest, WindowSavesAmidASequenceKeepTheFiguresEqualTheRecount)
{
    Sequence run(c(), 9);
    open();
    rec.answer(msg::Answer::Yes);
    QStringList trace;
    int saved = 0;
    bool pending = false;
    for (int n = 1; n <= 150; ++n) {
        // A window payment falls due every 15 steps and stays due until V01 has something to pay.
        // Without the flag, a due step with nothing open would be lost and too few windows saves
        // might come about.
        pending = pending || n % 15 == 0;
        if (pending && !c().query(S("SELECT 1 FROM 進貨未銷明細 WHERE 廠商代號 = 'V01' AND 未付金額 > 0")).empty()) {
            pending = false;
            ui::click(tool("add"));
            edit("txt請款年月")->clear();
            ui::retype(edit("txt廠商代號"), S("V01"));
            ui::focus(edit("txt廠商代號"));
            key(Qt::Key_Return);
            ASSERT_GE(grid()->lineCount(), 1);
            // Grid rows count from 1. The walk stops at the first line with a positive unpaid
            // amount, passing over returns; the query above has made sure that the vendor has one.
            int row = 1;
            while (row < grid()->lineCount() && QString(grid()->textRC(row, PaymentForm::kUnpaid)).remove(QLatin1Char(',')).toDouble() <= 0) ++row;
            const QString unpaid = QString(grid()->textRC(row, PaymentForm::kUnpaid)).remove(QLatin1Char(','));
            // Cash and the line's payment are typed with the same amount, so nothing is left over
            // on the payment.
            ui::retype(edit("txt現金"), unpaid);
            typeInCell(row, PaymentForm::kPaid, unpaid);
            // Emptied just before the save, so that the notice checked below belongs to this save
            // and not to an earlier one.
            rec.clear();
            key(Qt::Key_F8);
            ASSERT_EQ(rec.lastText(), S("資料儲存完畢!")) << trace.join(S("\n")).toStdString();
            const QString number = edit("txt付款單號")->text();
            trace << S("%1: the window paid %2 of line %3 in %4").arg(n).arg(unpaid).arg(row).arg(number);
            // Recounted between the two saves as well; a wrong first save could otherwise be
            // covered up by the second.
            ASSERT_EQ(drift(c()), QString()) << trace.join(S("\n")).toStdString();
            // Half, rounded: 1051 is cut to 526. Both the cash and the line take it, so the line
            // is left partly open for later steps.
            const QString half = QString::number(std::round(unpaid.toDouble() / 2));
            ui::retype(edit("txt現金"), half);
            typeInCell(row, PaymentForm::kPaid, half);
            rec.clear();
            key(Qt::Key_F8);
            // The notice differs from that of a new payment, which shows that the second save
            // updated the same document.
            ASSERT_EQ(rec.lastText(), S("資料更新完畢!")) << trace.join(S("\n")).toStdString();
            trace << S("%1: the window cut %2's payment to %3").arg(n).arg(number, half);
            // Handed over after both saves, so the sequence's own later steps also edit and delete
            // a payment that the window made.
            run.adoptPayment(number);
            ++saved;
        } else
            trace << S("%1: ").arg(n) + run.step();
        const QString found = drift(c());
        ASSERT_TRUE(found.isEmpty()) << trace.mid(std::max(0, int(trace.size()) - 12)).join(S("\n")).toStdString() << "\n" << found.toStdString();
    }
    // Guards against a run in which the window hardly came into play and the test passed without
    // testing it.
    EXPECT_GE(saved, 3);
}

} // namespace

namespace {

// The receipt window's own saves amid a sequence: a new receipt of a customer's open items, its
// total spread by the batch write-off with an allowance on its last line, and a later change of a
// line's write-off keep the figures equal to the recount; later steps edit and delete it.
class MoneySequenceReceiptWindowTest : public test::FormTest<frm收款銷帳作業> {
protected:
    void SetUp() override
    {
        test::FormTest<frm收款銷帳作業>::SetUp();
        registerSalesForms();
        // Held as a member because the fixed date has to last through the test body, and it is
        // released after the window has been torn down.
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 20));
        prepareMoney(c());
    }
    void TearDown() override
    {
        test::FormTest<frm收款銷帳作業>::TearDown();
        today.reset();
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    void typeCell(int row, const char* heading, const QString& text)
    {
        // The focus is set first and the keys go to whatever widget then has it, since the cell's
        // editor takes the focus away from the grid once typing starts.
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, grid()->colOf(S(heading)));
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    std::unique_ptr<ScopedToday> today;
};

TEST_F(MoneySequenceReceiptWindowTest, WindowSavesAmidASequenceKeepTheFiguresEqualTheRecount)
{
    Sequence run(c(), 11);
    open();
    rec.answer(msg::Answer::Yes);
    QStringList trace;
    int saved = 0;
    bool pending = false;
    for (int n = 1; n <= 150; ++n) {
        // Due every 15 steps, taken as soon as a customer has enough open.
        pending = pending || n % 15 == 0;
        // The customer with the most open comes first, so one row tells whether a receipt is
        // possible at all. Returns count as negative in the sum.
        const db::Rows open = c().query(S("SELECT 客戶代號, SUM(未收金額) FROM 銷貨未銷明細 GROUP BY 客戶代號 ORDER BY SUM(未收金額) DESC"));
        const double due = open.empty() ? 0 : open.front().number(1);
        if (pending && due > 100) {
            pending = false;
            key(Qt::Key_F1);
            ui::retype(edit("txt客戶代號"), open.front().text(0).trimmed());
            key(Qt::Key_Return);
            ASSERT_GE(grid()->lineCount(), 1);
            // Half of what is open is received as cash, so the batch write-off has to stop part
            // way through the items.
            const QString total = QString::number(std::round(due / 2));
            ui::retype(edit("txt現金"), total);
            ui::click(ui::find<QPushButton>(form, S("scmd整批銷帳")));
            const int last = grid()->lineCount();
            // The allowance is given just where the last line has more than 20 open, so that 10
            // and its tax fit within it.
            if (QString(grid()->textRC(last, grid()->colOf(S("未收金額")))).remove(QLatin1Char(',')).toDouble() > 20) typeCell(last, "折讓金額", S("10"));
            rec.clear();
            key(Qt::Key_F8);
            ASSERT_EQ(rec.lastText(), S("資料儲存完畢!")) << trace.join(S("\n")).toStdString();
            const QString number = rf()->currentKey();
            trace << S("%1: the window wrote %2 of %3 off in %4").arg(n).arg(total, open.front().text(0), number);
            ASSERT_EQ(drift(c()), QString()) << trace.join(S("\n")).toStdString();
            const auto writtenOff = [&](int row) { return QString(grid()->textRC(row, grid()->colOf(S("本次沖帳")))).remove(QLatin1Char(',')).toDouble(); };
            // The first line that got anything from the spreading; lines before it may have been
            // left at 0.
            int row = 1;
            while (row < grid()->lineCount() && writtenOff(row) == 0) ++row;
            // Half without the fraction: 301 becomes 150. The cash is not changed with it, so this
            // time the difference has to turn up in 收款未銷.
            const QString half = QString::number(std::trunc(writtenOff(row) / 2));
            typeCell(row, "本次沖帳", half);
            rec.clear();
            key(Qt::Key_F8);
            ASSERT_EQ(rec.lastText(), S("資料更新完畢!")) << trace.join(S("\n")).toStdString();
            trace << S("%1: the window wrote %2 off line %3 of %4 instead").arg(n).arg(half).arg(row).arg(number);
            // From here on the steps of the sequence may edit, delete or put on a slip what the
            // window stored.
            run.adoptReceipt(number);
            ++saved;
        } else
            trace << S("%1: ").arg(n) + run.step();
        const QString found = drift(c());
        ASSERT_TRUE(found.isEmpty()) << trace.mid(std::max(0, int(trace.size()) - 12)).join(S("\n")).toStdString() << "\n" << found.toStdString();
    }
    EXPECT_GE(saved, 3);
}

} // namespace


namespace {

// The two pricing windows amid a sequence, typed as a clerk types them: a party with lines still to
// price entered (its lines come in, the billing window's by its bulk add), a price retyped, saved; a
// stored document shown again, a line removed, a price retyped or the party's new lines added, saved;
// a document deleted, or refused while money is received or paid on it. After each step the kept
// figures equal the recount; a refused step changes none.
struct PricingSide {
    const char* window;
    const char* party;       // the party's box
    const char* number;      // the document's number box
    const char* header;      // the documents' table
    const char* key;         // its number column
    const char* settled;     // the money received or paid on the lines, as the header shows it
    // Column numbers in the window's grid: the unit price, and the amount received or paid on the
    // line.
    int unitPrice, settledColumn;
    bool enterAdds;          // the party's Enter brings its open lines in by itself
};

// The tests tell the billing side from the intake side by the address of these two objects, so
// they must not be copied.
const PricingSide kBillingSide{"frm銷貨出庫作業", "txt客戶代號", "txt出庫單號", "銷貨出庫資料", "出庫單號", "txt已收金額",
                               frm銷貨出庫作業::kUnitPrice, frm銷貨出庫作業::kReceived, false};
const PricingSide kIntakeSide{"frm進料入庫作業", "txt廠商代號", "txt入庫單號", "進料入庫資料", "入庫單號", "txt已付金額",
                              IntakeForm::kUnitPrice, IntakeForm::kPaid, true};

// What the typed sequences share: the masters, the window in front, keys, cells and the save.
class WindowAmidSequence : public test::FormTest<QWidget> {
protected:
    void SetUp() override
    {
        test::FormTest<QWidget>::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 20));
        // The master data is written while the clock is already fixed and before any window opens.
        prepareMoney(c());
        registerMasterForms();
        registerPricingForms();
        registerAccountingForms();
        registerSalesForms();
        registerFinanceForms();
        if (!hasForm(S("frm進料入庫作業"))) registerPurchasingForms();
    }
    void TearDown() override
    {
        test::FormTest<QWidget>::TearDown();
        today.reset();
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    void activate()
    {
        // Key presses go to the active window, and a notice or lookup may have left another one
        // active. If the form is already in front nothing is done, so the focus inside it stays
        // where it was.
        if (QApplication::activeWindow() == form) return;
        form->activateWindow();
        QApplication::setActiveWindow(form);
        ui::settle();
    }
    void press(Qt::Key k)
    {
        activate();
        key(k);
        ui::settle();
    }
    void goTo(int row, int col)
    {
        // The row and column count from 1. Moving into a cell matters even without typing, as the
        // delete button works on the line of the active cell.
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, col);
        ui::settle();
    }
    void retypeCell(int row, int col, const QString& text)
    {
        goTo(row, col);
        // The first character opens the cell's editor, Ctrl+A then selects what is in it, and the
        // full text replaces that. For 150 the keys are 1, select all, 150, Return. Without the
        // selection the result could be 1150.
        QTest::keyClicks(QApplication::focusWidget(), text.left(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    // Thousands separators are removed from a copy of the text. An empty or unreadable cell counts
    // as 0.
    double amountIn(int row, int col) { return QString(grid()->textRC(row, col)).remove(QLatin1Char(',')).toDouble(); }
    static double amountIn(QLineEdit* box) { return QString(box->text()).remove(QLatin1Char(',')).toDouble(); }
    // Draws from the fixture's own generator and not from that of the sequence, so a change in the
    // window's choices does not move the numbers the sequence draws.
    int pick(int n) { return int(rng() % unsigned(n)); }
    // Adds the notices recorded so far, which usually tell why the window did not do what was
    // expected.
    QString fail(const QString& what) { return what + S(": ") + rec.texts().join(S(" | ")); }
    // F8 with every question answered yes; the failure when `done` is not the last notice.
    QString save(const QString& done, QString& what)
    {
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F8);
        // An empty result means success, here and in the steps below; any text is a failure that
        // the test reports with the trace.
        if (rec.lastText() != done) return fail(what + S(" not saved"));
        return {};
    }
    // One of the stored documents of `table` (numbered by `column`) shown for editing, its number
    // added to `what`; nothing when there is none, or the number when it is shown in `box`.
    QString show(const char* table, const char* column, const char* box, QString& what)
    {
        QStringList numbers;
        // Sorted so that a drawn position means the same document in each run.
        for (const db::Row& r : c().query(S("SELECT %1 FROM %2 ORDER BY %1").arg(S(column), S(table)))) numbers << r.text(0).trimmed();
        if (numbers.isEmpty()) return {};
        const QString number = numbers[pick(int(numbers.size()))];
        rf()->OpenRecordForEdit(number);
        ui::settle();
        // Added before the check on purpose. The callers see from the longer text that a document
        // existed but was not shown, which is a failure, while an unchanged text means that there
        // was none.
        what += number;
        return edit(box)->text().trimmed() == number ? number : QString();
    }
    static QString last(const QStringList& trace) { return trace.mid(std::max(0, int(trace.size()) - 12)).join(S("\n")); }

    std::unique_ptr<ScopedToday> today;
    // Each test seeds it anew before its first draw.
    std::mt19937 rng{1};
};

class PricingWindowAmidSequence : public WindowAmidSequence, public ::testing::WithParamInterface<const PricingSide*> {
protected:
    const PricingSide& side() const { return *GetParam(); }
    // Compares addresses: the parameter points at one of the two constants above.
    bool billing() const { return &side() == &kBillingSide; }
    double settledOn(int row) { return amountIn(row, side().settledColumn); }
    QString stored() { return edit(side().number)->text().trimmed(); }

    // A party with lines still to price, found as the window finds it on Enter: one and only one
    // party-and-month row.
    QString partyWithOpenLines()
    {
        QStringList parties = billing() ? QStringList{S("C01"), S("C02")} : QStringList{S("V01"), S("V02")};
        // The order is swapped half the time, so that the first party does not win whenever both
        // have lines waiting.
        if (pick(2)) std::swap(parties[0], parties[1]);
        for (const QString& p : parties)
            if (billing() ? FindCustomerWithUnpricedSales(c(), p).has_value() : FindOpenVendors(c(), p).size() == 1) return p;
        return {};
    }
    void enterParty(const QString& party)
    {
        activate();
        // Typed in lower case, so the window has to find the party regardless of case.
        ui::retype(edit(side().party), party.toLower());
        ui::focus(edit(side().party));
        key(Qt::Key_Return);
        ui::settle();
    }
    // One unsettled line, if any, retyped at another price.
    void retypeAPrice(QString& what)
    {
        // Just lines without money on them are candidates, since a settled line's price is not one
        // the clerk may change.
        std::vector<int> open;
        for (int row = 1; row <= grid()->lineCount(); ++row)
            if (settledOn(row) == 0) open.push_back(row);
        // With each line settled nothing is typed, and the caller goes on to save the document
        // unchanged.
        if (open.empty()) return;
        const int row = open[size_t(pick(int(open.size())))];
        // A price from 40 to 330 in tens.
        const QString price = QString::number(40 + 10 * pick(30));
        retypeCell(row, side().unitPrice, price);
        what += S(" line %1 priced %2").arg(row).arg(price);
    }
    QString create(QString& what)
    {
        const QString party = partyWithOpenLines();
        what = S("new for ") + (party.isEmpty() ? S("nobody") : party);
        // Nobody having lines to price is no failure; the step simply does nothing.
        if (party.isEmpty()) return {};
        activate();
        ui::click(tool("add"));
        enterParty(party);
        // On the intake window Enter alone has brought the lines in. The billing window needs its
        // bulk add for that.
        if (!side().enterAdds) ui::click(ui::find<QPushButton>(form, S("scmd整批新增")));
        what += S(": %1 lines").arg(grid()->lineCount());
        if (grid()->lineCount() == 0) return fail(what);
        if (pick(2)) retypeAPrice(what);
        if (const QString f = save(S("資料儲存完畢!"), what); !f.isEmpty()) return f;
        // The arrow is more than decoration: the test counts a step as saved when its text
        // contains it.
        what += S(" -> ") + stored();
        return {};
    }
    QString change(QString& what)
    {
        what = S("edit ");
        // An unchanged text means that no document is stored yet, and the step passes. Otherwise
        // one was picked and failed to show.
        if (show(side().header, side().key, side().number, what).isEmpty()) return what == S("edit ") ? QString() : fail(what + S(" not shown"));
        const int roll = pick(3);
        // Gathered after the document is shown, because the settled amounts come from the grid.
        std::vector<int> open;
        for (int row = 1; row <= grid()->lineCount(); ++row)
            if (settledOn(row) == 0) open.push_back(row);
        // Just an unsettled line is removed, and not the last one left.
        if (roll == 0 && grid()->lineCount() > 1 && !open.empty()) {
            const int row = open[size_t(pick(int(open.size())))];
            // The delete button removes the line the cursor is in, so the cell is entered first.
            goTo(row, side().unitPrice);
            rec.answer(msg::Answer::Yes);
            ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
            ui::settle();
            what += S(" line %1 removed").arg(row);
        } else if (roll == 1) {
            // The difference in the line count tells how many came in. It may be none, and the
            // document is then saved as it was.
            const int before = grid()->lineCount();
            ui::click(ui::find<QPushButton>(form, S("scmd整批新增")));
            what += S(" %1 lines added").arg(grid()->lineCount() - before);
        } else
            retypeAPrice(what);
        return save(S("資料更新完畢!"), what);
    }
    QString remove(QString& what)
    {
        what = S("delete ");
        const QString number = show(side().header, side().key, side().number, what);
        if (number.isEmpty()) return what == S("delete ") ? QString() : fail(what + S(" not shown"));
        // Money received or paid on it refuses the delete at once; an invoice backfilled onto its
        // lines refuses it after the question.
        const bool settled = QString(edit(side().settled)->text()).remove(QLatin1Char(',')).toDouble() != 0;
        // Intake documents have no invoice backfill, so the question arises for billing alone.
        const bool invoiced = billing() && !c().query(S("SELECT 1 FROM 補填發票明細 WHERE 出庫單號 = ?"), {number}).empty();
        const QString figures = keptFigures(c());
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F3);
        if (settled || invoiced) {
            what += settled ? S(" (settled)") : S(" (invoiced)");
            // When both reasons apply, the notice about the money is the one expected, as that
            // check comes first.
            if (rec.lastText() != (settled ? S("有銷帳紀錄故無法刪除!") : S("『補填發票號碼』中\r\n包含此筆相關資料, 故無法刪除資料!")))
                return fail(what + S(" not refused"));
            if (keptFigures(c()) != figures) return what + S(": refused, yet the figures moved");
            return {};
        }
        // Looked for among all notices and not just as the last, for the window may say something
        // more after the delete.
        if (!rec.texts().contains(S("資料刪除完畢!"))) return fail(what + S(" not deleted"));
        return {};
    }
};

TEST_P(PricingWindowAmidSequence, EachTypedStepKeepsTheFiguresEqualTheRecount)
{
    Sequence run(c(), billing() ? 21 : 22);
    // The window's generator and the sequence get different seeds per side, so the two sides do
    // not repeat each other's choices.
    rng.seed(billing() ? 23 : 24);
    open(createForm(S(side().window)));
    QStringList trace;
    int typed = 0, saved = 0;
    for (int n = 1; n <= 160; ++n) {
        QString what;
        QString refused;
        // Each third step is typed in the window, which makes 53 of the 160.
        if (n % 3 == 0) {
            const int roll = pick(10);
            // Four in ten create, four change and two delete.
            refused = roll < 4 ? create(what) : roll < 8 ? change(what) : remove(what);
            if (what.contains(S(" -> "))) ++saved;
            what = S("window: ") + what;
            ++typed;
        } else
            what = run.step();
        trace << S("%1: ").arg(n) + what;
        // Holds a failure text, despite its name: a refusal that was expected comes back empty.
        ASSERT_EQ(refused, QString()) << last(trace).toStdString();
        const QString found = drift(c());
        ASSERT_TRUE(found.isEmpty()) << last(trace).toStdString() << "\n" << found.toStdString();
    }
    EXPECT_GE(typed, 40);
    EXPECT_GE(saved, 5);
}

// The pointers themselves are the parameter values, which is what lets billing compare them.
INSTANTIATE_TEST_SUITE_P(Windows, PricingWindowAmidSequence, ::testing::Values(&kBillingSide, &kIntakeSide));

} // namespace

namespace {

// The payment window typed amid a sequence: a vendor's open lines paid by cash and a cheque spread
// by the batch write-off, now and then an allowance typed on a line or the whole of one line's
// open amount written off by hand; a stored payment's line paid less; a payment deleted. A cashed
// payment refuses both, changing nothing. After each step the kept figures equal the recount.
class PaymentWindowAmidSequence : public WindowAmidSequence {
protected:
    QString vendorWithOpenLines()
    {
        QStringList vendors{S("V01"), S("V02")};
        // Random order as in the pricing windows. The bound of 20 in the query is the one
        // firstOpenRow uses, so a vendor found here should have a row to show.
        if (pick(2)) std::swap(vendors[0], vendors[1]);
        for (const QString& v : vendors)
            if (!c().query(S("SELECT 1 FROM 進貨未銷明細 WHERE 廠商代號 = ? AND 未付金額 > 20"), {v}).empty()) return v;
        return {};
    }
    int firstOpenRow(int from = 1)
    {
        for (int row = from; row <= grid()->lineCount(); ++row)
            if (amountIn(row, PaymentForm::kUnpaid) > 20) return row;
        // Rows count from 1, so 0 can stand for no such row.
        return 0;
    }
    bool cashed() { return edit("txt已兌現")->text().trimmed() == S("Y"); }

    QString create(QString& what)
    {
        const QString vendor = vendorWithOpenLines();
        what = S("new payment to ") + (vendor.isEmpty() ? S("nobody") : vendor);
        if (vendor.isEmpty()) return {};
        ui::click(tool("add"));
        edit("txt請款年月")->clear();
        ui::retype(edit("txt廠商代號"), vendor);
        ui::focus(edit("txt廠商代號"));
        key(Qt::Key_Return);
        ui::settle();
        const int row = firstOpenRow();
        if (row == 0) return fail(what + S(": no open line shown"));
        const double unpaid = amountIn(row, PaymentForm::kUnpaid);
        const int how = pick(3);
        if (how == 0) {
            // One line's open amount written off by hand, paid in cash.
            ui::retype(edit("txt現金"), QString::number(unpaid));
            retypeCell(row, PaymentForm::kPaid, QString::number(unpaid));
            what += S(": line %1 written off whole, %2").arg(row).arg(unpaid);
        } else {
            // Either the first open line's whole amount or 10 to 90 % of it is spread over the
            // vendor's lines.
            const double total = how == 1 ? unpaid : std::round(unpaid * (1 + pick(9)) / 10);
            // Half the payments of this kind put half of the total, rounded, on a cheque. The
            // number and due date are typed just when there is one.
            const double cheque = pick(2) ? std::round(total / 2) : 0;
            ui::retype(edit("txt現金"), QString::number(total - cheque));
            if (cheque != 0) {
                ui::retype(edit("txt支票金額"), QString::number(cheque));
                ui::retype(edit("txt支票號碼"), S("PY%1").arg(pick(1000)));
                ui::retype(edit("txt到期日"), S("11401%1").arg(1 + pick(28), 2, 10, QLatin1Char('0')));
            }
            ui::click(ui::find<QPushButton>(form, S("scmd整批銷帳")));
            what += S(": %1 spread (cheque %2)").arg(total).arg(cheque);
            const int other = firstOpenRow();
            if (other != 0 && pick(3) == 0) {
                retypeCell(other, PaymentForm::kAllowance, S("10"));
                what += S(", allowance 10 on line %1").arg(other);
            }
        }
        if (const QString f = save(S("資料儲存完畢!"), what); !f.isEmpty()) return f;
        what += S(" -> ") + edit("txt付款單號")->text();
        // Read from the box after the save, since the number is given then.
        run->adoptPayment(edit("txt付款單號")->text().trimmed());
        return {};
    }
    QString change(QString& what)
    {
        what = S("edit payment ");
        if (show("付款銷帳資料", "付款單號", "txt付款單號", what).isEmpty()) return what == S("edit payment ") ? QString() : fail(what + S(" not shown"));
        // The first line with a payment on it, or the last line when none has one.
        int row = 1;
        while (row < grid()->lineCount() && amountIn(row, PaymentForm::kPaid) == 0) ++row;
        const double paid = amountIn(row, PaymentForm::kPaid);
        // What stays is half without the fraction: of 301, 150 stay and 151 are taken off the line
        // and the cash alike.
        const double less = paid - std::trunc(paid / 2);
        ui::retype(edit("txt現金"), QString::number(QString(edit("txt現金")->text()).remove(QLatin1Char(',')).toDouble() - less));
        retypeCell(row, PaymentForm::kPaid, QString::number(paid - less));
        what += S(" line %1 paid %2 less").arg(row).arg(less);
        // Asked after the change was typed: a cashed payment may be shown and typed into here, and
        // it is the save that has to refuse it.
        if (cashed()) return refusedAsCashed(Qt::Key_F8, what);
        return save(S("資料更新完畢!"), what);
    }
    QString remove(QString& what)
    {
        what = S("delete payment ");
        if (show("付款銷帳資料", "付款單號", "txt付款單號", what).isEmpty()) return what == S("delete payment ") ? QString() : fail(what + S(" not shown"));
        if (cashed()) return refusedAsCashed(Qt::Key_F3, what);
        // Read before the delete, because the box need not show this payment afterwards.
        const QString number = edit("txt付款單號")->text().trimmed();
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F3);
        if (!rec.texts().contains(S("資料刪除完畢!"))) return fail(what + S(" not deleted"));
        run->forgetPayment(number);
        return {};
    }
    // Used for the save and the delete, which differ in the key alone. It expects the refusal as
    // the last notice and the tables exactly as before.
    QString refusedAsCashed(Qt::Key k, QString& what)
    {
        what += S(" (cashed)");
        const QString figures = keptFigures(c());
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(k);
        if (rec.lastText() != S("此筆資料已兌現, 故無法「修改」或「刪除」!")) return fail(what + S(" not refused"));
        if (keptFigures(c()) != figures) return what + S(": refused, yet the figures moved");
        // Throws away what was typed and shows the stored payment again, so the next step does not
        // start from a pending change.
        ui::click(tool("reload"));
        return {};
    }

    Sequence* run = nullptr;   // the sequence, told of the payments the window saves and deletes
};

TEST_F(PaymentWindowAmidSequence, EachTypedStepKeepsTheFiguresEqualTheRecount)
{
    Sequence sequence(c(), 31);
    Sequence& run = sequence;
    // The helper methods report saved and deleted payments through this pointer, so it must be set
    // before the first typed step.
    this->run = &sequence;
    rng.seed(32);
    open(createForm(S("frm付款銷帳作業")));
    QStringList trace;
    int typed = 0, saved = 0;
    for (int n = 1; n <= 160; ++n) {
        QString what, refused;
        if (n % 3 == 0) {
            const int roll = pick(10);
            // Half of the typed steps create a payment, three in ten change one and two in ten
            // delete one.
            refused = roll < 5 ? create(what) : roll < 8 ? change(what) : remove(what);
            if (what.contains(S(" -> "))) ++saved;
            ++typed;
        } else
            what = run.step();
        trace << S("%1: ").arg(n) + what;
        ASSERT_EQ(refused, QString()) << last(trace).toStdString();
        const QString found = drift(c());
        ASSERT_TRUE(found.isEmpty()) << last(trace).toStdString() << "\n" << found.toStdString();
    }
    EXPECT_GE(typed, 40);
    EXPECT_GE(saved, 8);
}

} // namespace

namespace {

// The collection slip window typed amid a sequence: some of the candidate cheques marked and saved
// onto a new slip, a stored slip deleted. After each step the kept figures equal the recount.
class SlipWindowAmidSequence : public WindowAmidSequence {
protected:
    QString create(QString& what)
    {
        what = S("new slip");
        // Without a cheque to collect there is nothing to mark, and the step passes.
        if (ReadCandidateCheques(c()).empty()) return {};
        rf()->EnterAddMode();
        ui::settle();
        edit("txt銀行名稱")->setText(S("台灣銀行"));   // the name first: a change of it empties the code
        ui::retype(edit("txt銀行代號"), S("01"));
        const int mark = grid()->colOf(S("代收"));
        int marked = 0;
        // Each row is marked with even odds. If none was marked by the last row, that one is, so
        // the slip is not saved empty.
        for (int row = 1; row <= grid()->lineCount(); ++row)
            if (pick(2) == 0 || (marked == 0 && row == grid()->lineCount())) {
                goTo(row, mark);
                // The mark is set with a real mouse click in the middle of the cell. The grid
                // counts rows and columns from 1 and the model from 0, hence the two subtractions.
                ui::click(grid()->viewport(), Qt::LeftButton, grid()->visualRect(grid()->model()->index(row - 1, mark - 1)).center());
                ui::settle();
                ++marked;
            }
        what += S(" of %1 cheques").arg(marked);
        if (const QString f = save(S("資料儲存完畢!"), what); !f.isEmpty()) return f;
        what += S(" -> ") + rf()->currentKey();
        // The sequence may now delete this slip itself, which must free its receipts again.
        run->adoptSlip(rf()->currentKey());
        return {};
    }
    QString remove(QString& what)
    {
        what = S("delete slip ");
        if (show("票據代收資料", "代收單號", "txt代收單號", what).isEmpty()) return what == S("delete slip ") ? QString() : fail(what + S(" not shown"));
        // Taken while the slip is still shown; it is needed after the delete to strike it from the
        // sequence's list.
        const QString number = rf()->currentKey();
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F3);
        if (!rec.texts().contains(S("資料刪除完畢!"))) return fail(what + S(" not deleted"));
        run->forgetSlip(number);
        return {};
    }
    Sequence* run = nullptr;
};

TEST_F(SlipWindowAmidSequence, EachTypedStepKeepsTheFiguresEqualTheRecount)
{
    Sequence sequence(c(), 41);
    Sequence& run = sequence;
    this->run = &sequence;
    rng.seed(42);
    c().exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱) VALUES ('01', '台灣銀行')"));   // the bank the slips type
    open(createForm(S("frm票據代收作業")));
    QStringList trace;
    int saved = 0;
    for (int n = 1; n <= 160; ++n) {
        QString what, refused;
        if (n % 4 == 0) {
            // Two typed steps in three make a slip and one deletes a slip. Enough receipts with
            // cheques come from the steps of the sequence in between.
            refused = pick(3) ? create(what) : remove(what);
            if (what.contains(S(" -> "))) ++saved;
        } else
            what = run.step();
        trace << S("%1: ").arg(n) + what;
        ASSERT_EQ(refused, QString()) << last(trace).toStdString();
        const QString found = drift(c());
        ASSERT_TRUE(found.isEmpty()) << last(trace).toStdString() << "\n" << found.toStdString();
    }
    EXPECT_GE(saved, 5);
}

} // namespace

namespace {

// The invoice backfill window typed amid a sequence: a customer with uninvoiced lines entered (its
// lines come in), some taken off, an amount retyped, an invoice number typed, saved; a stored
// backfill shown again, a line taken off, one picked with 輔助(F9), an amount retyped or the
// number changed, saved; a backfill deleted. Amid them billing documents are priced, repriced,
// renumbered, moved to the other customer and deleted, and receipts write the invoiced lines off.
// After each step the kept figures equal the recount, a saved backfill holds the lines the window
// showed and their billing lines carry its number and amounts, and no billing line carries a
// number that no backfill gives it. A save that a line refuses (another customer's since, or money
// received on it since its amounts moved) changes nothing.
class BackfillWindowAmidSequence : public WindowAmidSequence {
protected:
    // Columns are found by their heading, so the test does not depend on their order in the grid.
    int col(const char* heading) { return grid()->colOf(S(heading)); }
    QString customerWithUninvoicedLines()
    {
        QStringList customers{S("C01"), S("C02")};
        if (pick(2)) std::swap(customers[0], customers[1]);
        for (const QString& p : customers)
            if (!FindCustomerWithUninvoicedLines(c(), p).empty()) return p;
        return {};
    }
    // The grid's lines as the save is to store them.
    struct ShownLine {
        QString billing, sale, kind;
        int line = 0;
        double net = 0, tax = 0, total = 0;
    };
    std::vector<ShownLine> shown()
    {
        std::vector<ShownLine> out;
        // Taken from the text the clerk sees and in grid order, which is also the order in which
        // the stored lines are compared later.
        for (int r = 1; r <= grid()->lineCount(); ++r)
            out.push_back({grid()->textRC(r, col("批價單號")).trimmed(), grid()->textRC(r, col("銷貨單號")).trimmed(), grid()->textRC(r, col("單別")).trimmed(),
                           int(amountIn(r, col("序"))), amountIn(r, col("小計")), amountIn(r, col("稅額")), amountIn(r, col("稅後金額"))});
        return out;
    }
    // The refusal a shown line brings to the save, as the save checks them: a billing line now of
    // another customer, or one with money received whose amounts the backfill would change.
    QString refusalOf(const std::vector<ShownLine>& lines, const QString& customer)
    {
        for (const ShownLine& l : lines) {
            const db::Rows p = c().query(S("SELECT d.小計, d.稅額, d.合計, COALESCE(d.已收金額, 0), h.客戶代號 FROM 銷貨出庫明細 d JOIN 銷貨出庫資料 h "
                                          "ON h.出庫單號 = d.出庫單號 WHERE d.出庫單號 = ? AND COALESCE(d.銷貨單號, '') = ? AND d.銷貨序 = ?"),
                                        {l.billing, l.sale, l.line});
            // A line that no longer matches exactly one billing line is not judged here.
            if (p.size() != 1) continue;
            const QString which = S("批價單號 %1 銷貨單號 %2-%3").arg(l.billing, l.sale).arg(l.line);
            // The customer is checked before the money, and the first offending line in grid order
            // decides the text. Both matter because the caller expects that one message word for
            // word.
            if (p.front().text(4).trimmed() != customer) return which + S(" 不是此客戶的批價資料!");
            // With money received the amounts must be exactly those stored: a line at 1000 with
            // 500 received may be invoiced at 1000 but not at 1001. Without money received other
            // amounts are accepted.
            if (!near(p.front().number(3), 0) &&
                !(near(p.front().number(0), l.net) && near(p.front().number(1), l.tax) && near(p.front().number(2), l.total)))
                return which + S(" 已收款, 金額不可變更!");
        }
        return {};
    }
    // F8 on what the grid shows: saved (`done`), the backfill then holding the lines and totals shown
    // and its billing lines its number and amounts; or refused, as `refusalOf` foresees, with nothing
    // changed. `retotalled`: the lines changed, so the totals shown are their sums.
    QString saveShown(const QString& done, QString& what, bool retotalled)
    {
        // Lines, totals, customer and number are read before F8, as the window may show the stored
        // document differently afterwards.
        const std::vector<ShownLine> lines = shown();
        const double boxes[3] = {amountIn(edit("txt合計")), amountIn(edit("txt稅額")), amountIn(edit("txt總計"))};
        const QString customer = edit("txt客戶代號")->text().trimmed(), invoice = edit("txt發票號碼")->text().trimmed();
        // Foreseen from the tables as they are before the save. Asked afterwards, the billing
        // lines would already carry the new amounts.
        const QString refusal = refusalOf(lines, customer);
        const QString figures = keptFigures(c());
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F8);
        if (!refusal.isEmpty()) {
            what += S(" (refused: %1)").arg(refusal);
            if (rec.lastText() != refusal) return fail(what + S(" not refused so"));
            if (keptFigures(c()) != figures) return what + S(": refused, yet the figures moved");
            rec.answer(msg::Answer::Yes);
            // Drops the refused change, so that the window does not carry it into the next step.
            ui::click(tool("reload"));
            return {};
        }
        if (rec.lastText() != done) return fail(what + S(" not saved"));
        const QString number = edit("txt單號")->text().trimmed();
        what += S(" -> %1 (%2 lines)").arg(number).arg(lines.size());
        // Ordered by line number so that stored line i can be held against shown line i.
        const db::Rows stored = c().query(S("SELECT 出庫單號, 銷貨單號, 銷貨序, 小計, 稅額, 合計 FROM 補填發票明細 WHERE 單號 = ? ORDER BY 序"), {number});
        if (stored.size() != lines.size()) return what + S(": %1 lines stored").arg(stored.size());
        double sums[3] = {};
        for (size_t i = 0; i < lines.size(); ++i) {
            const ShownLine& l = lines[i];
            const db::Row& r = stored[i];
            if (r.text(0).trimmed() != l.billing || r.text(1).trimmed() != l.sale || int(r.number(2)) != l.line || !near(r.number(3), l.net) ||
                !near(r.number(4), l.tax) || !near(r.number(5), l.total))
                return what + S(": line %1 stored %2 %3-%4 %5, shown %6 %7-%8 %9").arg(i + 1).arg(r.text(0), r.text(1)).arg(r.number(2)).arg(r.number(3))
                                  .arg(l.billing, l.sale).arg(l.line).arg(l.net);
            // Returns subtract from the totals, while their lines are stored with positive
            // amounts.
            const int sign = l.kind == S("銷退") ? -1 : 1;
            sums[0] += sign * l.net, sums[1] += sign * l.tax, sums[2] += sign * l.total;
            // The invoice must also have reached the billing lines: their number and all three
            // amounts are now those of the backfill.
            const db::Rows p = c().query(S("SELECT 小計, 稅額, 合計, COALESCE(發票號碼, '') FROM 銷貨出庫明細 WHERE 出庫單號 = ? AND COALESCE(銷貨單號, '') = ? "
                                          "AND 銷貨序 = ?"),
                                        {l.billing, l.sale, l.line});
            if (p.size() == 1 && (p.front().text(3).trimmed() != invoice || !near(p.front().number(0), l.net) || !near(p.front().number(1), l.tax) ||
                                  !near(p.front().number(2), l.total)))
                return what + S(": billing line %1/%2-%3 carries '%4' %5").arg(l.billing, l.sale).arg(l.line).arg(p.front().text(3)).arg(p.front().number(0));
        }
        // Checked just when lines or amounts changed. After a change of the number alone the boxes
        // still show the totals as they were stored, and these are compared with the header below.
        if (retotalled && (!near(boxes[0], whole(sums[0])) || !near(boxes[1], whole(sums[1])) || !near(boxes[2], whole(sums[2]))))
            return what + S(": totals shown %1/%2/%3, its lines %4/%5/%6").arg(boxes[0]).arg(boxes[1]).arg(boxes[2]).arg(sums[0]).arg(sums[1]).arg(sums[2]);
        const db::Row h = c().query(S("SELECT 合計, 稅額, 總計, 發票號碼 FROM 補填發票資料 WHERE 單號 = ?"), {number}).front();
        if (!near(h.number(0), boxes[0]) || !near(h.number(1), boxes[1]) || !near(h.number(2), boxes[2]) || h.text(3).trimmed() != invoice)
            return what + S(": header %1/%2/%3 '%4', shown %5/%6/%7 '%8'").arg(h.number(0)).arg(h.number(1)).arg(h.number(2)).arg(h.text(3))
                              .arg(boxes[0]).arg(boxes[1]).arg(boxes[2]).arg(invoice);
        return {};
    }
    void takeOff(int row)
    {
        // The delete button works on the line of the active cell, so any cell of that row will do.
        goTo(row, col("單價"));
        rec.answer(msg::Answer::Yes);
        ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
        ui::settle();
    }
    // One line's 小計 retyped: the tax and total follow at the customer's rate.
    void retypeAnAmount(QString& what)
    {
        if (grid()->lineCount() == 0) return;
        const int row = 1 + pick(grid()->lineCount());
        // Raised by 1 to 50, so the new amount differs from the old one in each case.
        const QString net = QString::number(amountIn(row, col("小計")) + 1 + pick(50));
        retypeCell(row, col("小計"), net);
        what += S(" line %1 net %2").arg(row).arg(net);
    }
    // The prefix BF keeps these apart from the AA numbers the sequence gives out, so a number
    // found on a billing line can be traced to one backfill.
    QString anyInvoice() { return S("BF%1").arg(10000000 + ++invoices); }

    QString create(QString& what)
    {
        const QString customer = customerWithUninvoicedLines();
        what = S("new backfill of ") + (customer.isEmpty() ? S("nobody") : customer);
        if (customer.isEmpty()) return {};
        activate();
        ui::click(tool("add"));
        ui::retype(edit("txt客戶代號"), customer.toLower());
        ui::focus(edit("txt客戶代號"));
        key(Qt::Key_Return);
        ui::settle();
        what += S(": %1 lines").arg(grid()->lineCount());
        if (grid()->lineCount() == 0) return fail(what + S(" none shown"));
        // Runs from the bottom up: taking a line off moves just the rows below it, and the row
        // numbers still to come stay right. The last remaining line is kept.
        for (int row = grid()->lineCount(); row >= 1 && grid()->lineCount() > 1; --row)
            if (pick(3) == 0) {
                takeOff(row);
                what += S(", line %1 off").arg(row);
            }
        if (pick(3) == 0) retypeAnAmount(what);
        ui::retype(edit("txt發票號碼"), anyInvoice());
        what += S(" invoice ") + edit("txt發票號碼")->text();
        // The lines came in anew, so the totals shown must be their sums.
        return saveShown(S("資料儲存完畢!"), what, true);
    }
    QString change(QString& what)
    {
        what = S("edit backfill ");
        if (show("補填發票資料", "單號", "txt單號", what).isEmpty()) return what == S("edit backfill ") ? QString() : fail(what + S(" not shown"));
        const int roll = pick(4);
        const int before = grid()->lineCount();
        // Kept to see afterwards whether an amount was in fact retyped, for the helper does
        // nothing on a grid without lines.
        const QString was = what;
        if (roll == 0 && grid()->lineCount() > 0) {
            const int row = 1 + pick(grid()->lineCount());
            takeOff(row);
            what += S(" line %1 off").arg(row);
        } else if (roll == 1) {
            // The lines the lookup can offer: those of this customer without an invoice. With none
            // left the document is saved as it is.
            const db::Rows open = ReadUninvoicedLines(c(), edit("txt客戶代號")->text().trimmed(), QString(), {});
            if (!open.empty()) {
                QStringList chosen;
                const db::Row& r = open[size_t(pick(int(open.size())))];
                // The 15 cells of the row, trimmed, are the answer the lookup is to give back.
                for (int i = 0; i < 15; ++i) chosen << r.text(i).trimmed();
                // Set up before the button is clicked, because the click does not return until the
                // dialog is closed. The answer is captured by copy for the same reason of timing.
                ui::whenModal([chosen](QWidget* w) { test::answerLookup(w, chosen); });
                // The row after the last one is the empty line on which a new item is entered.
                goTo(grid()->lineCount() + 1, col("批價單號"));
                ui::click(ui::find<QPushButton>(form, S("scmd輔助")));
                ui::settle();
                // If no dialog came up, the prepared answer would still be waiting and would catch
                // the next dialog of another step.
                ui::dropPendingModals();
                what += S(" line %1/%2-%3 picked").arg(chosen[0], chosen[1], chosen[2]);
            }
        } else if (roll == 2) {
            retypeAnAmount(what);
        } else {
            ui::retype(edit("txt發票號碼"), anyInvoice());
            what += S(" invoice ") + edit("txt發票號碼")->text();
        }
        // The totals are compared with the sums when the number of lines changed or an amount was
        // retyped.
        return saveShown(S("資料更新完畢!"), what, grid()->lineCount() != before || (roll == 2 && what != was));
    }
    QString remove(QString& what)
    {
        what = S("delete backfill ");
        const QString number = show("補填發票資料", "單號", "txt單號", what);
        if (number.isEmpty()) return what == S("delete backfill ") ? QString() : fail(what + S(" not shown"));
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F3);
        if (!rec.texts().contains(S("資料刪除完畢!"))) return fail(what + S(" not deleted"));
        // The document may have been stored by the sequence itself, which must then not pick it
        // again.
        run->forgetBackfill(number);
        return {};
    }
    // A billing line carrying an invoice number has it from a backfill that names the line.
    QString numbersFromBackfills()
    {
        QStringList out;
        // The reverse of backfillsAgainstLines. That one starts from the backfills and cannot see
        // a number left on a billing line after its backfill was deleted, its number changed or
        // the line taken off it.
        for (const db::Row& r : c().query(S("SELECT d.出庫單號, d.序, d.發票號碼 FROM 銷貨出庫明細 d WHERE COALESCE(d.發票號碼, '') <> '' AND NOT EXISTS ("
                                            "SELECT 1 FROM 補填發票明細 b JOIN 補填發票資料 h ON h.單號 = b.單號 WHERE b.出庫單號 = d.出庫單號 "
                                            "AND COALESCE(b.銷貨單號, '') = COALESCE(d.銷貨單號, '') AND b.銷貨序 = d.銷貨序 AND h.發票號碼 = d.發票號碼)")))
            out << S("billing line %1/%2 carries %3 from no backfill").arg(r.text(0)).arg(r.number(1)).arg(r.text(2));
        return out.join(S("\n"));
    }

    Sequence* run = nullptr;
    int invoices = 0;
};

TEST_F(BackfillWindowAmidSequence, EachTypedStepKeepsTheFiguresEqualTheRecount)
{
    Sequence sequence(c(), 51);
    run = &sequence;
    rng.seed(52);
    open(createForm(S("frm補填發票號碼")));
    QStringList trace;
    int typed = 0, saved = 0;
    for (int n = 1; n <= 200; ++n) {
        QString what, refused;
        // Every third step is typed, 66 out of 200.
        if (n % 3 == 0) {
            const int roll = pick(10);
            refused = roll < 4 ? create(what) : roll < 8 ? change(what) : remove(what);
            if (what.contains(S(" -> "))) ++saved;
            what = S("window: ") + what;
            ++typed;
        } else
            what = sequence.step();
        trace << S("%1: ").arg(n) + what;
        ASSERT_EQ(refused, QString()) << last(trace).toStdString();
        const QString found = drift(c());
        ASSERT_TRUE(found.isEmpty()) << last(trace).toStdString() << "\n" << found.toStdString();
        // Needed beside drift, which does not look for invoice numbers without a backfill.
        ASSERT_EQ(numbersFromBackfills(), QString()) << last(trace).toStdString();
    }
    EXPECT_GE(typed, 60);
    EXPECT_GE(saved, 20);
}

} // namespace

namespace {

// The receipt window typed amid a sequence: a customer's open items taken in (C01's cash discount
// spread over them as allowance), now and then an allowance typed on a line, the total paid in cash
// and a cheque (its bank and drawer's account typed) spread by the batch write-off, or one line's
// open amount written off by hand; a stored receipt shown again, a line's write-off halved or set to
// nothing, an allowance typed, the cash moved into the cheque; a receipt deleted. A receipt on a
// collection slip or cashed refuses the save and the delete; a receipt a later billing step left
// written off beyond a line's open amount refuses the save; neither changes anything. After each step
// the kept figures equal the recount, a saved receipt holds the write-offs, allowances and cheque the
// window showed, and its cheque's bank and account are on the customer's file.
class ReceiptWindowAmidSequence : public WindowAmidSequence {
protected:
    void SetUp() override
    {
        WindowAmidSequence::SetUp();
        // Gives C01 a cash discount of 2, so its open items come into the window with allowances
        // already on them. The customer has to exist first, hence after the base class.
        c().exec(S("UPDATE 客戶資料 SET 現金折扣 = '2' WHERE 客戶代號 = 'C01'"));
    }
    int col(const char* heading) { return grid()->colOf(S(heading)); }
    static double amountIn(QLineEdit* box) { return QString(box->text()).remove(QLatin1Char(',')).toDouble(); }
    // The sum of write-offs is shown in a label and not in a box, so it needs an overload of its
    // own. Declaring overloads here hides those of the base class, which the using line brings
    // back.
    static double amountIn(QLabel* label) { return QString(label->text()).remove(QLatin1Char(',')).toDouble(); }
    using WindowAmidSequence::amountIn;
    QString customerWithOpenItems()
    {
        QStringList customers{S("C01"), S("C02")};
        if (pick(2)) std::swap(customers[0], customers[1]);
        for (const QString& p : customers)
            if (!c().query(S("SELECT 1 FROM 銷貨未銷明細 WHERE 客戶代號 = ? AND 未收金額 > 50"), {p}).empty()) return p;
        return {};
    }
    int firstOpenRow(int from = 1)
    {
        for (int row = from; row <= grid()->lineCount(); ++row)
            if (amountIn(row, col("未收金額")) > 50) return row;
        return 0;
    }
    QString number() { return edit("txt銷帳單號")->text().trimmed(); }
    // Either condition is enough: the cheque lies on a collection slip, or it has been cashed.
    bool locked() { return !edit("txt代收單號")->text().trimmed().isEmpty() || edit("txt已兌現")->text().trimmed() == S("Y"); }
    void typeAllowance(int row, QString& what)
    {
        const QString allowance = QString::number(1 + pick(20));
        retypeCell(row, col("折讓金額"), allowance);
        what += S(", allowance %1 on line %2").arg(allowance).arg(row);
    }
    void typeCheque(double amount, QString& what)
    {
        ui::retype(edit("txt支票金額"), QString::number(amount));
        ui::retype(edit("txt支票號碼"), S("RC%1").arg(pick(1000)));
        ui::retype(edit("txt到期日"), S("11401%1").arg(1 + pick(28), 2, 10, QLatin1Char('0')));
        edit("txt票據銀行")->setText(S("台灣銀行"));   // as a pick from the bank list leaves it
        // Just three accounts are drawn, so the same bank and account come up again for a
        // customer, and the save has to cope with one that is already on file as well as with a
        // new one.
        ui::retype(edit("txt發票人帳號"), S("ACC%1").arg(pick(3)));
        what += S(" (cheque %1 of %2)").arg(amount).arg(edit("txt發票人帳號")->text());
    }

    // The write-off lines and cheque as shown, to hold the stored receipt against.
    struct Shown {
        QStringList lines;
        QString cheque;
        double cash = 0, chequeAmount = 0;
        QString bank, account;
    };
    Shown shownNow()
    {
        Shown s;
        for (int r = 1; r <= grid()->lineCount(); ++r) {
            const double w = amountIn(r, col("本次沖帳")), a = amountIn(r, col("折讓金額")), t = amountIn(r, col("折讓稅額"));
            if (near(w, 0) && near(a, 0) && near(t, 0)) continue;   // a line without amounts is not stored
            // Written in the same form as the lines built in storedAgainst, numbers included, so
            // the two lists can be compared as text.
            s.lines << S("%1/%2-%3 %4 %5 %6").arg(grid()->textRC(r, col("批價單號")).trimmed(), grid()->textRC(r, col("銷貨單號")).trimmed(),
                                                  grid()->textRC(r, col("序")).trimmed())
                           .arg(w).arg(a).arg(t);
        }
        s.cash = amountIn(edit("txt現金"));
        s.chequeAmount = amountIn(edit("txt支票金額"));
        // Amount, number and due date in one text, matched by the one built from the stored
        // header.
        s.cheque = S("%1 %2 %3").arg(s.chequeAmount).arg(edit("txt支票號碼")->text().trimmed(), edit("txt到期日")->text().trimmed());
        s.bank = edit("txt票據銀行")->text().trimmed(), s.account = edit("txt發票人帳號")->text().trimmed();
        return s;
    }
    QString storedAgainst(const Shown& s, const QString& number, const QString& customer)
    {
        QStringList lines;
        for (const db::Row& r : c().query(S("SELECT 出庫單號, 單號, 銷貨序, 本次沖帳, 折讓金額, 折讓稅額 FROM 收款銷帳明細 WHERE 銷帳單號 = ? ORDER BY 序"), {number}))
            lines << S("%1/%2-%3 %4 %5 %6").arg(r.text(0).trimmed(), r.text(1).trimmed()).arg(r.number(2)).arg(r.number(3)).arg(r.number(4)).arg(r.number(5));
        QStringList out;
        // Comparing the whole lists covers a line too many, one missing, a wrong order and a wrong
        // amount.
        if (lines != s.lines) out << S("lines stored %1, shown %2").arg(lines.join(S("; ")), s.lines.join(S("; ")));
        const db::Row h = c().query(S("SELECT COALESCE(現金, 0), COALESCE(支票金額, 0), 支票號碼, 到期日 FROM 收款銷帳資料 WHERE 銷帳單號 = ?"), {number}).front();
        const QString cheque = S("%1 %2 %3").arg(h.number(1)).arg(h.text(2).trimmed(), h.text(3).trimmed());
        if (!near(h.number(0), s.cash) || cheque != s.cheque) out << S("cash %1 cheque %2 stored, %3 %4 shown").arg(h.number(0)).arg(cheque).arg(s.cash).arg(s.cheque);
        // A cheque typed with a bank or an account must have left that pair on the customer's
        // file. A receipt showing neither asks for nothing.
        if ((!s.bank.isEmpty() || !s.account.isEmpty()) &&
            c().query(S("SELECT 1 FROM 客戶銀行明細 WHERE 客戶代號 = ? AND COALESCE(銀行, '') = ? AND COALESCE(帳號, '') = ?"), {customer, s.bank, s.account}).empty())
            out << S("the cheque's bank %1 and account %2 not on the customer's file").arg(s.bank, s.account);
        return out.join(S("; "));
    }
    // F8: saved (`done`), the receipt as shown; or refused for a lock or for a line written off beyond
    // what it has open, changing nothing.
    QString saveShown(const QString& done, QString& what)
    {
        const Shown s = shownNow();
        const QString customer = edit("txt客戶代號")->text().trimmed();
        // Taken before each save, since whether it will be refused is learnt from the window's
        // answer.
        const QString figures = keptFigures(c());
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F8);
        const QString told = rec.lastText();
        // Nothing left written off is no receipt.
        const bool nothing = near(amountIn(ui::find<QLabel>(form, S("lbl沖帳合計"))), 0);
        // Three refusals are acceptable: more written off than is open, a receipt that is locked,
        // and one with nothing left written off. The last is accepted just when the sum shown is
        // in fact 0.
        if (told.contains(S("沖帳金額超過未收金額")) || told.contains(S("故無法「修改」或「刪除」")) ||
            (nothing && told == S("至少要有一筆銷帳資料才可儲存!"))) {
            what += S(" (refused: %1)").arg(told);
            if (keptFigures(c()) != figures) return what + S(": refused, yet the figures moved");
            rec.answer(msg::Answer::Yes);
            ui::click(tool("reload"));
            return {};
        }
        if (told != done) return fail(what + S(" not saved"));
        what += S(" -> ") + number();
        // A saved receipt is read back and held against what was shown before F8, which drift
        // alone could not tell.
        if (const QString d = storedAgainst(s, number(), customer); !d.isEmpty()) return what + S(": ") + d;
        return {};
    }

    QString create(QString& what)
    {
        const QString customer = customerWithOpenItems();
        what = S("new receipt of ") + (customer.isEmpty() ? S("nobody") : customer);
        if (customer.isEmpty()) return {};
        activate();
        ui::click(tool("add"));
        edit("txt請款年月")->clear();
        ui::retype(edit("txt客戶代號"), customer.toLower());
        ui::focus(edit("txt客戶代號"));
        key(Qt::Key_Return);
        ui::settle();
        const int row = firstOpenRow();
        if (row == 0) return fail(what + S(": no open line shown"));
        // One receipt in four is written off by hand; of the others one third pay the whole amount
        // due and two thirds a part of it.
        const int how = pick(4);
        if (how == 0) {
            // One line's open amount written off by hand, paid in cash.
            const double open = amountIn(row, col("未收金額")) - amountIn(row, col("折讓金額")) - amountIn(row, col("折讓稅額"));
            // The open amount less the allowance and tax already on the line: 1000 open with 20
            // and 1 leaves 979 to be paid. Typing the full 1000 would write off more than is open.
            ui::retype(edit("txt現金"), QString::number(open));
            retypeCell(row, col("本次沖帳"), QString::number(open));
            what += S(": line %1 written off by hand, %2").arg(row).arg(open);
        } else {
            if (pick(3) == 0) typeAllowance(row, what);
            double due = 0;
            for (int r = 1; r <= grid()->lineCount(); ++r) due += amountIn(r, col("未收金額")) - amountIn(r, col("折讓金額")) - amountIn(r, col("折讓稅額"));
            // A part is 10 to 90 % of what is due, but at least 1, so that there is something to
            // spread even when little is open.
            const double total = how == 1 ? due : std::max(1.0, std::round(due * (1 + pick(9)) / 10));
            const double cheque = pick(2) ? std::round(total / 2) : 0;
            // Cash and cheque together make the total, and both must be typed before the batch
            // write-off spreads them.
            ui::retype(edit("txt現金"), QString::number(total - cheque));
            if (cheque != 0) typeCheque(cheque, what);
            ui::click(ui::find<QPushButton>(form, S("scmd整批銷帳")));
            ui::settle();
            what += S(": %1 spread").arg(total);
        }
        if (const QString f = saveShown(S("資料儲存完畢!"), what); !f.isEmpty()) return f;
        // An accepted refusal also comes back empty, so the arrow is what tells that a receipt was
        // stored and has a number to hand over.
        if (what.contains(S(" -> "))) run->adoptReceipt(number());
        return {};
    }
    QString change(QString& what)
    {
        what = S("edit receipt ");
        if (show("收款銷帳資料", "銷帳單號", "txt銷帳單號", what).isEmpty()) return what == S("edit receipt ") ? QString() : fail(what + S(" not shown"));
        // Read before anything is typed, to mark the step in the trace.
        const bool wasLocked = locked();
        std::vector<int> written;
        for (int r = 1; r <= grid()->lineCount(); ++r)
            if (amountIn(r, col("本次沖帳")) != 0) written.push_back(r);
        // 0 sets a write-off to nothing, 1 halves it, 2 types an allowance and 3 moves cash into
        // the cheque. With no line written off, 0 and 1 end up at the last one.
        const int roll = pick(4);
        if (roll <= 1 && !written.empty()) {
            // A line's write-off halved or set to nothing, the cash lessened by as much.
            const int row = written[size_t(pick(int(written.size())))];
            const double w = amountIn(row, col("本次沖帳")), now = roll == 0 ? 0 : std::trunc(w / 2);
            retypeCell(row, col("本次沖帳"), QString::number(now));
            // The cash falls by exactly what the line gave up, so the receipt's remainder stays as
            // it was. When the only write-off is set to 0, the save is refused for having none.
            ui::retype(edit("txt現金"), QString::number(amountIn(edit("txt現金")) - (w - now)));
            what += S(" line %1 written off %2 instead of %3").arg(row).arg(now).arg(w);
        } else if (roll == 2 && grid()->lineCount() > 0) {
            const int row = 1 + pick(grid()->lineCount());
            // Typed just where more than 30 stays open beyond the write-off, which leaves room for
            // an allowance of up to 20 and its tax.
            if (amountIn(row, col("折讓金額")) == 0 && amountIn(row, col("未收金額")) - amountIn(row, col("本次沖帳")) > 30) typeAllowance(row, what);
        } else if (amountIn(edit("txt現金")) >= 2) {
            // The cash is at least 2 here, so at least 1 is moved.
            const double moved = std::trunc(amountIn(edit("txt現金")) / 2);
            ui::retype(edit("txt現金"), QString::number(amountIn(edit("txt現金")) - moved));
            // What leaves the cash is added to the cheque, so the total is the same; the voucher
            // must show the amount on the cheque account instead.
            typeCheque(amountIn(edit("txt支票金額")) + moved, what);
            what += S(", %1 of the cash into the cheque").arg(moved);
        }
        if (wasLocked) what += S(" (locked)");
        return saveShown(S("資料更新完畢!"), what);
    }
    QString remove(QString& what)
    {
        what = S("delete receipt ");
        const QString number = show("收款銷帳資料", "銷帳單號", "txt銷帳單號", what);
        if (number.isEmpty()) return what == S("delete receipt ") ? QString() : fail(what + S(" not shown"));
        const bool wasLocked = locked();
        const QString figures = keptFigures(c());
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F3);
        if (wasLocked) {
            what += S(" (locked)");
            // The notice is searched for its common part, which covers both reasons for the lock.
            if (!rec.lastText().contains(S("故無法「修改」或「刪除」"))) return fail(what + S(" not refused"));
            if (keptFigures(c()) != figures) return what + S(": refused, yet the figures moved");
            return {};
        }
        if (!rec.texts().contains(S("資料刪除完畢!"))) return fail(what + S(" not deleted"));
        run->forgetReceipt(number);
        return {};
    }

    Sequence* run = nullptr;
};

TEST_F(ReceiptWindowAmidSequence, EachTypedStepKeepsTheFiguresEqualTheRecount)
{
    Sequence sequence(c(), 89);
    run = &sequence;
    rng.seed(90);
    open(createForm(S("frm收款銷帳作業")));
    QStringList trace;
    int typed = 0, saved = 0, refused = 0;
    for (int n = 1; n <= 200; ++n) {
        QString what, failed;
        if (n % 3 == 0) {
            const int roll = pick(10);
            failed = roll < 5 ? create(what) : roll < 8 ? change(what) : remove(what);
            if (what.contains(S(" -> "))) ++saved;
            // Counts the steps that met a refusal or a locked receipt, for the expectation at the
            // end.
            if (what.contains(S("refused")) || what.contains(S("(locked)"))) ++refused;
            what = S("window: ") + what;
            ++typed;
        } else
            what = sequence.step();
        trace << S("%1: ").arg(n) + what;
        ASSERT_EQ(failed, QString()) << last(trace).toStdString();
        const QString found = drift(c());
        ASSERT_TRUE(found.isEmpty()) << last(trace).toStdString() << "\n" << found.toStdString();
    }
    EXPECT_GE(typed, 60);
    EXPECT_GE(saved, 20);
    // Makes sure that the run did come upon refusals; otherwise the promise that they change
    // nothing would have gone untested.
    EXPECT_GE(refused, 2);
}

} // namespace
