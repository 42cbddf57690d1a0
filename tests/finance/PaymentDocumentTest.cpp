// The payment's one save and delete: the document templates, 已付金額 after every step of payments
// and intake saves, the refusals, the voucher in each of its cases and the cheque's due date.
#include "PaymentTestSupport.h"
#include "accounting/Vouchers.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "support/EditLogin.h"

namespace payment_document_test {
using paytest::kFirst;
using paytest::kSecond;

namespace {

// The index varies the payments along two independent cycles: odd ones carry a 200 cheque, and
// those not divisible by 3 an allowance of 20 with tax 1. So 0 is cash 300 alone, 1 is cash 301
// with cheque and allowance, and 3 is cash 303 with a cheque but no allowance. Tax comes only
// together with an allowance, because the save refuses tax alone.
DocumentModel templateDocument(int i)
{
    return paytest::payment(300 + i, i % 2 ? 200 : 0,
                            {{kFirst, 1, 300.0 + i, i % 3 ? 20.0 : 0.0, i % 3 ? 1.0 : 0.0}, {kSecond, 2, -63}, {kFirst, 3, 26}});
}

// Bundles what the shared document tests need to run on payments: how to prepare a database, build
// the i-th document, edit it, read the balances and check the invariants.
test::DocumentCase paymentCase()
{
    test::DocumentCase k;
    k.type = &PaymentDocument();
    k.prepare = paytest::prepare;
    k.newDocument = templateDocument;
    k.edit = [](DocumentModel& d) {
        d.header[S("備註")] = S("改過");
        d.header[S("現金")] = d.amount(S("現金")) + 100;
        d.line(d.lines().front().number)->values[S("本次沖帳")] = 450;
        d.removeLine(d.lines().back().number);
        d.addLine({{S("單號"), QString()}, {S("入庫單號"), kFirst}, {S("進貨序"), 2}, {S("本次沖帳"), 100}});
    };
    k.balances = it::balances;
    k.invariants = it::invariants();
    return k;
}

class PaymentDocumentTest : public test::DbTest {
public:
    // The templates prepare their own database.
    bool prepared = true;
    // The flag is read here, after construction, so a derived fixture has to clear it in its
    // constructor to take effect.
    void SetUp() override
    {
        test::DbTest::SetUp();
        if (prepared) paytest::prepare(c());
    }
    QString save(const DocumentModel& d) { return paytest::save(c(), d); }
    // The result is dereferenced at once, so the number must belong to a stored payment.
    DocumentModel load(const QString& number) { return *LoadDocument(c(), PaymentDocument(), number); }
    double paid(const QString& intake, int line) { return paytest::paidOf(c(), intake, line); }
    // Prints the broken invariants themselves, one per line, so a failure names what no longer
    // agrees.
    void expectSound()
    {
        const QStringList b = it::broken(c());
        EXPECT_TRUE(b.isEmpty()) << b.join(S("\n")).toStdString();
    }
};

class PaymentDocumentTestTemplates : public PaymentDocumentTest {
public:
    // GoogleTest constructs the fixture before calling SetUp, so the base skips its preparation
    // and the case's own prepare does it.
    PaymentDocumentTestTemplates() { prepared = false; }
};

TEST_F(PaymentDocumentTestTemplates, EveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(paymentCase()); }
TEST_F(PaymentDocumentTestTemplates, TenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(paymentCase()); }
TEST_F(PaymentDocumentTestTemplates, EditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(paymentCase()); }
TEST_F(PaymentDocumentTestTemplates, SavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(paymentCase()); }

// Pay, edit, intake re-save, renumber either document, delete: after every step 已付金額 equals the
// stored payment lines, each intake header its signed lines and every voucher balances.
TEST_F(PaymentDocumentTest, PaidAmountsFollowEveryStepOfPaymentsAndIntakeSaves)
{
    // The steps capture these by reference and reassign them, so a renumbered document is found
    // under its new number by the later steps and by the checks after each step.
    QString a, b, intake = kFirst;
    struct Step {
        const char* what;
        std::function<void()> act;
        double first1, first2, second1;   // 已付金額 of intake line 1, line 2 and of the second document's line 1
    };
    const Step steps[] = {
        {"pay 300 + 20 + 1 and 500", [&] { a = save(paytest::payment(800, 0, {{kFirst, 1, 300, 20, 1}, {kFirst, 2, 500}})); }, 321, 500, 0},
        {"second payment on the same line", [&] { b = save(paytest::payment(0, 100, {{kFirst, 1, 100}, {kSecond, 1, 50}})); }, 421, 500, 50},
        {"first payment edited to 500",
         [&] {
             DocumentModel d = load(a);
             d.line(d.lines().front().number)->values[S("本次沖帳")] = 500;
             a = save(d);
         },
         621, 500, 50},
        {"a line of it dropped",
         [&] {
             DocumentModel d = load(a);
             d.removeLine(d.lines().back().number);
             a = save(d);
         },
         621, 0, 50},
        {"intake document re-saved with a new line",
         [&] {
             // The intake save writes the same purchase lines that carry the paid amounts, so the
             // expected figures stay at those of the step before.
             DocumentModel d = *LoadDocument(c(), IntakeDocument(), intake);
             d.addLine(it::lineValues({"P03", 10, 2}, 7));
             SaveDocument(c(), IntakeDocument(), d);
         },
         621, 0, 50},
        {"intake document renumbered",
         [&] {
             DocumentModel d = *LoadDocument(c(), IntakeDocument(), intake);
             d.header[S("入庫單號")] = S("1131202777");
             intake = SaveDocument(c(), IntakeDocument(), d);
         },
         621, 0, 50},
        {"payment renumbered",
         [&] {
             DocumentModel d = load(b);
             d.header[S("付款單號")] = S("1131202555");
             b = save(d);
         },
         621, 0, 50},
        {"first payment deleted", [&] { RemoveDocument(c(), PaymentDocument(), a); }, 100, 0, 50},
        {"second payment deleted", [&] { RemoveDocument(c(), PaymentDocument(), b); }, 0, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(paid(intake, 1), s.first1);
        EXPECT_EQ(paid(intake, 2), s.first2);
        EXPECT_EQ(paid(kSecond, 1), s.second1);
        expectSound();
    }
    // Both payments are deleted by now, so no voucher tagged as a payment's may remain.
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 LIKE '付款%'"))), 0);
}

// A negative write-off is stored as it is and lowers the purchase line's paid amount.
TEST_F(PaymentDocumentTest, ANegativeWriteOffLowersThePaidAmount)
{
    save(paytest::payment(300, 0, {{kFirst, 1, 300}}));
    const QString back = save(paytest::payment(0, 0, {{kFirst, 1, -200}, {kFirst, 2, 250}}));
    EXPECT_EQ(paid(kFirst, 1), 100);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT 本次沖帳 FROM 付款銷帳明細 WHERE 付款單號 = ? AND 序 = 1"), {back})), -200);
    expectSound();
}

TEST_F(PaymentDocumentTest, TheSaveRefusesWhatCannotBeStored)
{
    const QString cashed = save(paytest::payment(100, 0, {{kFirst, 1, 100}}));
    // The cashed mark is set straight in the table, after the save, so that the first two cases
    // meet a stored payment that is already cashed.
    c().exec(S("UPDATE 付款銷帳資料 SET 已兌現 = 'Y' WHERE 付款單號 = ?"), {cashed});
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* message;
    };
    // "nothing written off" has two lines, but 100 and -100 add up to zero, and that is what gets
    // refused. The due date 1141340 fails as month 13, day 40.
    const Case cases[] = {
        {"cashed edited", [&] { save(load(cashed)); }, "此筆資料已兌現, 故無法「修改」或「刪除」!"},
        {"cashed deleted", [&] { RemoveDocument(c(), PaymentDocument(), cashed); }, "此筆資料已兌現, 故無法「修改」或「刪除」!"},
        {"no vendor", [&] { save(paytest::payment(100, 0, {{kFirst, 1, 100}}, "")); }, "「廠商」、「日期」欄位不可為空白!"},
        {"nothing written off", [&] { save(paytest::payment(100, 0, {{kFirst, 1, 100}, {kFirst, 2, -100}})); },
         "至少要有一筆銷帳資料才可儲存!"},
        {"tax alone", [&] { save(paytest::payment(100, 0, {{kFirst, 1, 100}, {kFirst, 2, 0, 0, 5}})); },
         "明細第 2 筆有折讓稅額而無折讓金額, 無法儲存!"},
        {"another vendor's line", [&] { save(paytest::payment(100, 0, {{S("1131202003"), 1, 100}})); },
         "明細第 1 筆 (入庫單號「1131202003」) 找不到此廠商的進料明細, 無法儲存!"},
        {"no such line", [&] { save(paytest::payment(100, 0, {{kFirst, 9, 100}})); },
         "明細第 1 筆 (入庫單號「1131202001」) 找不到此廠商的進料明細, 無法儲存!"},
        {"due date", [&] {
             DocumentModel d = paytest::payment(0, 100, {{kFirst, 1, 100}});
             d.header[S("到期日")] = S("1141340");
             save(d);
         },
         "「到期日」日期輸入錯誤!"},
        {"number taken", [&] {
             DocumentModel d = paytest::payment(100, 0, {{kFirst, 1, 100}});
             d.header[S("付款單號")] = cashed;
             save(d);
         },
         "付款單號重複!"},
    };
    // Taken after the cashed payment is in place, so it is the state that each refusal must leave
    // behind.
    const QString before = test::DumpDatabase(c());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        try {
            k.act();
            ADD_FAILURE() << "not refused";
        } catch (const RuleViolation& e) {
            EXPECT_EQ(e.text(), S(k.message));
        }
        // Compared after every case, so a partly written save shows up under the case that caused
        // it and not in a later one.
        EXPECT_EQ(test::DumpDatabase(c()), before);
    }
}

// The voucher's rows for each mix of cash, cheque, allowance and its tax.
TEST_F(PaymentDocumentTest, TheVoucherBooksEachCase)
{
    struct Case {
        const char* what;
        double cash, cheque, allowance, tax;
        // Rows after the first have an empty debit side, hence the leading bar.
        std::vector<const char*> rows;   // "debit account amount | credit account amount" per row
    };
    // The single debit to 2201 is the sum of the credits: 300 + 200 + 40 + 2 = 542 with all four.
    // A negative cheque stays on the credit side as -200, so the debit is 500 - 200 = 300. When
    // cash and cheque cancel out and there is no allowance, no voucher rows are expected at all.
    const Case cases[] = {
        {"cash only", 300, 0, 0, 0, {"2201 300|1101 300"}},
        {"all four", 300, 200, 40, 2, {"2201 542|1101 300", "|2203 200", "|5202 40", "|1301 2"}},
        {"cheque and allowance", 0, 200, 40, 2, {"2201 242|2203 200", "|5202 40", "|1301 2"}},
        {"cash and allowance, no tax", 300, 0, 40, 0, {"2201 340|1101 300", "|5202 40"}},
        {"cash and cheque", 300, 200, 0, 0, {"2201 500|1101 300", "|2203 200"}},
        {"allowance alone", 0, 0, 40, 2, {"2201 42|5202 40", "|1301 2"}},
        {"cheque only", 0, 200, 0, 0, {"2201 200|2203 200"}},
        {"a negative cheque", 500, -200, 0, 0, {"2201 300|1101 500", "|2203 -200"}},
        {"cash and cheque cancel out", 300, -300, 0, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<paytest::Line> lines{{kFirst, 1, k.cash + k.cheque, k.allowance, k.tax}};
        // A lone line of zero would be refused as nothing written off. These three add up to 5, so
        // the payment is saved and the voucher can be looked at.
        if (k.cash + k.cheque == 0 && k.allowance == 0) lines = {{kFirst, 1, 100}, {kFirst, 2, -100}, {kFirst, 3, 5}};
        const QString n = save(paytest::payment(k.cash, k.cheque, lines));
        QStringList rows;
        for (const db::Row& r : c().query(S("SELECT d.借方代號, d.借方金額, d.貸方代號, d.貸方金額, d.說明, d.貸方說明, v.DATE FROM 轉帳傳票作業 v "
                                            "JOIN 轉帳傳票作業明細 d ON d.ID = v.ID WHERE v.單號 = ? ORDER BY d.NO"),
                                          {S("付款") + n})) {
            const QString debit = r.text(0).trimmed().isEmpty() ? QString() : r.text(0).trimmed() + S(" ") + NumberToText(r.number(1));
            rows << debit + S("|") + r.text(2).trimmed() + S(" ") + NumberToText(r.number(3));
            EXPECT_EQ(r.text(5).trimmed(), S("甲紙廠,") + n);
            // The row has just been appended, so a size of 1 means the first row: only that one
            // carries the debit description, while the credit description stands on each.
            EXPECT_EQ(r.text(4).trimmed(), rows.size() == 1 ? S("甲紙廠,") + n : QString());
            EXPECT_EQ(r.text(6).trimmed(), pt::kDate);
        }
        QStringList expected;
        for (const char* r : k.rows) expected << S(r);
        EXPECT_EQ(rows, expected);
        // Frees the purchase lines again, so the next case starts from the same paid amounts.
        RemoveDocument(c(), PaymentDocument(), n);
    }
    expectSound();
}

// The voucher takes the date's next four-digit serial after the highest voucher of that date.
TEST_F(PaymentDocumentTest, TheVoucherTakesTheDatesNextSerial)
{
    // The intake documents of the fixture hold the date's first vouchers.
    const int highest = c().scalar(S("SELECT MAX(ID) FROM 轉帳傳票作業 WHERE ID LIKE ?"), {pt::kDate + S("%")}).toString().right(4).toInt();
    const QString first = save(paytest::payment(300, 0, {{kFirst, 1, 300}}));
    // The serial is padded to four digits: after 0003 comes 0004.
    EXPECT_EQ(FindAutomaticVoucher(c(), kVoucherTagPayment, first), pt::kDate + S("%1").arg(highest + 1, 4, 10, QLatin1Char('0')));
    // This voucher belongs to no payment, yet its serial counts. The next one is 0010, one above
    // the highest, and the gap below 0009 is not filled.
    c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號) VALUES (?, ?, 'X')"), {pt::kDate + S("0009"), pt::kDate});
    const QString second = save(paytest::payment(100, 0, {{kFirst, 2, 100}}));
    EXPECT_EQ(FindAutomaticVoucher(c(), kVoucherTagPayment, second), pt::kDate + S("0010"));
}

// An edit keeps the voucher's ID, also under a new date; the switch leaves the voucher alone.
TEST_F(PaymentDocumentTest, TheVoucherKeepsItsIdAndTheSwitchLeavesItAlone)
{
    const QString n = save(paytest::payment(300, 0, {{kFirst, 1, 300}}));
    const QString id = FindAutomaticVoucher(c(), kVoucherTagPayment, n);
    DocumentModel d = load(n);
    d.header[S("日期")] = S("1131203");
    save(d);
    // The ID keeps the serial and the date it was first given; only the DATE column follows the
    // payment's new date.
    EXPECT_EQ(FindAutomaticVoucher(c(), kVoucherTagPayment, n), id);
    EXPECT_EQ(c().scalar(S("SELECT DATE FROM 轉帳傳票作業 WHERE ID = ?"), {id}).toString().trimmed(), S("1131203"));
    EditLogin([](LoginSettings& s) { s.switches.noAutoVoucher = S("1"); });
    d = load(n);
    d.header[S("現金")] = 400;
    d.line(d.lines().front().number)->values[S("本次沖帳")] = 400;
    save(d);
    // The voucher still shows the 300 from before the switch, while the paid amount below has
    // moved to 400: the switch stops the voucher's update but not the write-off.
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT SUM(借方金額) FROM 轉帳傳票作業明細 WHERE ID = ?"), {id})), 300);
    EXPECT_EQ(paid(kFirst, 1), 400);
}

// The days are counted from the first of the payment month. In these cases 0, 30, 60 and 90 days
// then move to the end of the month reached, while other counts keep the exact day: 09911 + 90
// reaches 100-01-30 and gives 1000131, 09911 + 45 gives 0991216. A blank month, blank days or
// month 13 gives an empty text.
TEST(PaymentDueDate, FromThePaymentMonthAndTheVendorsDays)
{
    struct Case {
        const char* month;
        const char* days;
        const char* due;
    } const cases[] = {
        {"09911", "90", "1000131"}, {"09911", "45", "0991216"}, {"09911", "60", "0991231"}, {"09911", "30", "0991231"},
        {"09911", "0", "0991130"},  {"09911", "10", "0991111"}, {"09912", "90", "1000331"},
        // Over a leap February: 2024-01-01 + 30 days lands in January, + 60 in March.
        {"11301", "30", "1130131"}, {"11301", "45", "1130215"}, {"11301", "59", "1130229"}, {"11301", "60", "1130331"},
        {"11202", "28", "1120301"}, {"11302", "28", "1130229"},
        {"", "30", ""}, {"11301", "", ""}, {"11313", "30", ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(PaymentDueDate(QString::fromUtf8(k.month), QString::fromUtf8(k.days)), QString::fromUtf8(k.due)) << k.month << " + " << k.days;
}

} // namespace

} // namespace payment_document_test
