// Billing and receipt saves, renumberings and deletes in one table-driven run: after every step
// each billing header is the signed total of its lines, every voucher balances, each priced line's
// 已收金額 equals the stored receipt lines against it and 每月請款 shows the open amount the open
// items add up to. Refused steps leave the database as it was: a paid line is neither removed nor
// repriced, nor a paid document given to another customer.
#include "BillingTestSupport.h"
#include "common/core/RuleViolation.h"
#include "sales/ReceiptDocument.h"
#include <functional>

using namespace bt;

namespace {

// Every voucher's debits equal its credits.
QString vouchersBalance(db::Connection& c)
{
    QStringList out;
    // The left join keeps a voucher that has no detail lines, which then passes as 0 against 0.
    // Detail lines whose voucher is gone never reach this query; the count at the end of the test
    // looks for those.
    for (const db::Row& r : c.query(S("SELECT v.單號, COALESCE(SUM(d.借方金額), 0), COALESCE(SUM(d.貸方金額), 0) FROM 轉帳傳票作業 v "
                                      "LEFT JOIN 轉帳傳票作業明細 d ON d.ID = v.ID GROUP BY v.單號")))
        if (!st::near(r.number(1), r.number(2))) out << S("%1: %2 / %3").arg(r.text(0)).arg(r.number(1)).arg(r.number(2));
    return out.join(S("; "));
}

// Per customer, the monthly statement's open amount is the sum of the open items.
QString statementMatchesOpenItems(db::Connection& c)
{
    QStringList out;
    // Both amounts are summed in their own subquery, because joining the two sources would repeat
    // rows and inflate the sums. The walk starts from the customer master, so a customer with
    // nothing open compares 0 with 0, and amounts under a code missing from the master are not
    // compared.
    for (const db::Row& r : c.query(S("SELECT k.客戶代號, (SELECT COALESCE(SUM(m.未收金額), 0) FROM 每月請款 m WHERE m.客戶代號 = k.客戶代號), "
                                      "(SELECT COALESCE(SUM(o.未收金額), 0) FROM 銷貨未銷明細 o WHERE o.客戶代號 = k.客戶代號) FROM 客戶資料 k")))
        if (!st::near(r.number(1), r.number(2)))
            out << S("%1: 每月請款 %2, open items %3").arg(r.text(0)).arg(r.number(1)).arg(r.number(2));
    return out.join(S("; "));
}

// Builds an unsaved receipt for C01 with a single line. The sale, billing number and sales line
// together name the priced line it pays, the same three values receivedMatchesReceipts joins on.
// The header's cash covers the written-off amount alone: with 5000, 100 and 5 the cash is 5000
// while the line clears 5105.
DocumentModel receiptOn(const QString& sale, const QString& bill, int line, double amount, double allowance = 0, double tax = 0)
{
    DocumentModel d;
    d.header[S("日期")] = S("1140105");
    d.header[S("客戶代號")] = S("C01");
    d.header[S("現金")] = amount;
    d.header[S("支票金額")] = 0.0;
    d.header[S("現金會計科目")] = S("1101");
    d.header[S("支票會計科目")] = S("1121");
    d.header[S("折讓會計科目")] = S("4191");
    d.header[S("貸方會計科目")] = S("1201");
    d.addLine({{S("單號"), sale}, {S("出庫單號"), bill}, {S("銷貨序"), line}, {S("紙品代號"), S("P01")}, {S("本次沖帳"), amount},
               {S("折讓金額"), allowance}, {S("折讓稅額"), tax}});
    return d;
}

class BillingSequenceTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        billingSwitches(false);
        st::prepare(c());
        // These are the cash, cheque and allowance accounts that receiptOn puts in its header.
        c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('1101', '現金'), ('1121', '應收票據'), ('4191', '銷貨折讓')"));
        s1 = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 10}, {"P02", 5}, {"P03", 4}}));
        s2 = SaveDocument(c(), SalesDocument(), st::sale("銷退", {{"P01", 3}}));
    }
    // The result is dereferenced unchecked, so the number must be that of a stored document. Steps
    // that renumber therefore assign the new number back to a or b.
    DocumentModel load(const QString& n) { return *LoadDocument(c(), BillingDocument(), n); }
    QString s1, s2;
};

TEST_F(BillingSequenceTest, EveryStepKeepsTotalsVouchersReceiptsAndStatementsInStep)
{
    // The steps capture these by reference and read them when they run, not when the table is
    // built. Each is filled by an earlier step, so the order of the table matters.
    QString a, b, r1, r2;
    struct Step {
        const char* what;
        std::function<void()> run;
        bool refused = false;
    };
    const std::vector<Step> steps = {
        {"price sale 1 line 1 and the return", [&] {
             // The sale gives 9000 plus 450 tax and the return 2700 plus 135, so the signed total
             // of A is 9450 - 2835 = 6615.
             a = SaveDocument(c(), BillingDocument(), billing("C01", {{"銷貨", "P01", 10, 900, 5, "令", s1, 1},
                                                                      {"銷退", "P01", 3, 900, 5, "令", s2, 1}}));
         }},
        {"price sale 1 line 2 in a second document", [&] {
             b = SaveDocument(c(), BillingDocument(), billing("C01", {{"銷貨", "P02", 5, 190, 5, "磅", s1, 2}}));
         }},
        {"a receipt with allowance and its tax on A", [&] { r1 = SaveDocument(c(), ReceiptDocument(), receiptOn(s1, a, 1, 5000, 100, 5)); }},
        {"a receipt on B", [&] { r2 = SaveDocument(c(), ReceiptDocument(), receiptOn(s1, b, 2, 500)); }},
        {"A edited: sale 1 line 3 added", [&] {
             // A already has a receipt here. The edit is accepted because the paid line goes back
             // unchanged and only a new one, 160 plus 8 tax, is added.
             DocumentModel d = load(a);
             d.addLine(pricedLine({"銷貨", "P03", 4, 40, 5, "張", s1, 3}));
             SaveDocument(c(), BillingDocument(), d);
         }},
        {"A renumbered", [&] {
             DocumentModel d = load(a);
             // The receipt r1 still stands against A, so its line has to follow to the new number;
             // otherwise the check after this step reports a receipt line without its priced line.
             d.header[S("出庫單號")] = S("1131231050");
             a = SaveDocument(c(), BillingDocument(), d);
         }},
        {"A deleted while paid", [&] { RemoveDocument(c(), BillingDocument(), a); }, true},
        {"A's paid line removed", [&] {
             DocumentModel d = load(a);
             d.removeLine(d.lines().front().number);
             SaveDocument(c(), BillingDocument(), d);
         }, true},
        {"A's paid line repriced", [&] {
             DocumentModel d = load(a);
             DocumentLine& l = *d.line(d.lines().front().number);
             // Subtotal, tax and total follow the new price as pricedLine would reckon them: 10 x
             // 950 = 9500, 5 % of it 475, together 9975.
             l.values[S("單價")] = 950.0;
             l.values[S("小計")] = 9500.0;
             l.values[S("稅額")] = 475.0;
             l.values[S("合計")] = 9975.0;
             SaveDocument(c(), BillingDocument(), d);
         }, true},
        {"A's customer changed while paid", [&] {
             DocumentModel d = load(a);
             d.header[S("客戶代號")] = S("C02");
             SaveDocument(c(), BillingDocument(), d);
         }, true},
        {"B's line priced again in A", [&] {
             DocumentModel d = load(a);
             d.addLine(pricedLine({"銷貨", "P02", 5, 190, 5, "磅", s1, 2}));
             SaveDocument(c(), BillingDocument(), d);
         }, true},
        {"the receipt on A edited down", [&] {
             DocumentModel d = *LoadDocument(c(), ReceiptDocument(), r1);
             // The cash is lowered with the line so that the receipt still agrees with itself.
             // Allowance and tax stay, which takes the amount cleared from 5105 to 2105.
             d.line(d.lines().front().number)->values[S("本次沖帳")] = 2000.0;
             d.header[S("現金")] = 2000.0;
             SaveDocument(c(), ReceiptDocument(), d);
         }},
        {"the receipt on A deleted", [&] { RemoveDocument(c(), ReceiptDocument(), r1); }},
        {"A deleted", [&] { RemoveDocument(c(), BillingDocument(), a); }},
        {"B renumbered while paid", [&] {
             DocumentModel d = load(b);
             d.header[S("出庫單號")] = S("1131231060");
             b = SaveDocument(c(), BillingDocument(), d);
         }},
        {"the receipt on B deleted", [&] { RemoveDocument(c(), ReceiptDocument(), r2); }},
        {"B deleted", [&] { RemoveDocument(c(), BillingDocument(), b); }},
    };
    for (const Step& s : steps) {
        const QString before = test::DumpDatabase(c());
        if (s.refused) {
            // Only a RuleViolation counts as a refusal; a database error thrown instead fails the
            // step. The dump compared next shows that nothing was left half written.
            EXPECT_THROW(s.run(), RuleViolation) << s.what;
            EXPECT_EQ(test::DumpDatabase(c()), before) << s.what;
        } else {
            // A failure here ends the test, since later steps need the numbers and the state this
            // one leaves. A refused step changes nothing, so its checks let the run go on.
            ASSERT_NO_THROW(s.run()) << s.what;
        }
        // This b lists the broken rules and hides the document number b inside the loop body; the
        // steps still work on the outer one.
        QStringList b = broken(c());
        for (const QString& x : {vouchersBalance(c()), statementMatchesOpenItems(c())})
            if (!x.isEmpty()) b << x;
        EXPECT_TRUE(b.isEmpty()) << s.what << ": " << b.join(S("\n")).toStdString();
    }
    // With both documents deleted no header may remain, and no voucher line either, which the
    // balance check could not see without its voucher.
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨出庫資料")).toInt(), 0);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細")).toInt(), 0);
}

} // namespace
