// Invoice backfill: the document templates, the amounts and invoice numbers it writes on the priced
// lines, the billing documents re-totalled with their vouchers, and its refusals.
#include "BillingTestSupport.h"
#include "support/EditLogin.h"
#include "accounting/Vouchers.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "sales/BackfillDocument.h"
#include "sales/ReceiptDocument.h"

using namespace bt;

namespace {

// C01's billing document 1131231001 (S1, `lines` lines of 1050 * i) and C02's 1131231002 (S2).
void prepareBackfill(db::Connection& c, int count = 10)
{
    // C01 must be billed before C02: the documents are numbered in the order they are saved, and
    // backfillLine relies on C01 having suffix 001 and C02 having 002.
    st::prepare(c);
    for (const char* customer : {"C01", "C02"}) {
        std::vector<Priced> lines;
        for (int i = 1; i <= count; ++i) lines.push_back({"銷貨", "P01", double(i), 1000, 5, "令", S(customer) == S("C01") ? S("S1") : S("S2"), i});
        SaveDocument(c, BillingDocument(), billing(customer, lines));
    }
}

// A negative net or tax means "use the line's own amount", while 0 is taken as a real amount. A
// tax left out follows the net actually used: backfillLine("C01", 2, 1900) gives 1900 + 95 = 1995,
// against the priced 2100. With both left out the amounts equal the priced line's, so saving
// changes no money.
DocumentValues backfillLine(const char* customer, int line, double net = -1, double tax = -1)
{
    const bool first = S(customer) == S("C01");
    const double n = net < 0 ? 1000.0 * line : net, t = tax < 0 ? std::round(n * 0.05) : tax;
    return {{S("出庫單號"), kBillDate + (first ? S("001") : S("002"))}, {S("銷貨單號"), first ? S("S1") : S("S2")}, {S("銷貨序"), line},
            {S("單別"), S("銷貨")}, {S("紙品代號"), S("P01")}, {S("小計"), n}, {S("稅額"), t}, {S("合計"), n + t}};
}

// The header carries no document number, so the save assigns one. That number follows the pinned
// date of the fixture, not the invoice date set here.
DocumentModel backfill(const char* customer, const char* invoice, const std::vector<DocumentValues>& lines)
{
    DocumentModel d;
    d.header[S("發票日期")] = S("1131231");
    d.header[S("客戶代號")] = S(customer);
    d.header[S("發票號碼")] = S(invoice);
    for (const DocumentValues& l : lines) d.addLine(l);
    return d;
}

// Every priced line carries the invoice number of the backfill document that names it, and none
// other names a backfill's invoice.
QString invoicesFollowBackfills(db::Connection& c)
{
    // The comparison runs from the priced lines, so it catches both a number that no backfill
    // accounts for and a backfill whose number never reached its line. MAX keeps the subquery to
    // one value, and COALESCE turns "no backfill" into an empty text that matches an uninvoiced
    // line. An empty result means the rule holds.
    QStringList out;
    for (const db::Row& r : c.query(S("SELECT d.出庫單號, d.序, COALESCE(d.發票號碼, ''), COALESCE((SELECT MAX(h.發票號碼) FROM 補填發票明細 b "
                                      "JOIN 補填發票資料 h ON h.單號 = b.單號 WHERE b.出庫單號 = d.出庫單號 AND b.銷貨單號 = d.銷貨單號 "
                                      "AND b.銷貨序 = d.銷貨序), '') FROM 銷貨出庫明細 d")))
        if (r.text(2).trimmed() != r.text(3).trimmed())
            out << S("%1/%2: %3 / %4").arg(r.text(0)).arg(r.number(1)).arg(r.text(2), r.text(3));
    return out.join(S("; "));
}

// The invoice number is part of the key, so a changed number shows up as one entry gone and
// another added. Uninvoiced lines make no entry. Amounts are left out because deleting a backfill
// does not restore them.
test::Balances backfillBalances(db::Connection& c)
{
    test::Balances out;
    for (const db::Row& r : c.query(S("SELECT 出庫單號, 序, 發票號碼 FROM 銷貨出庫明細")))
        if (!r.text(2).trimmed().isEmpty()) out[S("發票 %1/%2 %3").arg(r.text(0)).arg(r.number(1)).arg(r.text(2).trimmed())] = 1;
    return out;
}

test::DocumentCase backfillCase()
{
    test::DocumentCase k;
    k.type = &BackfillDocument();
    // Forty lines for each customer, because newDocument asks for line numbers up to 40.
    k.prepare = [](db::Connection& c) { prepareBackfill(c, 40); };
    // Each document its own line: ten workstations save forty documents.
    k.newDocument = [](int i) {
        const char* customer = i % 2 ? "C02" : "C01";
        return backfill(customer, "AB12345678", {backfillLine(customer, i % 40 + 1)});
    };
    k.edit = [](DocumentModel& d) {
        const char* customer = d.text(S("客戶代號")) == S("C01") ? "C01" : "C02";
        d.header[S("發票號碼")] = S("AB12345679");
        // The sequence has to be read before the line is removed, since the model holds just this
        // one line. Adding the same line back makes a single save both drop and take it, under a
        // new invoice number.
        const int line = int(d.lines().front().amount(S("銷貨序")));
        d.removeLine(d.lines().front().number);
        d.addLine(backfillLine(customer, line));
    };
    k.balances = backfillBalances;
    k.invariants = {invoicesFollowBackfills, st::billingMatchesLines, receivedMatchesReceipts};
    return k;
}

class BackfillDocumentTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        // 2025-01-10 is 1140110 in the ROC calendar, the prefix of the document numbers expected
        // below, such as 1140110001.
        today = std::make_unique<ScopedToday>(QDate(2025, 1, 10));
        EditLogin([&](LoginSettings& s) {
            s.switches.autoPricing = S("");
            s.switches.autoPricingAccumulate = S("");
            s.switches.noAutoVoucher = S("");
            s.switches.custPriceWriteBack = S("");
        });
    }
    void TearDown() override
    {
        today.reset();
        test::DbTest::TearDown();
    }
    QString save(const DocumentModel& d) { return SaveDocument(c(), BackfillDocument(), d); }
    // Reads C01's billing document only. The columns are 0 net, 1 tax, 2 total and 3 invoice
    // number. The line must exist, as the first row is taken unchecked.
    db::Row priced(int line)
    {
        return c().query(S("SELECT 小計, 稅額, 合計, 發票號碼 FROM 銷貨出庫明細 WHERE 出庫單號 = ? AND 銷貨序 = ?"), {kBillDate + S("001"), line})[0];
    }
    std::unique_ptr<ScopedToday> today;
};

TEST_F(BackfillDocumentTest, EveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(backfillCase()); }
TEST_F(BackfillDocumentTest, TenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(backfillCase()); }
TEST_F(BackfillDocumentTest, EditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(backfillCase()); }
TEST_F(BackfillDocumentTest, SavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(backfillCase()); }

// The invoice's amounts replace the line's; the billing document and its voucher follow.
TEST_F(BackfillDocumentTest, AmountsReTotalTheBillingDocumentAndItsVoucher)
{
    prepareBackfill(c());
    const QString n = save(backfill("C01", "AB12345678", {backfillLine("C01", 1, 990, 50), backfillLine("C01", 2)}));
    EXPECT_EQ(n, S("1140110001"));
    EXPECT_EQ(priced(1).number(0), 990);
    EXPECT_EQ(priced(1).number(2), 1040);
    EXPECT_EQ(priced(1).text(3), S("AB12345678"));
    EXPECT_EQ(priced(3).text(3), S(""));
    EXPECT_EQ(st::billingMatchesLines(c()), QString());
    const double total = db::jetVal(c().scalar(S("SELECT 稅後金額 FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {kBillDate + S("001")}));
    EXPECT_EQ(total, 55 * 1050 - 1050 + 1040);
    // A line taken off the document loses the number; a delete frees the rest.
    DocumentModel d = *LoadDocument(c(), BackfillDocument(), n);
    // The edit starts from the loaded document: a newly built one bearing a stored number is
    // refused as a duplicate, as the next test shows.
    d.removeLine(d.lines().back().number);
    save(d);
    EXPECT_EQ(priced(2).text(3), S(""));
    EXPECT_EQ(priced(1).text(3), S("AB12345678"));
    RemoveDocument(c(), BackfillDocument(), n);
    EXPECT_EQ(priced(1).text(3), S(""));
    EXPECT_EQ(priced(1).number(0), 990);   // the invoice's amounts stay
    EXPECT_EQ(invoicesFollowBackfills(c()), QString());
}

TEST_F(BackfillDocumentTest, RefusalsLeaveTheDatabaseAsItWas)
{
    prepareBackfill(c());
    const QString first = save(backfill("C01", "AB12345678", {backfillLine("C01", 1)}));
    // A receipt pays line 2.
    DocumentModel r;
    r.header[S("日期")] = S("1140110");
    r.header[S("客戶代號")] = S("C01");
    r.header[S("現金")] = 100.0;
    r.header[S("貸方會計科目")] = S("1201");
    r.header[S("現金會計科目")] = S("1201");
    r.addLine({{S("單號"), S("S1")}, {S("出庫單號"), kBillDate + S("001")}, {S("銷貨序"), 2}, {S("本次沖帳"), 100.0}});
    SaveDocument(c(), ReceiptDocument(), r);
    // The document is taken by value, so each case changes its own copy and `plain` stays intact
    // for the next.
    auto with = [](DocumentModel d, const char* column, const QVariant& value) {
        d.header[S(column)] = value;
        return d;
    };
    const DocumentModel plain = backfill("C01", "AB12345679", {backfillLine("C01", 3)});
    const struct {
        const char* name;
        DocumentModel doc;
        const char* message;
    } cases[] = {
        {"no customer", with(plain, "客戶代號", S("")), "「客戶」欄位不可為空白!"},
        {"an invoice date that is no day", with(plain, "發票日期", S("1131232")), "「發票日期」日期輸入錯誤!"},
        {"a number that is taken", with(plain, "單號", first), "單號重複!"},
        {"another customer's line", backfill("C01", "AB12345679", {backfillLine("C02", 3)}),
         "批價單號 1131231002 銷貨單號 S2-3 不是此客戶的批價資料!"},
        {"a line on another backfill", backfill("C01", "AB12345679", {backfillLine("C01", 1)}),
         "批價單號 1131231001 銷貨單號 S1-1 已在補填單 1140110001!"},
        {"a line twice", backfill("C01", "AB12345679", {backfillLine("C01", 3), backfillLine("C01", 3)}),
         "批價單號 1131231001 銷貨單號 S1-3 重複!"},
        {"new amounts on a line with money received", backfill("C01", "AB12345679", {backfillLine("C01", 2, 1900)}),
         "批價單號 1131231001 銷貨單號 S1-2 已收款, 金額不可變更!"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Dumped afresh for each case, so a difference points to the case named in the trace.
        const QString before = test::DumpDatabase(c());
        EXPECT_EQ(test::RefusalOf([&] { save(k.doc); }), S(k.message));
        EXPECT_EQ(test::DumpDatabase(c()), before);
    }
    // The paid line with its own amounts takes the invoice.
    EXPECT_NO_THROW(save(backfill("C01", "AB12345679", {backfillLine("C01", 2)})));
    // Being paid blocks a change of amounts, not the invoice number.
    EXPECT_EQ(priced(2).text(3), S("AB12345679"));
    // A line whose priced line is gone is stored with the others and writes nothing anywhere.
    const QString kept = save(backfill("C01", "AB12345670", {backfillLine("C01", 3), backfillLine("C01", 11)}));
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 補填發票明細 WHERE 單號 = ?"), {kept})), 2);
    EXPECT_EQ(priced(3).text(3), S("AB12345670"));
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 銷貨出庫明細 WHERE 發票號碼 = 'AB12345670'"))), 1);
    EXPECT_EQ(st::billingMatchesLines(c()), QString());
    EXPECT_EQ(invoicesFollowBackfills(c()), QString());
}

} // namespace
