// The receipt and its one save: the document templates, the voucher in each mix of cash, cheque and
// allowance, 已收金額 kept equal to the receipt lines, and refusals that leave nothing behind.
#include "BillingTestSupport.h"
#include "support/EditLogin.h"
#include "accounting/Vouchers.h"
#include "common/core/RuleViolation.h"
#include "sales/ReceiptDocument.h"

using namespace bt;

namespace {

// Runs receipts through SaveDocument, LoadDocument and RemoveDocument against a real database, and
// checks what those calls do to 已收金額 on the billing lines and to the receipt's voucher. prepare()
// stores the two billing documents, writeOff() and receipt() build receipts against them, and
// receiptCase() bundles the same builders with balances and invariants for the shared document
// templates. The remaining database tests call prepare() themselves before anything is saved,
// because a receipt needs a priced line to write off. The last two tests need no database and
// check the arithmetic that spreads money and discounts over lines.
const QString kReceiptDate = QStringLiteral("1140110");

// C01's and C02's billing documents 1131231001 and 1131231002, ten lines each (sales S1 and S2).
void prepare(db::Connection& c)
{
    st::prepare(c);
    // These are the cash, cheque and allowance accounts that receipt() puts in its header.
    c.exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('1101', '現金'), ('1121', '應收票據'), ('4191', '銷貨折讓')"));
    for (const char* customer : {"C01", "C02"}) {
        std::vector<Priced> lines;
        for (int i = 1; i <= 10; ++i) lines.push_back({"銷貨", "P01", double(i), 1000, 5, "令", S(customer) == S("C01") ? S("S1") : S("S2"), i});
        SaveDocument(c, BillingDocument(), billing(customer, lines));
    }
}

// Builds one receipt line against line `line` of the customer's own billing document: C01 maps to
// S1 and 1131231001, any other code to S2 and 1131231002. What it takes from the open amount is
// write-off, allowance and tax together, so 900, 100 and 5 use up 1005.
DocumentValues writeOff(const char* customer, int line, double amount, double allowance = 0, double tax = 0)
{
    const bool first = S(customer) == S("C01");
    return {{S("單號"), first ? S("S1") : S("S2")}, {S("出庫單號"), kBillDate + (first ? S("001") : S("002"))}, {S("銷貨序"), line},
            {S("紙品代號"), S("P01")}, {S("本次沖帳"), amount}, {S("折讓金額"), allowance}, {S("折讓稅額"), tax}};
}

// Leaves 銷帳單號 unset, so the save assigns a number. Cash and cheque are independent of the lines:
// nothing here makes them agree with the write-offs, and several tests rely on their differing. No
// account is given for the allowance tax, which the voucher test expects on 2301.
DocumentModel receipt(const char* customer, double cash, double cheque, const std::vector<DocumentValues>& lines)
{
    DocumentModel d;
    d.header[S("日期")] = kReceiptDate;
    d.header[S("客戶代號")] = S(customer);
    d.header[S("現金")] = cash;
    d.header[S("支票金額")] = cheque;
    d.header[S("支票會計科目")] = S("1121");
    d.header[S("現金會計科目")] = S("1101");
    d.header[S("折讓會計科目")] = S("4191");
    d.header[S("貸方會計科目")] = S("1201");
    for (const DocumentValues& l : lines) d.addLine(l);
    return d;
}

// Receipt vouchers: balanced, one credit of the debits' sum.
QString receiptVouchersBalance(db::Connection& c)
{
    QStringList out;
    // An empty result means balanced; otherwise the text names each voucher that is off, with its
    // debit and credit sums. The inner join leaves out a voucher that has no detail rows, so such
    // a voucher is not reported here.
    for (const db::Row& r : c.query(S("SELECT v.單號, COALESCE(SUM(d.借方金額), 0), COALESCE(SUM(d.貸方金額), 0) FROM 轉帳傳票作業 v "
                                      "JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 LIKE '收款%' GROUP BY v.單號")))
        if (!st::near(r.number(1), r.number(2))) out << S("%1: %2 / %3").arg(r.text(0)).arg(r.number(1)).arg(r.number(2));
    return out.join(S("; "));
}

test::Balances balances(db::Connection& c)
{
    // Extends the billing balances with the received amount per billing line. Zero amounts get no
    // entry, so a line whose receipt was deleted compares equal to one that never had a receipt.
    test::Balances out = st::balances(c);
    for (const db::Row& r : c.query(S("SELECT 出庫單號, 序, 已收金額 FROM 銷貨出庫明細")))
        if (r.number(2) != 0) out[S("收 %1/%2").arg(r.text(0)).arg(r.number(1))] = r.number(2);
    return out;
}

test::DocumentCase receiptCase()
{
    test::DocumentCase k;
    k.type = &ReceiptDocument();
    k.prepare = prepare;
    k.newDocument = [](int i) {
        const char* customer = i % 2 ? "C02" : "C01";
        DocumentModel d = receipt(customer, 100, 50 + i, {writeOff(customer, i % 10 + 1, 90), writeOff(customer, (i + 3) % 10 + 1, 60 + i, 10, 1)});
        if (i % 3 != 2) {   // the cheque's bank, kept with the customer's the first time
            d.header[S("票據銀行")] = S("台銀");
            d.header[S("發票人帳號")] = S("A%1").arg(i % 4);
        }
        return d;
    };
    k.edit = [](DocumentModel& d) {
        const QString customer = d.text(S("客戶代號"));
        const char* c = customer == S("C01") ? "C01" : "C02";
        d.header[S("備註")] = S("改過");
        d.header[S("現金")] = 300.0;
        d.line(d.lines().front().number)->values[S("本次沖帳")] = 120.0;
        d.removeLine(d.lines().back().number);
        d.addLine(writeOff(c, 10, 80, 20, 1));
    };
    k.balances = balances;
    // Each check returns a text that is empty when its rule holds.
    k.invariants = {receivedMatchesReceipts, receiptVouchersBalance, st::billingMatchesLines, st::openBillingsKept};
    return k;
}

class ReceiptDocumentTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        // Blank switches give every test the same start, with automatic vouchers on.
        // TheVoucherKeepsItsIdAndTheSwitchLeavesItAlone sets noAutoVoucher to 1, which the other
        // voucher tests could not work under.
        EditLogin([&](LoginSettings& s) {
            s.switches.autoPricing = S("");
            s.switches.autoPricingAccumulate = S("");
            s.switches.noAutoVoucher = S("");
            s.switches.custPriceWriteBack = S("");
        });
    }
    // Returns the number the receipt is stored under, which differs from the one it was loaded by
    // when 銷帳單號 was changed.
    QString save(const DocumentModel& d) { return SaveDocument(c(), ReceiptDocument(), d); }
    // The number must belong to a stored receipt, because the result is dereferenced unchecked.
    // Saving the loaded model is an edit of that receipt, while saving a model fresh from
    // receipt() adds a new one.
    DocumentModel load(const QString& number) { return *LoadDocument(c(), ReceiptDocument(), number); }
};

TEST_F(ReceiptDocumentTest, EveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(receiptCase()); }
TEST_F(ReceiptDocumentTest, TenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(receiptCase()); }
TEST_F(ReceiptDocumentTest, EditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(receiptCase()); }
TEST_F(ReceiptDocumentTest, SavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(receiptCase()); }

// Each mix of cash, cheque, allowance and allowance tax: the debits in that order, each when not
// 0, and one credit of their sum on the credit account; no voucher when the sum is 0.
TEST_F(ReceiptDocumentTest, VoucherBooksEveryAmountAgainstOneCredit)
{
    // Prepared once for all the cases, which is why each case deletes its receipt at the end.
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
        const QString n = save(receipt("C01", k.cash, k.cheque, {writeOff("C01", 10, k.cash + k.cheque + 5000, k.allowance, k.tax)}));
        const db::Rows rows = c().query(S("SELECT d.NO, d.借方代號, d.借方金額, d.貸方代號, d.貸方金額, v.DATE, d.說明 FROM 轉帳傳票作業 v "
                                          "JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ? ORDER BY d.NO"),
                                        {kVoucherTagReceipt + n});
        // Has to stop the test on a mismatch, since the loop indexes k.debits by the voucher's row
        // number.
        ASSERT_EQ(rows.size(), k.debits.size());
        double sum = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].text(1).trimmed(), S(k.debits[i].first));
            EXPECT_NEAR(rows[i].number(2), k.debits[i].second, 1e-9);
            sum += k.debits[i].second;
            EXPECT_EQ(rows[i].text(3).trimmed(), i == 0 ? S("1201") : QString());
            // Every row names the receipt on its debit side; only the first carries a credit side.
            const db::Row side = c().query(S("SELECT 借方單號, 說明, 貸方單號, 貸方說明, 貸方金額 FROM 轉帳傳票作業明細 WHERE ID = "
                                             "(SELECT ID FROM 轉帳傳票作業 WHERE 單號 = ?) AND NO = ?"),
                                           {kVoucherTagReceipt + n, int(i + 1)})[0];
            EXPECT_EQ(side.text(0).trimmed(), kVoucherTagReceipt + n);
            EXPECT_EQ(side.text(1).trimmed(), S("甲紙行,") + n);
            EXPECT_EQ(side.text(2).trimmed(), i == 0 ? kVoucherTagReceipt + n : QString());
            EXPECT_EQ(side.text(3).trimmed(), i == 0 ? S("甲紙行,") + n : QString());
            if (i > 0) EXPECT_TRUE(side.isNull(4) || side.text(4).trimmed().isEmpty());
        }
        if (!rows.empty()) {
            EXPECT_NEAR(rows[0].number(4), sum, 1e-9);
            EXPECT_EQ(rows[0].text(5).trimmed(), kReceiptDate);
            EXPECT_EQ(rows[0].text(6).trimmed(), S("甲紙行,") + n);
        }
        RemoveDocument(c(), ReceiptDocument(), n);
        EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 LIKE '收款%'"))), 0);
    }
}

TEST_F(ReceiptDocumentTest, ReceivedAmountsFollowEveryStepAndBillingRespectsThem)
{
    prepare(c());
    // Reads the received amount of a line of C01's billing document, found by its sale line
    // number.
    auto received = [&](int line) {
        return db::jetVal(c().scalar(S("SELECT 已收金額 FROM 銷貨出庫明細 WHERE 出庫單號 = ? AND 銷貨序 = ?"), {kBillDate + S("001"), line}));
    };
    const QString n = save(receipt("C01", 1000, 0, {writeOff("C01", 1, 900, 100, 5), writeOff("C01", 2, 0, 0, 3)}));
    EXPECT_NEAR(received(1), 1005, 1e-9);
    EXPECT_NEAR(received(2), 3, 1e-9);   // a tax-only line is stored and booked
    // Unchanged edit moves nothing; a renumbered receipt keeps its amounts.
    DocumentModel d = load(n);
    d.header[S("銷帳單號")] = S("1140110009");
    save(d);
    EXPECT_NEAR(received(1), 1005, 1e-9);
    // The billing document is saved again: its re-sum agrees.
    SaveDocument(c(), BillingDocument(), *LoadDocument(c(), BillingDocument(), kBillDate + S("001")));
    EXPECT_NEAR(received(1), 1005, 1e-9);
    EXPECT_TRUE(broken(c()).isEmpty()) << broken(c()).join(S("\n")).toStdString();
    RemoveDocument(c(), ReceiptDocument(), S("1140110009"));
    EXPECT_NEAR(received(1), 0, 1e-9);
    EXPECT_NEAR(received(2), 0, 1e-9);
}

// A cheque's bank and account join the customer's banks under the next 序, once: an account on
// file without a number is the same as an empty one; a receipt without either adds nothing.
TEST_F(ReceiptDocumentTest, ChequeBankIsKeptWithTheCustomerOnce)
{
    prepare(c());
    // Leaves 帳號 NULL, so the first save below, 台銀 with an empty account, has to match this row and
    // add nothing.
    c().exec(S("INSERT INTO 客戶銀行明細 (客戶代號, 序, 銀行) VALUES ('C01', 1, '台銀')"));
    const struct {
        const char* customer;
        const char* bank;
        const char* account;
    } saves[] = {{"C01", "台銀", ""},    {"C01", "台銀", "123"}, {"C01", "台銀", "123"}, {"C01", "", ""},
                 {"C01", "", "777"},   {"C01", "土銀", ""},    {"C02", "台銀", "9"},   {"C02", "台銀", "9"}};
    int line = 0;
    for (const auto& s : saves) {
        DocumentModel d = receipt(s.customer, 10, 0, {writeOff(s.customer, ++line % 10 + 1, 10)});
        d.header[S("票據銀行")] = S(s.bank);
        d.header[S("發票人帳號")] = S(s.account);
        save(d);
    }
    QStringList banks;
    for (const db::Row& r : c().query(S("SELECT 客戶代號, 序, COALESCE(銀行, ''), COALESCE(帳號, ''), COALESCE(往來狀況, '') FROM 客戶銀行明細 "
                                        "ORDER BY 客戶代號, 序")))
        banks << S("%1 %2 %3/%4/%5").arg(r.text(0)).arg(r.number(1)).arg(r.text(2), r.text(3), r.text(4));
    EXPECT_EQ(banks, QStringList({S("C01 1 台銀//"), S("C01 2 台銀/123/"), S("C01 3 /777/"), S("C01 4 土銀//"), S("C02 1 台銀/9/")}));
}

TEST_F(ReceiptDocumentTest, RefusalsLeaveTheDatabaseAsItWas)
{
    prepare(c());
    const DocumentModel plain = receipt("C01", 1000, 0, {writeOff("C01", 1, 1000)});
    // Takes the model by value, so each case changes its own copy and plain and shown stay as they
    // were.
    auto with = [](DocumentModel d, const char* column, const QVariant& value) {
        d.header[S(column)] = value;
        return d;
    };
    const QString stored = save(plain);
    // Loaded while the receipt is neither cashed nor collected. The later case that saves it after
    // marking the row cashed therefore proves that the refusal reads the stored state and not the
    // model.
    const DocumentModel shown = load(stored);
    const struct {
        const char* name;
        std::function<void()> act;
        const char* message;
        // Runs before each case. The default clears both marks, so a lock set by one case does not
        // reach the next, and it needs no WHERE because a single receipt is stored.
        const char* lock = "UPDATE 收款銷帳資料 SET 已兌現 = 'N', 代收單號 = ''";   // the stored receipt's state
    } cases[] = {
        {"no customer", [&] { save(with(plain, "客戶代號", S(""))); }, "「客戶」、「日期」欄位不可為空白!"},
        {"an unknown customer", [&] { save(with(plain, "客戶代號", S("C99"))); }, "「客戶」、「日期」欄位不可為空白!"},
        {"no date", [&] { save(with(plain, "日期", S(""))); }, "「客戶」、「日期」欄位不可為空白!"},
        {"a date that is no day", [&] { save(with(plain, "日期", S("1140132"))); }, "「日期」日期輸入錯誤!"},
        {"a due date that is no day", [&] { save(with(plain, "到期日", S("1140230"))); }, "「到期日」日期輸入錯誤!"},
        {"nothing written off", [&] { save(receipt("C01", 0, 0, {writeOff("C01", 1, 500), writeOff("C01", 2, -500)})); },
         "至少要有一筆銷帳資料才可儲存!"},
        {"a typed number that is taken", [&] { save(with(plain, "銷帳單號", stored)); }, "銷帳單號重複!"},
        {"more than the line still has open", [&] { save(receipt("C01", 51, 0, {writeOff("C01", 1, 51)})); },
         "銷貨單號 S1 第 1 筆沖帳金額超過未收金額 50, 無法儲存!"},
        {"the same line twice, together too much", [&] { save(receipt("C01", 60, 0, {writeOff("C01", 1, 30), writeOff("C01", 1, 21)})); },
         "銷貨單號 S1 第 1 筆沖帳金額超過未收金額 50, 無法儲存!"},
        {"an allowance and its tax beyond the open amount", [&] { save(receipt("C01", 0, 0, {writeOff("C01", 1, 0, 48, 3)})); },
         "銷貨單號 S1 第 1 筆沖帳金額超過未收金額 50, 無法儲存!"},
        {"a line taken below nothing", [&] { save(receipt("C01", 0, 0, {writeOff("C01", 2, -1)})); },
         "銷貨單號 S1 第 2 筆沖帳金額超過未收金額 2100, 無法儲存!"},
        {"a priced line that is gone", [&] { save(receipt("C01", 10, 0, {writeOff("C01", 11, 10)})); },
         "銷貨單號 S1 第 11 筆的批價資料已不存在, 無法儲存!"},
        {"another customer's priced line", [&] { save(receipt("C02", 10, 0, {writeOff("C01", 1, 10)})); },
         "銷貨單號 S1 第 1 筆找不到此客戶的批價資料, 無法儲存!"},
        {"a stored receipt given to another customer", [&] { save(with(shown, "客戶代號", S("C02"))); },
         "銷貨單號 S1 第 1 筆找不到此客戶的批價資料, 無法儲存!"},
        {"an edit of a receipt cashed after it was shown", [&] { save(shown); }, "此筆資料已兌現, 故無法「修改」或「刪除」!",
         "UPDATE 收款銷帳資料 SET 已兌現 = 'Y'"},
        {"a delete of a receipt on a collection document", [&] { RemoveDocument(c(), ReceiptDocument(), stored); },
         "此筆資料已代收，故無法「修改」或「刪除」!", "UPDATE 收款銷帳資料 SET 代收單號 = 'D001'"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Applied before the dump, so the comparison covers what the refused call did and not this
        // update.
        c().exec(S(k.lock));
        const QString before = test::DumpDatabase(c());
        EXPECT_EQ(test::RefusalOf(k.act), S(k.message));
        EXPECT_EQ(test::DumpDatabase(c()), before);
    }
}

// The bound counts what other receipts booked and leaves out what the edited receipt booked before.
TEST_F(ReceiptDocumentTest, WriteOffIsBoundedByWhatTheLineStillHasOpen)
{
    prepare(c());
    const QString first = save(receipt("C01", 1000, 0, {writeOff("C01", 1, 1000)}));
    DocumentModel d = load(first);
    // Cash stays at 1000 while 1050 is written off, which the save accepts: the bound looks at the
    // billing line and not at the money received.
    d.line(d.lines().front().number)->values[S("本次沖帳")] = 1050.0;   // the whole line, its own 1000 taken back first
    EXPECT_NO_THROW(save(d));
    EXPECT_EQ(test::RefusalOf([&] { save(receipt("C01", 1, 0, {writeOff("C01", 1, 1)})); }),
              S("銷貨單號 S1 第 1 筆沖帳金額超過未收金額 0, 無法儲存!"));
    RemoveDocument(c(), ReceiptDocument(), first);
    // Two lines of one receipt on the same billing line count together, and 1000 + 50 reaches the
    // open 1050 exactly, which is still allowed.
    EXPECT_NO_THROW(save(receipt("C01", 1050, 0, {writeOff("C01", 1, 1000), writeOff("C01", 1, 50)})));
    EXPECT_TRUE(broken(c()).isEmpty()) << broken(c()).join(S("\n")).toStdString();
}

// A sequence of saves, edits, renumberings and deletes of receipts and billing documents: after
// every step each priced line's 已收金額 is what the stored receipt lines add up to, every billing
// header is the signed total of its lines, and every receipt voucher balances.
TEST_F(ReceiptDocumentTest, ReceivedAmountsAndVouchersHoldAfterEverySequence)
{
    prepare(c());
    QStringList numbers;
    // Loads receipt i, changes it and stores the number the save returns, so that later steps
    // still find the receipt after it has been renumbered. The steps build on one another and have
    // to run in the listed order.
    auto edit = [&](int i, const std::function<void(DocumentModel&)>& change) {
        DocumentModel d = load(numbers[i]);
        change(d);
        numbers[i] = save(d);
    };
    const struct {
        const char* name;
        std::function<void()> step;
    } steps[] = {
        {"cash against two lines", [&] { numbers << save(receipt("C01", 1500, 0, {writeOff("C01", 1, 1000), writeOff("C01", 2, 500)})); }},
        {"cheque with allowance and tax", [&] { numbers << save(receipt("C01", 0, 2000, {writeOff("C01", 2, 1500, 95, 5), writeOff("C01", 3, 400)})); }},
        {"a tax-only line", [&] { numbers << save(receipt("C02", 0, 0, {writeOff("C02", 4, 0, 0, 7)})); }},
        {"the first receipt's amounts changed", [&] {
             edit(0, [](DocumentModel& d) { d.line(d.lines().front().number)->values[S("本次沖帳")] = 1050.0; });
         }},
        {"a line dropped and another added", [&] {
             edit(1, [](DocumentModel& d) {
                 d.removeLine(d.lines().back().number);
                 d.addLine(writeOff("C01", 5, 300, 20, 1));
             });
         }},
        {"the second receipt renumbered", [&] { edit(1, [](DocumentModel& d) { d.header[S("銷帳單號")] = S("1140110099"); }); }},
        {"the billing documents saved again", [&] {
             for (const char* n : {"001", "002"}) SaveDocument(c(), BillingDocument(), *LoadDocument(c(), BillingDocument(), kBillDate + S(n)));
         }},
        {"the tax-only receipt deleted", [&] { RemoveDocument(c(), ReceiptDocument(), numbers.takeLast()); }},
        {"an edit with nothing left to book but the allowance", [&] {
             edit(0, [](DocumentModel& d) {
                 // Each line is looked up again by its number, so the amount is set in the model
                 // and not in the loop's copy. The following allowance of 50 leaves the receipt
                 // something to book.
                 for (DocumentLine l : d.lines()) d.line(l.number)->values[S("本次沖帳")] = 0.0;
                 d.line(d.lines().front().number)->values[S("折讓金額")] = 50.0;
             });
         }},
        {"every receipt deleted", [&] {
             for (const QString& n : numbers) RemoveDocument(c(), ReceiptDocument(), n);
         }},
    };
    for (const auto& k : steps) {
        SCOPED_TRACE(k.name);
        k.step();
        EXPECT_EQ(receivedMatchesReceipts(c()), QString());
        EXPECT_EQ(receiptVouchersBalance(c()), QString());
        EXPECT_EQ(st::billingMatchesLines(c()), QString());
    }
    // With every receipt gone, all received amounts must be back at 0 and no receipt voucher may
    // remain.
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COALESCE(SUM(COALESCE(已收金額, 0)), 0) FROM 銷貨出庫明細"))), 0);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 LIKE '收款%'"))), 0);
}

// An edit keeps the voucher's ID and takes the new date into DATE alone. With automatic vouchers off
// an edit leaves the voucher as it was and a new receipt writes none and touches no other voucher,
// while a delete still removes the receipt's own.
TEST_F(ReceiptDocumentTest, TheVoucherKeepsItsIdAndTheSwitchLeavesItAlone)
{
    prepare(c());
    const QString first = save(receipt("C01", 1500, 0, {writeOff("C01", 1, 1000), writeOff("C01", 2, 500)}));
    const QString other = save(receipt("C01", 300, 0, {writeOff("C01", 3, 300)}));
    const QString id = FindAutomaticVoucher(c(), kVoucherTagReceipt, first);
    ASSERT_EQ(id, kReceiptDate + S("0001"));
    const QString otherId = FindAutomaticVoucher(c(), kVoucherTagReceipt, other);
    ASSERT_EQ(otherId, kReceiptDate + S("0002"));
    DocumentModel d = load(first);
    // The voucher ID began with the receipt's date at the first save, 1140110 followed by 0001. It
    // keeps that beginning although DATE now reads 1140115.
    d.header[S("日期")] = S("1140115");
    save(d);
    EXPECT_EQ(FindAutomaticVoucher(c(), kVoucherTagReceipt, first), id);
    EXPECT_EQ(c().scalar(S("SELECT DATE FROM 轉帳傳票作業 WHERE ID = ?"), {id}).toString().trimmed(), S("1140115"));

    EditLogin([](LoginSettings& s) { s.switches.noAutoVoucher = S("1"); });
    // Lists every voucher row in a fixed order, dates and accounts included, so that one
    // comparison shows an added, removed or altered row on any voucher.
    const auto vouchers = [&] {
        QStringList rows;
        for (const db::Row& r : c().query(S("SELECT v.ID, v.DATE, v.單號, d.NO, d.借方代號, d.借方金額, d.貸方代號, d.貸方金額 FROM 轉帳傳票作業 v "
                                            "JOIN 轉帳傳票作業明細 d ON d.ID = v.ID ORDER BY v.ID, d.NO")))
            rows << S("%1 %2 %3 %4 %5 %6 %7 %8").arg(r.text(0), r.text(1), r.text(2), r.text(3), r.text(4)).arg(r.number(5)).arg(r.text(6)).arg(r.number(7));
        return rows;
    };
    const QStringList before = vouchers();
    d = load(first);
    // Cash of 1200 matches the new write-offs 700 + 500. A voucher rewritten by this save would
    // show 1200 in debits, so the 1500 expected below proves that it was left alone.
    d.header[S("現金")] = 1200.0;
    d.line(d.lines().front().number)->values[S("本次沖帳")] = 700.0;
    save(d);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT SUM(借方金額) FROM 轉帳傳票作業明細 WHERE ID = ?"), {id})), 1500);
    const QString fresh = save(receipt("C01", 100, 0, {writeOff("C01", 4, 100)}));
    EXPECT_TRUE(FindAutomaticVoucher(c(), kVoucherTagReceipt, fresh).isEmpty());
    EXPECT_EQ(vouchers(), before);
    RemoveDocument(c(), ReceiptDocument(), first);
    EXPECT_TRUE(FindAutomaticVoucher(c(), kVoucherTagReceipt, first).isEmpty());
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 WHERE ID = ?"), {id})), 0);
    EXPECT_EQ(FindAutomaticVoucher(c(), kVoucherTagReceipt, other), otherId);
}

// What the receipt window computes before a save.
TEST(ReceiptWriteOff, SpreadsTheTotalReturnsFirst)
{
    const struct {
        const char* name;
        double total;
        std::vector<WriteOffAmounts> lines;   // open, allowance, tax, write-off before
        std::vector<double> writeOffs;
    } cases[] = {
        {"returns first, then in order until the money is out", 600, {{400}, {-200}, {300}, {0, 0, 0, 7}, {500}}, {400, -200, 300, 7, 100}},
        {"nothing to spread", 0, {{400, 0, 0, 9}}, {9}},
        {"a total smaller than the first line", 100, {{400}, {300}}, {100, 0}},
        {"allowances come off the open amount", 1000, {{400, 38, 2}, {300}}, {360, 300}},
        {"a negative total goes whole on the first line", -50, {{400}, {300}}, {-50, 0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<WriteOffAmounts> lines = k.lines;
        SpreadReceiptTotal(lines, k.total);
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].writeOff, k.writeOffs[i]) << i;
    }
}

TEST(ReceiptWriteOff, CashDiscountFromTheLastLineUp)
{
    const struct {
        const char* name;
        double discount;
        std::vector<WriteOffAmounts> lines;
        std::vector<double> allowances;
    } cases[] = {
        {"from the last line up", 41, {{500, 7, 1}, {300}, {20, 0, 3}}, {7, 21, 20}},
        {"no discount changes nothing", 0, {{500, 7, 1}}, {7}},
        {"a return raises what is left for the lines above", 50, {{500}, {-20}}, {70, -20}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<WriteOffAmounts> lines = k.lines;
        SpreadCashDiscount(lines, k.discount);
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].allowance, k.allowances[i]) << i;
        // The spread starts at the last line, so a discount other than 0 always clears that line's
        // tax: the first case goes from 3 to 0.
        if (k.discount != 0) EXPECT_EQ(lines.back().tax, 0);
    }
    EXPECT_EQ(AllowanceTax(101, 5), 5);
    EXPECT_EQ(AllowanceTax(130, 5), 7);   // halves away from zero
    EXPECT_EQ(AllowanceTax(-130, 5), -7);
    EXPECT_EQ(AllowanceTax(130, 0), 0);   // the customer's rate, not a fixed one
    EXPECT_EQ(AllowanceTax(130, 10), 13);
}

} // namespace
