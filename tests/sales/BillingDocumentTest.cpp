// The billing document and its one save: the document templates, a run over sales lines priced,
// paid, renumbered and deleted with totals, received amounts and vouchers checked after each step,
// refusals that leave the database as it was, the price memory and the credit warnings.
#include "BillingTestSupport.h"
#include "support/EditLogin.h"
#include "accounting/Vouchers.h"
#include "common/core/RuleViolation.h"
#include "pricing/PriceLookup.h"
#include "sales/BillingDocument.h"
#include "sales/SalesBilling.h"

using namespace bt;

namespace {

// The i-th document of the templates: two sales lines and a return, for C01 or C02.
test::DocumentCase billingCase()
{
    test::DocumentCase k;
    k.type = &BillingDocument();
    k.prepare = st::prepare;
    k.newDocument = [](int i) {
        const double rate = i % 2 ? 0 : 5;
        return billing(i % 2 ? "C02" : "C01", {{"銷貨", "P01", 2.0 + i, 900, rate},
                                               {"銷貨", "P02", 3, 190.5, rate, "磅"},
                                               {"銷退", "P03", 1, 40, rate, "張"}});
    };
    k.edit = [](DocumentModel& d) {
        d.header[S("備註")] = S("改過");
        d.line(d.lines().front().number)->values = pricedLine({"銷貨", "P01", 7, 880});
        d.removeLine(d.lines().back().number);
        d.addLine(pricedLine({"銷退", "P02", 2, 150, 5, "磅"}));
    };
    k.balances = st::balances;
    k.invariants = {st::billingMatchesLines, receivedMatchesReceipts, st::openBillingsKept};
    return k;
}

class BillingDocumentTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        billingSwitches(true);
    }
    QString save(const DocumentModel& d) { return SaveDocument(c(), BillingDocument(), d); }
    DocumentModel load(const QString& number) { return *LoadDocument(c(), BillingDocument(), number); }
    double number(const QString& sql, const db::Params& params = {}) { return db::jetVal(c().scalar(sql, params)); }
    void receive(const QString& sale, int line, const QString& bill, double amount, double allowance = 0, double tax = 0)
    {
        const int n = int(number(S("SELECT COUNT(*) FROM 收款銷帳明細")));
        c().exec(S("INSERT INTO 收款銷帳明細 (銷帳單號, 序, 單號, 出庫單號, 銷貨序, 原本次沖帳, 原折讓金額, 原折讓稅額) "
                   "VALUES ('R0001', ?, ?, ?, ?, ?, ?, ?)"),
                 {n + 1, sale, bill, line, amount, allowance, tax});
    }
};

TEST_F(BillingDocumentTest, EveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(billingCase()); }
TEST_F(BillingDocumentTest, TenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(billingCase()); }
TEST_F(BillingDocumentTest, EditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(billingCase()); }
TEST_F(BillingDocumentTest, SavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(billingCase()); }

// Ten workstations price overlapping pairs of one sale's lines at once: a line is priced once,
// whoever comes second is refused.
TEST_F(BillingDocumentTest, TenWorkstationsNeverPriceOneSalesLineTwice)
{
    st::prepare(c());
    const QString s = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}, {"P01", 2}, {"P01", 3}, {"P01", 4}, {"P01", 5}}));
    const std::vector<int> statuses = test::RunWorkstations(10, [&](db::Connection& w, int p) {
        const int first = p % 5 + 1, second = (p + 1) % 5 + 1;
        try {
            SaveDocument(w, BillingDocument(), billing("C01", {{"銷貨", "P01", double(first), 900, 5, "令", s, first},
                                                               {"銷貨", "P01", double(second), 900, 5, "令", s, second}}));
            return 0;
        } catch (const RuleViolation&) {
            return 1;
        }
    });
    const auto saved = std::count(statuses.begin(), statuses.end(), 0);
    EXPECT_EQ(saved + std::count(statuses.begin(), statuses.end(), 1), 10);
    EXPECT_GE(saved, 1);
    EXPECT_EQ(number(S("SELECT COUNT(*) FROM 銷貨出庫明細")), 2 * saved);
    const QStringList b = broken(c());
    EXPECT_TRUE(b.isEmpty()) << b.join(S("\n")).toStdString();
}

// A line whose rounded total is one more than its subtotal and tax: the customer owes the total,
// the tax stays the tax and the revenue takes the difference, so the voucher still balances.
TEST_F(BillingDocumentTest, TheVoucherBalancesWhenALinesTotalIsRoundedApart)
{
    st::prepare(c());
    const QString s = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 10}}));
    const QString b = save(billing("C01", {{"銷貨", "P01", 10, 900, 5, "令", s, 1}}));
    c().exec(S("UPDATE 銷貨出庫明細 SET 合計 = 合計 + 1 WHERE 出庫單號 = ?"), {b});
    SettleBillingDocuments(c(), {b});
    const db::Rows v = c().query(S("SELECT SUM(d.借方金額), SUM(d.貸方金額), MAX(d.借方金額) FROM 轉帳傳票作業 v "
                                   "JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ?"),
                                 {S("銷貨") + b});
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].number(0), v[0].number(1));
    EXPECT_EQ(v[0].number(2), 9451) << "the customer's total";
    const QStringList bad = broken(c());
    EXPECT_TRUE(bad.isEmpty()) << bad.join(S("\n")).toStdString();
}

// Whatever amounts a writer hands over, a line is stored with its 小計 and 稅額 in whole units (halves
// away from zero) and 合計 their sum, and the header and voucher follow them.
TEST_F(BillingDocumentTest, ALinesAmountsAreWholeAndItsTotalTheirSum)
{
    st::prepare(c());
    const QString s = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 10}}));
    DocumentModel d = billing("C01", {{"銷貨", "P01", 10, 900, 5, "令", s, 1}});
    DocumentValues& v = d.line(d.lines().front().number)->values;
    v[S("小計")] = 100.5;
    v[S("稅額")] = 5.4;
    v[S("合計")] = 999;
    const QString b = save(d);
    const db::Row line = c().query(S("SELECT 小計, 稅額, 合計 FROM 銷貨出庫明細 WHERE 出庫單號 = ?"), {b}).front();
    EXPECT_EQ(QStringList({NumberToText(line.number(0)), NumberToText(line.number(1)), NumberToText(line.number(2))}),
              QStringList({S("101"), S("5"), S("106")}));
    const db::Row header = c().query(S("SELECT 總計, 稅額, 稅後金額 FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {b}).front();
    EXPECT_EQ(QStringList({NumberToText(header.number(0)), NumberToText(header.number(1)), NumberToText(header.number(2))}),
              QStringList({S("101"), S("5"), S("106")}));
    const QStringList bad = broken(c());
    EXPECT_TRUE(bad.isEmpty()) << bad.join(S("\n")).toStdString();
}

// Sales lines priced, paid, edited, renumbered and deleted: after every step each header is the
// signed total of its lines, each voucher matches it and each 已收金額 equals its receipts.
TEST_F(BillingDocumentTest, PricingSalesLinesKeepsTotalsReceiptsAndVoucherInStep)
{
    st::prepare(c());
    const QString s = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 10}, {"P02", 5}}));
    const QString r = SaveDocument(c(), SalesDocument(), st::sale("銷退", {{"P01", 3}}));
    auto unpriced = [&] { return number(S("SELECT COUNT(*) FROM 銷貨明細查詢 WHERE 客戶代號 = 'C01'")); };
    ASSERT_EQ(unpriced(), 3);
    auto header = [&](const QString& n) {
        return c().query(S("SELECT 總計, 稅額, 稅後金額, 客戶簡稱 FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {n}).front();
    };
    auto expectInStep = [&](const char* step) {
        const QStringList b = broken(c());
        EXPECT_TRUE(b.isEmpty()) << step << ": " << b.join(S("\n")).toStdString();
    };

    // Sale 9000 + 450 tax, return 2700 + 135.
    const QString b = save(billing("C01", {{"銷貨", "P01", 10, 900, 5, "令", s, 1}, {"銷退", "P01", 3, 900, 5, "令", r, 1}}));
    expectInStep("saved");
    EXPECT_EQ(b, kBillDate + S("001"));
    EXPECT_NEAR(header(b).number(0), 6300, 1e-6);
    EXPECT_NEAR(header(b).number(2), 6615, 1e-6);
    EXPECT_EQ(header(b).text(3).trimmed(), S("甲紙行"));
    EXPECT_EQ(c().scalar(S("SELECT DATE FROM 轉帳傳票作業 WHERE 單號 = ?"), {S("銷貨") + b}).toString().trimmed(), kBillDate);
    EXPECT_EQ(unpriced(), 1);
    const QString voucherId = FindAutomaticVoucher(c(), kVoucherTagSales, b);

    // Money received against the sale line; an edit that adds P02 re-sums it.
    receive(s, 1, b, 1000, 200, 10);
    DocumentModel d = load(b);
    d.addLine(pricedLine({"銷貨", "P02", 5, 190, 5, "磅", s, 2}));
    save(d);
    expectInStep("edited with a receipt");
    EXPECT_NEAR(number(S("SELECT 已收金額 FROM 銷貨出庫明細 WHERE 出庫單號 = ? AND 銷貨單號 = ? AND 銷貨序 = 1"), {b, s}), 1210, 1e-6);
    EXPECT_NEAR(header(b).number(0), 6300 + 950, 1e-6);
    EXPECT_EQ(unpriced(), 0);

    // Renumbered: the receipts and the voucher (its ID kept) follow.
    d = load(b);
    d.header[S("出庫單號")] = S("1131231009");
    const QString b2 = save(d);
    expectInStep("renumbered");
    EXPECT_EQ(FindAutomaticVoucher(c(), kVoucherTagSales, b2), voucherId);
    EXPECT_NEAR(number(S("SELECT SUM(已收金額) FROM 銷貨出庫明細 WHERE 出庫單號 = ?"), {b2}), 1210, 1e-6);

    // Paid: neither deleted nor the paid line removed.
    const QString before = test::DumpDatabase(c());
    EXPECT_THROW(RemoveDocument(c(), BillingDocument(), b2), RuleViolation);
    d = load(b2);
    d.removeLine(d.lines().front().number);
    EXPECT_THROW(save(d), RuleViolation);
    EXPECT_EQ(test::DumpDatabase(c()), before);

    // The receipt gone, a save re-sums to 0 and the document may go: its voucher with it, its
    // sales lines unpriced again.
    c().exec(S("DELETE FROM 收款銷帳明細"));
    save(load(b2));
    expectInStep("receipt removed");
    RemoveDocument(c(), BillingDocument(), b2);
    expectInStep("deleted");
    EXPECT_EQ(number(S("SELECT COUNT(*) FROM 銷貨出庫明細")), 0);
    EXPECT_EQ(number(S("SELECT COUNT(*) FROM 轉帳傳票作業明細")), 0);
    EXPECT_EQ(unpriced(), 3);
}

// A save writes again only the lines whose 已收金額 differs from their receipts: whatever a line held
// (null, stale, right), after the save it holds its receipts' sum, 0 without any; a new line starts
// at 0, or at what stray receipts against its number and sales line add up to.
TEST_F(BillingDocumentTest, EveryLinesReceivedAmountIsItsReceiptsWhateverItHeld)
{
    st::prepare(c());
    const QString s = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}, {"P01", 2}, {"P01", 3}, {"P01", 4}, {"P01", 5}, {"P01", 6}}));
    struct Case {
        int saleLine;
        QVariant held;           // 已收金額 written before the save
        double received[3];      // a receipt against the line: write-off, allowance, tax (none when all 0)
        double expected;
    };
    const std::vector<Case> cases = {
        {1, 0.0, {1000, 200, 10}, 1210},   // stale
        {2, QVariant(), {0, 0, 0}, 0},     // null, no receipts
        {3, 500.0, {500, 0, 0}, 500},      // right
        {4, 77.0, {0, 0, 0}, 0},           // wrong, no receipts
        {5, QVariant(), {-40, 0, 0}, -40}, // null, a receipt of a return
    };
    std::vector<Priced> lines;
    for (const Case& k : cases) lines.push_back({"銷貨", "P01", double(k.saleLine), 900, 5, "令", s, k.saleLine});
    const QString b = save(billing("C01", lines));
    for (const Case& k : cases) {
        if (k.received[0] != 0 || k.received[1] != 0 || k.received[2] != 0) receive(s, k.saleLine, b, k.received[0], k.received[1], k.received[2]);
        c().exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = ? WHERE 出庫單號 = ? AND 銷貨序 = ?"), {k.held, b, k.saleLine});
    }
    save(load(b));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.saleLine);
        const QVariant v = c().scalar(S("SELECT 已收金額 FROM 銷貨出庫明細 WHERE 出庫單號 = ? AND 銷貨序 = ?"), {b, k.saleLine});
        ASSERT_FALSE(v.isNull());
        EXPECT_NEAR(v.toDouble(), k.expected, 1e-9);
    }

    // A new document under a typed number that stray receipts already name.
    const QString typed = kBillDate + S("050");
    receive(s, 6, typed, 300);
    DocumentModel fresh = billing("C01", {{"銷貨", "P01", 6, 900, 5, "令", s, 6}, {"銷貨", "P02", 1, 100}});
    fresh.header[S("出庫單號")] = typed;
    save(fresh);
    const db::Rows got = c().query(S("SELECT 序, 已收金額 FROM 銷貨出庫明細 WHERE 出庫單號 = ? ORDER BY 序"), {typed});
    ASSERT_EQ(got.size(), 2);
    EXPECT_NEAR(got[0].number(1), 300, 1e-9);
    EXPECT_FALSE(got[1].isNull(1));
    EXPECT_EQ(got[1].number(1), 0);
    const QStringList bad = broken(c());
    EXPECT_TRUE(bad.isEmpty()) << bad.join(S("\n")).toStdString();
}

TEST_F(BillingDocumentTest, RefusalsLeaveTheDatabaseAsItWas)
{
    st::prepare(c());
    const QString s = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 10}, {"P02", 5}}));
    const DocumentModel plain = billing("C01", {{"銷貨", "P01", 10, 900, 5, "令", s, 1}});
    auto with = [](DocumentModel d, const char* column, const QVariant& value) {
        d.header[S(column)] = value;
        return d;
    };
    using Act = std::function<void(BillingDocumentTest&)>;
    DocumentModel stale;
    const struct {
        const char* name;
        Act setup, act;
        const char* message;
    } cases[] = {
        {"no customer", {}, [&](BillingDocumentTest&) { save(with(plain, "客戶代號", S(""))); }, "「客戶代號」欄位不可為空白!"},
        {"an unknown customer", {}, [&](BillingDocumentTest&) { save(with(plain, "客戶代號", S("C99"))); },
         "「客戶代號」欄位不可為空白!"},
        {"an empty billing date", {}, [&](BillingDocumentTest&) { save(with(plain, "出庫日期", S(""))); },
         "「出庫日期」日期輸入錯誤!"},
        {"an empty billing date with a typed number", {},
         [&](BillingDocumentTest&) { save(with(with(plain, "出庫日期", S("")), "出庫單號", S("1131231001"))); },
         "「出庫日期」日期輸入錯誤!"},
        {"a billing date that is no day", {}, [&](BillingDocumentTest&) { save(with(plain, "出庫日期", S("1131232"))); },
         "「出庫日期」日期輸入錯誤!"},
        {"an empty billing month", {}, [&](BillingDocumentTest&) { save(with(plain, "請款年月", S(""))); },
         "「請款年月」日期輸入錯誤!"},
        {"a billing month that is no month", {}, [&](BillingDocumentTest&) { save(with(plain, "請款年月", S("11313"))); },
         "「請款年月」日期輸入錯誤!"},
        {"no line", {}, [&](BillingDocumentTest&) { save(billing("C01", {})); }, "至少要有一筆紙品出庫資料才可儲存!"},
        {"a typed number that is taken", [&](BillingDocumentTest&) { save(with(plain, "出庫單號", S("1131231001"))); },
         [&](BillingDocumentTest&) {
             save(with(billing("C01", {{"銷貨", "P02", 5, 190, 5, "磅", s, 2}}), "出庫單號", S("1131231001")));
         },
         "批價單號重複!"},
        {"a sales line priced in another document", [&](BillingDocumentTest&) { save(plain); },
         [&](BillingDocumentTest&) { save(billing("C01", {{"銷貨", "P02", 5, 190, 5, "磅", s, 2}, {"銷貨", "P01", 10, 800, 5, "令", s, 1}})); },
         "明細第 2 筆 (銷貨單號「%1」第 1 序) 已批價於出庫單號「1131231001」, 無法儲存!"},
        {"a sales line added to a document twice", {},
         [&](BillingDocumentTest&) {
             DocumentModel d = plain;
             d.addLine(pricedLine({"銷貨", "P01", 10, 900, 5, "令", s, 1}));
             save(d);
         },
         "明細第 2 筆與第 1 筆是同一筆銷貨明細, 無法儲存!"},
        {"an edit renumbering onto a taken number",
         [&](BillingDocumentTest&) {
             save(plain);
             save(billing("C01", {{"銷貨", "P02", 5, 190, 5, "磅", s, 2}}));
         },
         [&](BillingDocumentTest&) { save(with(load(S("1131231002")), "出庫單號", S("1131231001"))); }, "批價單號重複!"},
        {"an edit of a document another workstation deleted",
         [&](BillingDocumentTest&) {
             save(plain);
             stale = load(S("1131231001"));
             RemoveDocument(c(), BillingDocument(), S("1131231001"));
         },
         [&](BillingDocumentTest&) { save(stale); }, "出庫單號「1131231001」的資料已不存在(可能已被其他工作站刪除), 無法更新!"},
        {"a delete of a document with an allowance only received",
         [&](BillingDocumentTest&) {
             save(plain);
             receive(s, 1, S("1131231001"), 0, 0, 5);
             save(load(S("1131231001")));
         },
         [&](BillingDocumentTest&) { RemoveDocument(c(), BillingDocument(), S("1131231001")); }, "有銷帳紀錄故無法刪除!"},
        {"a delete after a receipt the document has not yet re-summed",
         [&](BillingDocumentTest&) {
             save(plain);
             receive(s, 1, S("1131231001"), 500);
         },
         [&](BillingDocumentTest&) { RemoveDocument(c(), BillingDocument(), S("1131231001")); }, "有銷帳紀錄故無法刪除!"},
        {"a customer change of a document an invoice backfill names",
         [&](BillingDocumentTest&) {
             save(plain);
             c().exec(S("INSERT INTO 補填發票資料 (單號, 客戶代號, 發票號碼) VALUES ('1131231001', 'C01', 'AB12345678')"));
             c().exec(S("INSERT INTO 補填發票明細 (單號, 序, 出庫單號, 銷貨單號, 銷貨序) VALUES ('1131231001', 1, '1131231001', ?, 1)"), {s});
         },
         [&](BillingDocumentTest&) { save(with(load(S("1131231001")), "客戶代號", S("C02"))); }, "此單已有補填發票紀錄, 不可更改客戶!"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        for (const char* table : {"補填發票明細", "補填發票資料", "收款銷帳明細", "轉帳傳票作業明細", "轉帳傳票作業", "銷貨出庫明細", "銷貨出庫資料"})
            c().exec(S("DELETE FROM %1").arg(S(table)));
        if (k.setup) k.setup(*this);
        const QString before = test::DumpDatabase(c());
        try {
            k.act(*this);
            ADD_FAILURE() << "not refused";
        } catch (const RuleViolation& e) {
            EXPECT_EQ(e.text(), S(k.message).contains(S("%1")) ? S(k.message).arg(s) : S(k.message));
        }
        EXPECT_EQ(test::DumpDatabase(c()), before);
    }
}

// Two received lines taken off a document, one of them a converted line without its sale: the
// refusal names the one without its sale, as the embedded engine reads it first, on both engines.
TEST_F(BillingDocumentTest, TwoReceivedLinesRemovedNameTheOneWithoutItsSaleFirst)
{
    st::prepare(c());
    const QString s = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 10}, {"P02", 5}, {"P03", 2}}));
    const QString b = save(billing("C01", {{"銷貨", "P01", 10, 900, 5, "令", s, 1}, {"銷貨", "P02", 5, 190, 5, "磅", s, 2},
                                           {"銷貨", "P03", 2, 40, 5, "令", s, 3}}));
    c().exec(S("UPDATE 銷貨出庫明細 SET 銷貨單號 = NULL, 銷貨序 = NULL WHERE 出庫單號 = ? AND 銷貨序 = 3"), {b});
    receive(s, 1, b, 100);
    c().exec(S("INSERT INTO 收款銷帳明細 (銷帳單號, 序, 單號, 出庫單號, 銷貨序, 原本次沖帳, 原折讓金額, 原折讓稅額) "
               "VALUES ('R0001', 2, NULL, ?, NULL, 50, 0, 0)"),
             {b});
    DocumentModel d = load(b);
    for (const DocumentLine& l : d.lines())
        if (l.text(S("紙品代號")) != S("P02")) d.removeLine(l.number);
    ASSERT_EQ(d.lines().size(), 1u);
    const QString before = test::DumpDatabase(c());
    EXPECT_EQ(test::RefusalOf([&] { save(d); }), S("銷貨單號「」第 0 序已有銷帳紀錄, 不可刪除!"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// The price memory of a line by its pricing unit, its negotiated price and the date already in
// the customer's list; the product's prices always.
TEST_F(BillingDocumentTest, PriceMemoryFollowsTheLine)
{
    st::prepare(c());
    struct Expected {
        bool written;
        double poundPrice, reamPrice, listPrice, discount, netPrice;
    };
    const struct {
        const char* name;
        const char* unit;
        const char* product;
        DocumentValues line;              // over a line of 1 ream at 單價 100
        const char* storedDate;           // a row in the list before the save, dated so; "" none
        const char* writeBack;
        Expected expected;
        double productPoundPrice;         // 每磅售價 afterwards (-1: unchanged 9)
    } cases[] = {
        {"a ream line without surcharge", "令", "P01", {{S("折扣前單價"), 1000.0}, {S("折扣"), 90.0}, {S("單價"), 900.0}}, "", "1",
         {true, 0, 0, 1000, 90, 900}, -1},
        {"a ream line with a surcharge", "令", "P01",
         {{S("折扣前單價"), 333.0}, {S("折扣"), 95.0}, {S("令價加價"), 5.0}, {S("單價"), 316.35}}, "1130101", "1",
         {true, 0, 0, 333, 90, 299.7}, -1},
        {"a pound line with surcharges", "磅", "P02",
         {{S("磅價"), 10.0}, {S("磅價加價"), 0.5}, {S("每磅加價"), 0.333}, {S("令重"), 20.0}, {S("單價"), 200.0}}, "", "1",
         {true, 9.167, 183.34, 0, 0, 0}, 10},
        {"a pound line whose surcharges cancel", "磅", "P02",
         {{S("磅價"), 10.0}, {S("磅價加價"), 0.5}, {S("每磅加價"), -0.5}, {S("令重"), 20.0}, {S("單價"), 205.0}}, "", "1",
         {true, 10, 205, 0, 0, 0}, 10},
        {"a ream surcharge of 0 reckons the net price", "令", "P01",
         {{S("折扣前單價"), 333.0}, {S("折扣"), 95.0}, {S("令價加價"), 0.0}, {S("單價"), 316.0}}, "", "1",
         {true, 0, 0, 333, 95, 316.35}, -1},
        {"a sheet line keeps its surcharged price", "張", "P03",
         {{S("折扣前單價"), 2.0}, {S("折扣"), 90.0}, {S("令價加價"), 10.0}, {S("單價"), 1.98}}, "", "1", {true, 0, 0, 2, 90, 1.98}, -1},
        {"another unit", "才", "P03", {{S("單價"), 3.5}}, "", "1", {true, 0, 0, 0, 0, 3.5}, -1},
        {"a negotiated price", "令", "P01", {{S("議價"), 850.0}, {S("單價"), 850.0}}, "", "1", {false}, -1},
        {"a negotiated price note only", "令", "P01", {{S("議價說明"), S("老客戶")}, {S("單價"), 850.0}}, "", "1", {false}, -1},
        {"a list row dated after the document", "令", "P01", {{S("單價"), 700.0}}, "1140101", "1", {false}, -1},
        {"a list row dated the same day", "令", "P01", {{S("折扣前單價"), 700.0}, {S("折扣"), 100.0}, {S("單價"), 700.0}},
         "1131231", "1", {true, 0, 0, 700, 100, 700}, -1},
        {"the switch off", "令", "P01", {{S("單價"), 650.0}}, "", "0", {false}, -1},
    };
    int i = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QString customer = S("K%1").arg(++i, 2, 10, QChar(u'0'));
        c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率) VALUES (?, ?, 5)"), {customer, customer});
        const pricing::PartyPrice old{pricing::FamilyOfUnit(S(k.unit)), S(k.storedDate), 1, 1, 1, 1, 1};
        if (*k.storedDate)
            pricing::WriteBackPartyPrice(c(), pricing::Party::Customer, customer, S(k.product), S(k.unit), old, S(k.storedDate));
        EditLogin([&](LoginSettings& s) { s.switches.custPriceWriteBack = S(k.writeBack); });
        DocumentModel d = billing("C01", {});
        d.header[S("客戶代號")] = customer;
        DocumentValues line = pricedLine({"銷貨", k.product, 1, 100, 5, k.unit});
        for (auto it = k.line.begin(); it != k.line.end(); ++it) line[it.key()] = it.value();
        d.addLine(line);
        save(d);
        const auto stored = pricing::ReadPartyPrice(c(), pricing::Party::Customer, customer, S(k.product), S(k.unit));
        if (!k.expected.written) {
            if (*k.storedDate) {
                ASSERT_TRUE(stored);
                EXPECT_EQ(stored->date, S(k.storedDate));
                EXPECT_NEAR(stored->netPrice, 1, 1e-9);
            } else {
                EXPECT_FALSE(stored);
            }
        } else {
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->date, kBillDate);
            EXPECT_NEAR(stored->poundPrice, k.expected.poundPrice, 1e-9);
            EXPECT_NEAR(stored->reamPrice, k.expected.reamPrice, 1e-9);
            EXPECT_NEAR(stored->listPrice, k.expected.listPrice, 1e-9);
            EXPECT_NEAR(stored->discount, k.expected.discount, 1e-9);
            EXPECT_NEAR(stored->netPrice, k.expected.netPrice, 1e-9);
        }
        const db::Row product = c().query(S("SELECT 銷貨牌價, 每磅售價 FROM 紙品資料 WHERE 紙品代號 = ?"), {S(k.product)}).front();
        EXPECT_NEAR(product.number(0), line.value(S("單價")).toDouble(), 1e-9);
        const double pound = S(k.product) == S("P02") ? 9 : 0;
        EXPECT_NEAR(product.number(1), k.productPoundPrice < 0 ? pound : k.productPoundPrice, 1e-9);
        c().exec(S("UPDATE 紙品資料 SET 每磅售價 = ? WHERE 紙品代號 = ?"), {pound, S(k.product)});
    }
}

// Of several lines of one product the last one's prices stand, in the list and in the product.
TEST_F(BillingDocumentTest, LastLineOfAProductSetsItsPrices)
{
    st::prepare(c());
    DocumentModel d = billing("C02", {{"銷貨", "P01", 1, 900}, {"銷貨", "P02", 1, 200, 5, "磅"}, {"銷退", "P01", 1, 850},
                                      {"銷貨", "P02", 1, 210, 5, "令"}});
    d.line(d.lines()[1].number)->values[S("磅價")] = 10.0;
    save(d);
    const auto ream = pricing::ReadPartyPrice(c(), pricing::Party::Customer, S("C02"), S("P01"), S("令"));
    ASSERT_TRUE(ream);
    EXPECT_NEAR(ream->netPrice, 850, 1e-9);
    const db::Rows p = c().query(S("SELECT 紙品代號, 銷貨牌價, 每磅售價 FROM 紙品資料 ORDER BY 紙品代號"));
    EXPECT_NEAR(p[0].number(1), 850, 1e-9);
    EXPECT_NEAR(p[1].number(1), 210, 1e-9);   // the last line, priced per ream
    EXPECT_NEAR(p[1].number(2), 10, 1e-9);    // from the pound-priced line
}

// The header's totals are the lines' whole amounts, halves away from zero whatever the sign or the
// kind; a stored document saved again keeps the header's 已收金額, which others write.
TEST_F(BillingDocumentTest, HeaderTotalsRoundHalvesAwayFromZeroAndKeepTheReceivedAmount)
{
    st::prepare(c());
    const struct {
        const char* kind;
        double subtotal;
        double expected;
    } cases[] = {{"銷貨", 1234.5, 1235}, {"銷退", 1234.5, -1235}, {"銷貨", -1234.5, -1235}, {"寄入", 0.5, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.kind) + " " + std::to_string(k.subtotal));
        DocumentModel d = billing("C01", {{k.kind, "P01", 1, 100, 0}});
        DocumentValues& v = d.line(d.lines().front().number)->values;
        v[S("小計")] = k.subtotal;
        v[S("稅額")] = 0.0;
        v[S("合計")] = k.subtotal;
        const QString b = save(d);
        const auto header = [&] { return c().query(S("SELECT 總計, 稅後金額, 已收金額 FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {b}).front(); };
        EXPECT_EQ(header().number(0), k.expected);
        EXPECT_EQ(header().number(1), k.expected);
        EXPECT_EQ(header().number(2), 0);
        c().exec(S("UPDATE 銷貨出庫資料 SET 已收金額 = 7 WHERE 出庫單號 = ?"), {b});
        DocumentModel edited = load(b);
        edited.header[S("備註")] = S("改過");
        save(edited);
        EXPECT_EQ(header().number(2), 7);
    }
}

// The sales voucher of each save: the customer's line and, with a tax, the tax's, both texts the
// number and the customer's short name joined by a comma; rebuilt without its approval under its
// ID; left as it stood with the switch on; none for a total of 0, and a new number by the
// document date once one is due again; a document of returns books its negative amounts on the
// same sides.
TEST_F(BillingDocumentTest, TheSalesVoucherFollowsEachSave)
{
    st::prepare(c());
    const auto amount = [](const db::Row& r, int i) { return r.isNull(i) ? QString() : NumberToText(r.number(i)); };
    // NO, debit account and amount, credit account and amount, 說明, 貸方說明.
    const auto voucher = [&](const QString& number) {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT d.NO, d.借方代號, d.借方金額, d.貸方代號, d.貸方金額, d.說明, d.貸方說明 "
                                            "FROM 轉帳傳票作業 v JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ? ORDER BY d.NO"),
                                          {S("銷貨") + number}))
            out << QStringList({r.text(0), r.text(1).trimmed(), amount(r, 2), r.text(3).trimmed(), amount(r, 4), r.text(5).trimmed(),
                                r.text(6).trimmed()})
                       .join(S("|"));
        return out;
    };
    const auto approval = [&](const QString& number) {
        return c().query(S("SELECT ID, 審單 FROM 轉帳傳票作業 WHERE 單號 = ?"), {S("銷貨") + number});
    };
    const auto priced = [&](const QString& number, const Priced& line) {
        DocumentModel d = load(number);
        d.line(d.lines().front().number)->values = pricedLine(line);
        return save(d);
    };

    const QString b = save(billing("C01", {{"銷貨", "P01", 2, 900, 5}}));
    const QString text = b + S(",甲紙行");
    EXPECT_EQ(voucher(b), QStringList({S("1|1201|1890|4101|1800|") + text + S("|") + text, S("2|||2301|90||") + text}));
    const QString id = approval(b).front().text(0);
    EXPECT_TRUE(id.startsWith(kBillDate));

    c().exec(S("UPDATE 轉帳傳票作業 SET 審單 = 'V' WHERE 單號 = ?"), {S("銷貨") + b});
    priced(b, {"銷貨", "P01", 2, 950, 5});
    ASSERT_EQ(approval(b).size(), 1);
    EXPECT_EQ(approval(b).front().text(0), id);
    EXPECT_TRUE(approval(b).front().isNull(1) || approval(b).front().text(1).trimmed().isEmpty());

    EditLogin([](LoginSettings& s) { s.switches.noAutoVoucher = S("1"); });
    priced(b, {"銷貨", "P01", 2, 1000, 5});
    EXPECT_EQ(c().scalar(S("SELECT 稅後金額 FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {b}).toDouble(), 2100.0);
    EXPECT_EQ(voucher(b), QStringList({S("1|1201|1995|4101|1900|") + text + S("|") + text, S("2|||2301|95||") + text}));
    EditLogin([](LoginSettings& s) { s.switches.noAutoVoucher = S(""); });

    priced(b, {"銷貨", "P01", 2, 1000, 0});
    EXPECT_EQ(voucher(b), QStringList({S("1|1201|2000|4101|2000|") + text + S("|") + text}));
    priced(b, {"銷貨", "P01", 2, 0, 5});
    EXPECT_TRUE(approval(b).empty());
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細")).toInt(), 0);
    c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號) VALUES (?, '1131230', 'X')"), {kBillDate + S("0001")});
    priced(b, {"銷貨", "P01", 1, 100, 5});
    ASSERT_EQ(approval(b).size(), 1);
    EXPECT_EQ(approval(b).front().text(0), kBillDate + S("0002"));

    c().exec(S("UPDATE 客戶資料 SET 客戶簡稱 = '' WHERE 客戶代號 = 'C02'"));
    const QString r = save(billing("C02", {{"銷退", "P01", 3, 100, 5}}));
    EXPECT_EQ(voucher(r), QStringList({S("1|1201|-315|4101|-300|") + r + S(",|") + r + S(","), S("2|||2301|-15||") + r + S(",")}));
}

// Open lines whose figures add up to the credit limit exactly do not pass it, whatever the binary
// noise of their sum; a cent more does.
TEST_F(BillingDocumentTest, OpenLinesAtTheCreditLimitPassNothing)
{
    st::prepare(c());
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 客戶代號, 請款年月) VALUES ('B9', 'C02', '11301')"));
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 單別, 小計, 稅額, 合計, 已收金額) VALUES "
               "('B9', 1, '銷貨', 9999.1, 0, 9999.1, 0), ('B9', 2, '銷貨', 0.2, 0, 0.2, 0), ('B9', 3, '銷貨', 0.7, 0, 0.7, 0)"));
    c().exec(S("UPDATE 客戶資料 SET 授信額度 = 10000, 單筆上限 = 0 WHERE 客戶代號 = 'C02'"));
    EXPECT_EQ(BillingCreditWarnings(c(), S("C02"), 10), QStringList());
    c().exec(S("UPDATE 銷貨出庫明細 SET 合計 = 0.71 WHERE 出庫單號 = 'B9' AND 序 = 3"));
    EXPECT_EQ(BillingCreditWarnings(c(), S("C02"), 10), QStringList{S("此客戶未收金額: 10,000\n已超出授信額度: 10,000\n\n確定要儲存?")});
}

TEST_F(BillingDocumentTest, CreditWarningsAskBeforeTheSave)
{
    st::prepare(c());
    save(billing("C01", {{"銷貨", "P01", 10, 900}, {"銷貨", "P02", 1, 50}}));   // 9450 + 53 open
    const struct {
        const char* name;
        const char* customer;
        double creditLimit, singleLimit, total;
        QStringList expected;
    } cases[] = {
        {"no limits", "C01", 0, 0, 1e9, {}},
        {"open items above the credit limit", "C01", 5000, 0, 10, {S("此客戶未收金額: 9,503\n已超出授信額度: 5,000\n\n確定要儲存?")}},
        {"open items within the credit limit", "C01", 9503, 0, 10, {}},
        {"a negative credit limit", "C01", -1, 0, 10, {S("此客戶未收金額: 9,503\n已超出授信額度: -1\n\n確定要儲存?")}},
        {"no open items", "C02", 1, 0, 10, {}},
        {"the document above its limit", "C02", 0, 1000, 1000.5, {S("此筆已超出單筆上限「1000」, 確定要儲存?")}},
        {"the document at its limit", "C02", 0, 1000, 1000, {}},
        {"a negative single limit", "C02", 0, -5, 1000, {}},
        {"both, the credit limit first", "C01", 1000, 2500.5, 3000,
         {S("此客戶未收金額: 9,503\n已超出授信額度: 1,000\n\n確定要儲存?"), S("此筆已超出單筆上限「2500.5」, 確定要儲存?")}},
        {"no customer", "", 1, 1, 10, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c().exec(S("UPDATE 客戶資料 SET 授信額度 = ?, 單筆上限 = ?"), {k.creditLimit, k.singleLimit});
        EXPECT_EQ(BillingCreditWarnings(c(), S(k.customer), k.total), k.expected);
    }
}

// Returns that cancel the sales but for the tax (a return without tax against a taxed sale): the
// document is saved, and its voucher books the customer's amount against the tax alone, the
// revenue's side left empty rather than written as 0.
TEST_F(BillingDocumentTest, AVoucherWhoseRevenueComesToNothingBooksTheTaxAlone)
{
    st::prepare(c());
    const QString b = save(billing("C01", {{"銷貨", "P01", 2, 900, 5}, {"銷退", "P01", 2, 900, 0}}));
    const auto amount = [](const db::Row& r, int i) { return r.isNull(i) ? QString() : NumberToText(r.number(i)); };
    QStringList lines;
    for (const db::Row& r : c().query(S("SELECT d.NO, d.借方代號, d.借方金額, d.貸方代號, d.貸方金額, d.貸方單號, d.貸方說明 "
                                        "FROM 轉帳傳票作業 v JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ? ORDER BY d.NO"),
                                      {S("銷貨") + b}))
        lines << QStringList({r.text(0), r.text(1).trimmed(), amount(r, 2), r.text(3).trimmed(), amount(r, 4), r.text(5).trimmed(),
                              r.text(6).trimmed()})
                     .join(S("|"));
    const QString text = b + S(",甲紙行");
    EXPECT_EQ(lines, QStringList({S("1|1201|90||||"), S("2|||2301|90|銷貨") + b + S("|") + text}));
    const QStringList bad = broken(c());
    EXPECT_TRUE(bad.isEmpty()) << bad.join(S("\n")).toStdString();
}

} // namespace
