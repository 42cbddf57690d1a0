// The receipt and its one save: the document templates, the voucher in each mix of cash, cheque and
// allowance, 已收金額 kept equal to the receipt lines, and refusals that leave nothing behind.
#include "BillingTestSupport.h"
#include "support/EditLogin.h"
#include "accounting/Vouchers.h"
#include "common/core/RuleViolation.h"
#include "sales/ReceiptDocument.h"

using st::u;
using namespace bt;

namespace {

const QString kReceiptDate = QStringLiteral("1140110");

// C01's and C02's billing documents 1131231001 and 1131231002, ten lines each (sales S1 and S2).
void prepare(db::Connection& c)
{
    st::prepare(c);
    c.exec(u("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('1101', '現金'), ('1121', '應收票據'), ('4191', '銷貨折讓')"));
    for (const char* customer : {"C01", "C02"}) {
        std::vector<Priced> lines;
        for (int i = 1; i <= 10; ++i) lines.push_back({"銷貨", "P01", double(i), 1000, 5, "令", u(customer) == u("C01") ? u("S1") : u("S2"), i});
        SaveDocument(c, BillingDocument(), billing(customer, lines));
    }
}

DocumentValues writeOff(const char* customer, int line, double amount, double allowance = 0, double tax = 0)
{
    const bool first = u(customer) == u("C01");
    return {{u("單號"), first ? u("S1") : u("S2")}, {u("出庫單號"), kBillDate + (first ? u("001") : u("002"))}, {u("銷貨序"), line},
            {u("紙品代號"), u("P01")}, {u("本次沖帳"), amount}, {u("折讓金額"), allowance}, {u("折讓稅額"), tax}};
}

DocumentModel receipt(const char* customer, double cash, double cheque, const std::vector<DocumentValues>& lines)
{
    DocumentModel d;
    d.header[u("日期")] = kReceiptDate;
    d.header[u("客戶代號")] = u(customer);
    d.header[u("現金")] = cash;
    d.header[u("支票金額")] = cheque;
    d.header[u("支票會計科目")] = u("1121");
    d.header[u("現金會計科目")] = u("1101");
    d.header[u("折讓會計科目")] = u("4191");
    d.header[u("貸方會計科目")] = u("1201");
    for (const DocumentValues& l : lines) d.addLine(l);
    return d;
}

// Receipt vouchers: balanced, one credit of the debits' sum.
QString receiptVouchersBalance(db::Connection& c)
{
    QStringList out;
    for (const db::Row& r : c.query(u("SELECT v.單號, COALESCE(SUM(d.借方金額), 0), COALESCE(SUM(d.貸方金額), 0) FROM 轉帳傳票作業 v "
                                      "JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 LIKE '收款%' GROUP BY v.單號")))
        if (!st::near(r.number(1), r.number(2))) out << u("%1: %2 / %3").arg(r.text(0)).arg(r.number(1)).arg(r.number(2));
    return out.join(u("; "));
}

test::Balances balances(db::Connection& c)
{
    test::Balances out = st::balances(c);
    for (const db::Row& r : c.query(u("SELECT 出庫單號, 序, 已收金額 FROM 銷貨出庫明細")))
        if (r.number(2) != 0) out[u("收 %1/%2").arg(r.text(0)).arg(r.number(1))] = r.number(2);
    return out;
}

test::DocumentCase receiptCase()
{
    test::DocumentCase k;
    k.type = &ReceiptDocument();
    k.prepare = prepare;
    k.newDocument = [](int i) {
        const char* customer = i % 2 ? "C02" : "C01";
        return receipt(customer, 100, 50 + i, {writeOff(customer, i % 10 + 1, 90), writeOff(customer, (i + 3) % 10 + 1, 60 + i, 10, 1)});
    };
    k.edit = [](DocumentModel& d) {
        const QString customer = d.text(u("客戶代號"));
        const char* c = customer == u("C01") ? "C01" : "C02";
        d.header[u("備註")] = u("改過");
        d.header[u("現金")] = 300.0;
        d.line(d.lines().front().number)->values[u("本次沖帳")] = 120.0;
        d.removeLine(d.lines().back().number);
        d.addLine(writeOff(c, 10, 80, 20, 1));
    };
    k.balances = balances;
    k.invariants = {receivedMatchesReceipts, receiptVouchersBalance, st::billingMatchesLines};
    return k;
}

class ReceiptDocumentTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        EditLogin([&](LoginSettings& s) {
            s.switches.autoPricing = u("");
            s.switches.autoPricingAccumulate = u("");
            s.switches.noAutoVoucher = u("");
            s.switches.custPriceWriteBack = u("");
        });
    }
    QString save(const DocumentModel& d) { return SaveDocument(c(), ReceiptDocument(), d); }
    DocumentModel load(const QString& number) { return *LoadDocument(c(), ReceiptDocument(), number); }
};

TEST_F(ReceiptDocumentTest, EveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(receiptCase()); }
TEST_F(ReceiptDocumentTest, TenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(receiptCase()); }
TEST_F(ReceiptDocumentTest, EditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(receiptCase()); }

// Each mix of cash, cheque, allowance and allowance tax: the debits in that order, each when not
// 0, and one credit of their sum on the credit account; no voucher when the sum is 0.
TEST_F(ReceiptDocumentTest, VoucherBooksEveryAmountAgainstOneCredit)
{
    prepare(c());
    const struct {
        const char* name;
        double cash, cheque, allowance, tax;
        std::vector<std::pair<const char*, double>> debits;
    } cases[] = {
        {"cash only", 1500, 0, 0, 0, {{"1101", 1500}}},
        {"everything", 1000, 2000, 300, 15, {{"1101", 1000}, {"1121", 2000}, {"4191", 300}, {"2301", 15}}},
        {"no allowance tax", 1000, 2000, 300, 0, {{"1101", 1000}, {"1121", 2000}, {"4191", 300}}},
        {"allowance only", 0, 0, 300, 15, {{"4191", 300}, {"2301", 15}}},
        {"cheque and a tax without allowance", 0, 700, 0, 15, {{"1121", 700}, {"2301", 15}}},
        {"cash and cheque cancelling", 500, -500, 0, 0, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QString n = save(receipt("C01", k.cash, k.cheque, {writeOff("C01", 1, k.cash + k.cheque + 5000, k.allowance, k.tax)}));
        const db::Rows rows = c().query(u("SELECT d.NO, d.借方代號, d.借方金額, d.貸方代號, d.貸方金額, v.DATE, d.說明 FROM 轉帳傳票作業 v "
                                          "JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ? ORDER BY d.NO"),
                                        {kVoucherTagReceipt + n});
        ASSERT_EQ(rows.size(), k.debits.size());
        double sum = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].text(1).trimmed(), u(k.debits[i].first));
            EXPECT_NEAR(rows[i].number(2), k.debits[i].second, 1e-9);
            sum += k.debits[i].second;
            EXPECT_EQ(rows[i].text(3).trimmed(), i == 0 ? u("1201") : QString());
        }
        if (!rows.empty()) {
            EXPECT_NEAR(rows[0].number(4), sum, 1e-9);
            EXPECT_EQ(rows[0].text(5).trimmed(), kReceiptDate);
            EXPECT_EQ(rows[0].text(6).trimmed(), u("甲紙行,") + n);
        }
        RemoveDocument(c(), ReceiptDocument(), n);
        EXPECT_EQ(db::jetVal(c().scalar(u("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 LIKE '收款%'"))), 0);
    }
}

TEST_F(ReceiptDocumentTest, ReceivedAmountsFollowEveryStepAndBillingRespectsThem)
{
    prepare(c());
    auto received = [&](int line) {
        return db::jetVal(c().scalar(u("SELECT 已收金額 FROM 銷貨出庫明細 WHERE 出庫單號 = ? AND 銷貨序 = ?"), {kBillDate + u("001"), line}));
    };
    const QString n = save(receipt("C01", 1000, 0, {writeOff("C01", 1, 900, 100, 5), writeOff("C01", 2, 0, 0, 3)}));
    EXPECT_NEAR(received(1), 1005, 1e-9);
    EXPECT_NEAR(received(2), 3, 1e-9);   // a tax-only line is stored and booked
    // Unchanged edit moves nothing; a renumbered receipt keeps its amounts.
    DocumentModel d = load(n);
    d.header[u("銷帳單號")] = u("1140110009");
    save(d);
    EXPECT_NEAR(received(1), 1005, 1e-9);
    // The billing document is saved again: its re-sum agrees.
    SaveDocument(c(), BillingDocument(), *LoadDocument(c(), BillingDocument(), kBillDate + u("001")));
    EXPECT_NEAR(received(1), 1005, 1e-9);
    EXPECT_TRUE(broken(c()).isEmpty()) << broken(c()).join(u("\n")).toStdString();
    RemoveDocument(c(), ReceiptDocument(), u("1140110009"));
    EXPECT_NEAR(received(1), 0, 1e-9);
    EXPECT_NEAR(received(2), 0, 1e-9);
}

TEST_F(ReceiptDocumentTest, RefusalsLeaveTheDatabaseAsItWas)
{
    prepare(c());
    const DocumentModel plain = receipt("C01", 1000, 0, {writeOff("C01", 1, 1000)});
    auto with = [](DocumentModel d, const char* column, const QVariant& value) {
        d.header[u(column)] = value;
        return d;
    };
    const QString stored = save(plain);
    const DocumentModel shown = load(stored);
    const struct {
        const char* name;
        std::function<void()> act;
        const char* message;
        const char* lock = "UPDATE 收款銷帳資料 SET 已兌現 = 'N', 代收單號 = ''";   // the stored receipt's state
    } cases[] = {
        {"no customer", [&] { save(with(plain, "客戶代號", u(""))); }, "「客戶」、「日期」欄位不可為空白!"},
        {"an unknown customer", [&] { save(with(plain, "客戶代號", u("C99"))); }, "「客戶」、「日期」欄位不可為空白!"},
        {"no date", [&] { save(with(plain, "日期", u(""))); }, "「客戶」、「日期」欄位不可為空白!"},
        {"a date that is no day", [&] { save(with(plain, "日期", u("1140132"))); }, "「日期」日期輸入錯誤!"},
        {"a due date that is no day", [&] { save(with(plain, "到期日", u("1140230"))); }, "「到期日」日期輸入錯誤!"},
        {"nothing written off", [&] { save(receipt("C01", 0, 0, {writeOff("C01", 1, 500), writeOff("C01", 2, -500)})); },
         "至少要有一筆銷帳資料才可儲存!"},
        {"a typed number that is taken", [&] { save(with(plain, "銷帳單號", stored)); }, "銷帳單號重複!"},
        {"an edit of a receipt cashed after it was shown", [&] { save(shown); }, "此筆資料已兌現, 故無法「修改」或「刪除」!",
         "UPDATE 收款銷帳資料 SET 已兌現 = 'Y'"},
        {"a delete of a receipt on a collection document", [&] { RemoveDocument(c(), ReceiptDocument(), stored); },
         "此筆資料已代收，故無法「修改」或「刪除」!", "UPDATE 收款銷帳資料 SET 代收單號 = 'D001'"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c().exec(u(k.lock));
        const QString before = test::DumpDatabase(c());
        EXPECT_EQ(test::RefusalOf(k.act), u(k.message));
        EXPECT_EQ(test::DumpDatabase(c()), before);
    }
}

} // namespace
