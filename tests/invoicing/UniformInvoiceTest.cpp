// Uniform invoices without windows: numbers from the booklet ranges, totals, the save's checks,
// the sales documents kept in step, and the templates every document gets.
#include "DocumentTemplates.h"
#include "support/EditLogin.h"
#include "FailingConnection.h"
#include "InvoiceTest.h"
#include "common/core/RuleViolation.h"
#include "invoicing/InvoiceNumbers.h"
#include "invoicing/UniformInvoice.h"

namespace it {
namespace {

// Gives each test the customers C01 and C02 but no booklet. A test registers its own number ranges
// with addBooklet, so the invoice numbers it expects follow from the ranges it names itself.
class UniformInvoiceTest : public test::DbTest {
protected:
    void SetUp() override
    {
        // The base setup runs first, because the customers are written through the connection c()
        // that the base class provides.
        DbTest::SetUp();
        addCustomer(c(), S("C01"), S("大同"));
        addCustomer(c(), S("C02"), S("中華"));
    }
};

TEST_F(UniformInvoiceTest, NumberAndPeriodForms)
{
    // The accepted form is exactly two ASCII capitals and eight digits. Lower case is refused
    // rather than converted, and full-width letters do not count as capitals although they look
    // alike.
    const struct {
        const char* text;
        bool number;
    } numbers[] = {{"AB12345678", true}, {"ab12345678", false}, {"A112345678", false}, {"AB1234567", false},
                   {"AB123456789", false}, {"AB1234567X", false}, {"", false}, {"ＡＢ12345678", false}};
    for (const auto& n : numbers) EXPECT_EQ(IsUniformInvoiceNumber(S(n.text)), n.number) << n.text;
    // A period is a three-digit year followed by two consecutive months, the first of them odd.
    // 1131112 is November and December of year 113. 1130203 fails because it starts in an even
    // month, 1131213 because there is no month 13. Years below 100 keep their leading zero, as in
    // 0990910.
    const struct {
        const char* text;
        bool period;
    } periods[] = {{"1131112", true}, {"1130102", true}, {"0990910", true}, {"1131213", false}, {"1130203", false},
                   {"1131113", false}, {"113112", false}, {"11311120", false}, {"113111A", false}};
    for (const auto& p : periods) EXPECT_EQ(IsInvoicePeriod(S(p.text)), p.period) << p.text;
}

TEST_F(UniformInvoiceTest, NextNumberComesFromTheBookletRanges)
{
    // A range holds 250 numbers counted from its first one. AB00000000 therefore ends at
    // AB00000249: with 248 stored the next is 249, and with 249 stored the range is used up. The
    // next number is one past the highest stored number inside the range, so gaps are not filled.
    const struct {
        const char* what;
        std::vector<const char*> ranges;   // first numbers of period 1131112
        std::vector<const char*> stored;   // numbers already issued
        const char* next;                  // "" = refused
        const char* message;
    } cases[] = {
        {"first of the range", {"XY00001000"}, {}, "XY00001000", ""},
        {"one past the highest", {"AB12345600"}, {"AB12345678", "AB12345679"}, "AB12345680", ""},
        {"a gap before the highest is left alone", {"AB00000000"}, {"AB00000000", "AB00000005"}, "AB00000006", ""},
        {"last number of the range", {"AB00000000"}, {"AB00000248"}, "AB00000249", ""},
        {"used up, on to the next range", {"AB00000000", "CD00000500"}, {"AB00000249"}, "CD00000500", ""},
        {"ranges in the order of their first numbers", {"CD00000500", "AB00000000"}, {}, "AB00000000", ""},
        {"every range used up", {"AB00000000"}, {"AB00000249"}, "",
         "發票月份「1131112」的發票號碼已用完, 請先在「發票月份資料」登錄新的發票號碼!"},
        {"no range", {}, {}, "", "發票月份「1131112」尚未登錄發票號碼, 請先在「發票月份資料」登錄!"},
        {"a number of another period inside the range counts", {"EF00000010"}, {"EF00000010"}, "EF00000011", ""},
    };
    // The cases share one database, so booklets, invoice lines and invoices are emptied before
    // each one. A number left over from an earlier case would move the highest number and change
    // the result.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        c().exec(S("DELETE FROM 發票月份資料"));
        c().exec(S("DELETE FROM 發票明細"));
        c().exec(S("DELETE FROM 發票列印作業"));
        for (const char* r : k.ranges) addBooklet(c(), S("1131112"), S(r));
        // This range also lets the EF invoice below be stored under its own period, since a typed
        // number has to lie in a booklet of the invoice's period. In the "no range" case it is the
        // sole booklet present, and the refusal shows that it is not borrowed.
        addBooklet(c(), S("1130910"), S("EF00000000"));   // another period's range never serves
        for (const char* n : k.stored) {
            DocumentModel d = invoiceModel({{S("紙"), 1, 100}}, S(n));
            // EF00000010 is stored under period 1130910 while the range under test for 1131112
            // starts at that same number. The expected EF00000011 shows that used numbers are
            // found by the number itself and not by the period of the invoice.
            if (S(n).startsWith(S("EF"))) d.header[S("發票月份")] = S("1130910");
            SaveInvoice(c(), d);
        }
        // The blanks around the period must be ignored. Where no number can be given, the proposal
        // comes back empty, while the save below refuses with a message. The save is expected to
        // get the same number, so a proposal reserves nothing.
        EXPECT_EQ(ProposeInvoiceNumber(c(), S(" 1131112 ")), S(k.next));
        QString number;
        const QString message = test::RefusalOf([&] { number = SaveInvoice(c(), invoiceModel({{S("紙"), 1, 100}})); });
        EXPECT_EQ(message, S(k.message));
        EXPECT_EQ(number, S(k.next));
    }
}

TEST_F(UniformInvoiceTest, ATypedNumberMustHaveTheFormAndLieInARange)
{
    // The period 1131112 owns AB00001000 to AB00001249 and 1130910 owns AB00002000 to AB00002249.
    // The cases try both edges of the first range, with 1249 accepted and 1250 and 0999 refused,
    // and a number that only the other period owns.
    addBooklet(c(), S("1131112"), S("AB00001000"));
    addBooklet(c(), S("1130910"), S("AB00002000"));
    const struct {
        const char* number;
        const char* message;
    } cases[] = {
        {"AB00001249", ""},
        {"ab00001001", "「發票號碼」須為兩個大寫英文字母加八位數字!"},
        {"AC00001002", "發票號碼「AC00001002」不在發票月份「1131112」的發票號碼範圍內!"},
        {"AB0000100", "「發票號碼」須為兩個大寫英文字母加八位數字!"},
        {"AB000010001", "「發票號碼」須為兩個大寫英文字母加八位數字!"},
        {"AB00001250", "發票號碼「AB00001250」不在發票月份「1131112」的發票號碼範圍內!"},
        {"AB00000999", "發票號碼「AB00000999」不在發票月份「1131112」的發票號碼範圍內!"},
        {"AB00002001", "發票號碼「AB00002001」不在發票月份「1131112」的發票號碼範圍內!"},
    };
    // The first case is stored and stays in the database, because the duplicate check after the
    // loop needs AB00001249 to be in use. The refused cases must leave the dump unchanged.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.number);
        const QString before = test::DumpDatabase(c());
        const QString message = test::RefusalOf([&] { SaveInvoice(c(), invoiceModel({{S("紙"), 1, 100}}, S(k.number))); });
        EXPECT_EQ(message, S(k.message));
        if (!message.isEmpty()) EXPECT_EQ(test::DumpDatabase(c()), before);
    }
    // A number in use is refused by the key.
    EXPECT_THROW(SaveInvoice(c(), invoiceModel({{S("紙"), 1, 100}}, S("AB00001249"))), db::Error);
}

// The number is looked at before the customer, whether typed, handed out or moved by an edit to
// another period; a number handed out is one of the period's own.
TEST_F(UniformInvoiceTest, TheNumberComesBeforeTheCustomerInEveryWayItIsGiven)
{
    addBooklet(c(), S("1131112"), S("AB00001000"));
    addBooklet(c(), S("1130910"), S("AB00002000"));
    const QString stored = SaveInvoice(c(), invoiceModel({{S("紙"), 1, 100}}));
    ASSERT_EQ(stored, S("AB00001000"));
    const QString unknown = S("客戶代號「C99」不存在, 請重新選擇客戶!");
    // With the unknown customer C99, the message tells which check ran first: a bad number must be
    // reported even though the customer is wrong too. The last case succeeds and renumbers the
    // stored invoice, so it has to stay last; a later edit case could no longer load it as
    // AB00001000.
    const struct {
        const char* what;
        bool edit;            // the stored invoice edited, else a new one
        const char* number;   // typed ("" = handed out)
        const char* period;
        const char* customer;
        QString message;
    } cases[] = {
        {"typed outside, unknown customer", false, "AC00001002", "1131112", "C99",
         S("發票號碼「AC00001002」不在發票月份「1131112」的發票號碼範圍內!")},
        {"typed inside, unknown customer", false, "AB00001005", "1131112", "C99", unknown},
        {"handed out, unknown customer", false, "", "1131112", "C99", unknown},
        {"handed out where there is no booklet", false, "", "1130506", "C99",
         S("發票月份「1130506」尚未登錄發票號碼, 請先在「發票月份資料」登錄!")},
        {"moved to a period whose booklets lack it", true, "AB00001000", "1130910", "C01",
         S("發票號碼「AB00001000」不在發票月份「1130910」的發票號碼範圍內!")},
        {"moved to a period and a number of its own, unknown customer", true, "AB00002003", "1130910", "C99", unknown},
        {"kept, unknown customer", true, "AB00001000", "1131112", "C99", unknown},
        {"moved to a period and a number of its own", true, "AB00002003", "1130910", "C01", S("")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        DocumentModel d = k.edit ? *LoadDocument(c(), UniformInvoiceType(), stored) : invoiceModel({{S("紙"), 1, 100}}, S(k.number));
        // In the edit cases the model was loaded under its stored number, so writing a different
        // one here makes the save a renumber. Writing the same one keeps the number, and a new
        // invoice gets its typed or empty number again.
        d.header[S("發票號碼")] = S(k.number);
        d.header[S("發票月份")] = S(k.period);
        d.header[S("客戶代號")] = S(k.customer);
        const QString before = test::DumpDatabase(c());
        QString number;
        const QString message = test::RefusalOf([&] { number = SaveInvoice(c(), d); });
        EXPECT_EQ(message, k.message);
        if (!message.isEmpty()) EXPECT_EQ(test::DumpDatabase(c()), before);
        else EXPECT_EQ(number, S(k.number));
    }
    EXPECT_EQ(scalarText(c(), "SELECT 發票月份 FROM 發票列印作業 WHERE 發票號碼 = 'AB00002003'"), S("1130910"));
}

TEST_F(UniformInvoiceTest, TotalsAtFivePercent)
{
    // The expected values are net, tax and total. With tax added, 6001 gives 300.05, rounded to
    // 300, and a total of 6301. With tax included, 6001 / 1.05 is 5715.24, so the net is 5715 and
    // the tax is the remainder, 286. Halves round away from zero: 50.5 becomes 51 and -50.5
    // becomes -51.
    const struct {
        const char* what;
        std::vector<double> amounts;
        const char* kind;
        bool included;
        InvoiceTotals expected;
    } cases[] = {
        {"tax added", {1000, 2000, 3001}, "應稅", false, {6001, 300, 6301}},
        {"tax included", {1000, 2000, 3001}, "應稅", true, {5715, 286, 6001}},
        {"tax added, half rounds up", {1010}, "應稅", false, {1010, 51, 1061}},
        {"tax added, negative half away from zero", {-1010}, "應稅", false, {-1010, -51, -1061}},
        {"tax included, 1050", {1050}, "應稅", true, {1000, 50, 1050}},
        {"zero-rated", {1000, 2000}, "零稅率", false, {3000, 0, 3000}},
        {"zero-rated ignores included", {1000, 2000}, "零稅率", true, {3000, 0, 3000}},
        {"exempt", {12000}, "免稅", false, {12000, 0, 12000}},
        {"no lines", {}, "應稅", false, {0, 0, 0}},
        {"monthly billing line", {12000}, "應稅", false, {12000, 600, 12600}},
    };
    for (const auto& k : cases) {
        // The totals are computed once from the sum of the lines, so rounding happens on the whole
        // invoice and not line by line.
        double sum = 0;
        for (double a : k.amounts) sum += a;
        EXPECT_EQ(ComputeInvoiceTotals(sum, S(k.kind), k.included), k.expected) << k.what;
    }
    // A line amount is quantity times price rounded to a whole number, with halves going up: 0.5 *
    // 5 = 2.5 gives 3, and 3 * 333.5 = 1000.5 gives 1001.
    EXPECT_EQ(InvoiceLineAmount(0.5, 5), 3);
    EXPECT_EQ(InvoiceLineAmount(12, 3.5), 42);
    EXPECT_EQ(InvoiceLineAmount(3, 333.5), 1001);
    // The save stores the amounts of the lines, whatever the model carried.
    addBooklet(c(), S("1131112"), S("AB00000000"));
    DocumentModel d = invoiceModel({{S("紙"), 1, 1000}, {S("紙"), 1, 2000}, {S("紙"), 1, 3001}}, {}, S("應稅"), true);
    // These totals are deliberately wrong. The save has to replace them with 5715, 286 and 6001,
    // computed from the three lines with tax included.
    d.header[S("合計")] = 1;
    d.header[S("總計")] = 2;
    const QString number = SaveInvoice(c(), d);
    const db::Row h = c().query(S("SELECT 合計, 稅額, 總計, 列印 FROM 發票列印作業 WHERE 發票號碼 = ?"), {number})[0];
    EXPECT_EQ(h.number(0), 5715);
    EXPECT_EQ(h.number(1), 286);
    EXPECT_EQ(h.number(2), 6001);
    EXPECT_EQ(h.text(3), S("N"));
}

TEST_F(UniformInvoiceTest, TheSavesChecks)
{
    addBooklet(c(), S("1131112"), S("AB00000000"));
    addProduct(c(), S("P01"), S("道林紙"), 10);
    addProduct(c(), S("P02"), S("銅版紙"), 2);
    // One message covers all the required fields, so the first four cases share it. It names the
    // invoice number as well, yet the base model leaves that empty and can still be saved, because
    // a new invoice gets its number from the booklet.
    const QString required = S("(1)「發票號碼」、「建檔日期」、「發票月份」、「客戶」欄位不可為空白!\n(2)「發票明細」需至少有一筆資料!");
    auto base = [] { return invoiceModel({{S("紙"), 1, 100}}); };
    const struct {
        const char* what;
        std::function<void(DocumentModel&)> change;
        const char* stockSwitch;
        QString message;
    } cases[] = {
        {"no customer", [](DocumentModel& d) { d.header[S("客戶代號")] = S(""); }, "0", required},
        {"no date", [](DocumentModel& d) { d.header[S("建檔日期")] = S(""); }, "0", required},
        {"no period", [](DocumentModel& d) { d.header[S("發票月份")] = S(""); }, "0", required},
        {"no lines", [](DocumentModel& d) { d.removeLine(d.lines().front().number); }, "0", required},
        {"seven lines",
         [](DocumentModel& d) {
             // The base invoice already has one line, so six more make seven, one above the limit.
             for (int i = 0; i < 6; ++i) d.addLine({{S("發票品名"), S("紙")}, {S("數量"), 1}, {S("單價"), 1}, {S("金額"), 1}});
         },
         "0", S("一張發票最多只可有6筆明細!")},
        {"line without price", [](DocumentModel& d) { d.line(1)->values[S("單價")] = S(""); }, "0",
         S("發票明細中不可有空白欄位, 請補輸入空白欄位或刪除有空白欄位的明細資料!")},
        {"line without description", [](DocumentModel& d) { d.line(1)->values[S("發票品名")] = S(" "); }, "0",
         S("發票明細中不可有空白欄位, 請補輸入空白欄位或刪除有空白欄位的明細資料!")},
        {"no day", [](DocumentModel& d) { d.header[S("建檔日期")] = S("113-02-30"); }, "0", S("「建檔日期」日期輸入錯誤!")},
        {"a period that is none", [](DocumentModel& d) { d.header[S("發票月份")] = S("1131213"); }, "0",
         S("「發票月份」日期輸入錯誤!")},
        {"a write-off date that is no day", [](DocumentModel& d) { d.header[S("銷帳日期")] = S("1131332"); }, "0",
         S("「銷帳日期」日期輸入錯誤!")},
        {"total zero",
         [](DocumentModel& d) {
             // A zero is not a blank field, so this line gets past the check for empty fields and
             // reaches the check of the total.
             d.line(1)->values[S("數量")] = 0;
             d.line(1)->values[S("金額")] = 0;
         },
         "0", S("發票總金額不可為零!")},
        {"unknown customer", [](DocumentModel& d) { d.header[S("客戶代號")] = S("C99"); }, "0",
         S("客戶代號「C99」不存在, 請重新選擇客戶!")},
        {"lines 1 and 3 above stock",
         [](DocumentModel& d) {
             d.line(1)->values[S("品名代號")] = S("P02");
             d.line(1)->values[S("數量")] = 3;
             d.addLine({{S("品名代號"), S("P01")}, {S("發票品名"), S("紙")}, {S("數量"), 10}, {S("單價"), 1}, {S("金額"), 10}});
             d.addLine({{S("品名代號"), S("P01")}, {S("發票品名"), S("紙")}, {S("數量"), 11}, {S("單價"), 1}, {S("金額"), 11}});
             d.addLine({{S("品名代號"), S("P9")}, {S("發票品名"), S("紙")}, {S("數量"), 1}, {S("單價"), 1}, {S("金額"), 1}});
         },
         "1", S("第「1 , 3 , 4」筆明細庫存數不足!")},
        {"stock not looked at with the switch off",
         [](DocumentModel& d) {
             d.line(1)->values[S("品名代號")] = S("P02");
             d.line(1)->values[S("數量")] = 3;
         },
         "0", S("")},
        {"a line without product code is no stock", [](DocumentModel&) {}, "1", S("")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The stock switch is set anew for each case, so no case depends on the setting left by
        // the one before it.
        EditLogin([&](LoginSettings& s) { s.switches.noShipWithoutStock = S(k.stockSwitch); });
        DocumentModel d = base();
        k.change(d);
        const QString before = test::DumpDatabase(c());
        const QString message = test::RefusalOf([&] { SaveInvoice(c(), d); });
        EXPECT_EQ(message, k.message);
        if (!message.isEmpty()) EXPECT_EQ(test::DumpDatabase(c()), before);
    }
}

TEST_F(UniformInvoiceTest, SalesDocumentsFollowARenumberAndLetGoAtADelete)
{
    addBooklet(c(), S("1131112"), S("AB00000000"));
    const QString first = SaveInvoice(c(), invoiceModel({{S("紙"), 2, 500}}));
    ASSERT_EQ(first, S("AB00000000"));
    // Two sales documents carry the invoice's number and a third carries one that belongs to no
    // invoice here. The third shows that a renumber or delete touches only the documents with the
    // matching number.
    addSale(c(), S("1131201001"), S("C01"), first);
    addSale(c(), S("1131201002"), S("C01"), first);
    addSale(c(), S("1131201003"), S("C02"), S("ZZ99999999"));
    auto salesWith = [&](const QString& number) {
        return c().scalar(S("SELECT COUNT(*) FROM 銷貨資料 WHERE 發票號碼 = ?"), {number}).toInt();
    };
    // A new invoice and an edit under the same number leave them alone.
    SaveInvoice(c(), invoiceModel({{S("紙"), 1, 100}}));
    DocumentModel d = *LoadDocument(c(), UniformInvoiceType(), first);
    d.header[S("作廢")] = S("Y");
    EXPECT_EQ(SaveInvoice(c(), d), first);
    EXPECT_EQ(salesWith(first), 2);
    // A void invoice keeps its number, lines and amounts.
    EXPECT_EQ(scalarText(c(), "SELECT 作廢 FROM 發票列印作業 WHERE 發票號碼 = 'AB00000000'"), S("Y"));
    // Two at 500 make 1000, plus 5 percent tax of 50. Voiding must not clear these amounts.
    EXPECT_EQ(c().scalar(S("SELECT 總計 FROM 發票列印作業 WHERE 發票號碼 = 'AB00000000'")).toDouble(), 1050);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 發票明細 WHERE 發票號碼 = 'AB00000000'")).toInt(), 1);
    // AB00000000 is void but still counts as used, and AB00000001 is the highest stored, so the
    // proposal is AB00000002.
    EXPECT_EQ(ProposeInvoiceNumber(c(), S("1131112")), S("AB00000002"));

    // A renumber to a number in use changes nothing.
    d = *LoadDocument(c(), UniformInvoiceType(), first);
    // AB00000001 was given to the second invoice above. The sales documents must not move when the
    // renumber fails, which the dump comparison covers along with the invoice and its lines.
    d.header[S("發票號碼")] = S("AB00000001");
    const QString before = test::DumpDatabase(c());
    EXPECT_THROW(SaveInvoice(c(), d), db::Error);
    EXPECT_EQ(test::DumpDatabase(c()), before);
    // A renumber to a free number of the range takes the sales documents along.
    d.header[S("發票號碼")] = S("AB00000007");
    EXPECT_EQ(SaveInvoice(c(), d), S("AB00000007"));
    EXPECT_EQ(salesWith(first), 0);
    EXPECT_EQ(salesWith(S("AB00000007")), 2);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 發票明細 WHERE 發票號碼 = 'AB00000007'")).toInt(), 1);

    // The delete removes the invoice and its lines but keeps the sales documents. The two that
    // pointed to it end up with an empty number, and the one with ZZ99999999 is left as it was.
    DeleteInvoice(c(), S("AB00000007"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 發票列印作業")).toInt(), 1);
    EXPECT_EQ(salesWith(S("")), 2);
    EXPECT_EQ(salesWith(S("ZZ99999999")), 1);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 發票明細 WHERE 發票號碼 = 'AB00000007'")).toInt(), 0);
}

TEST_F(UniformInvoiceTest, AFailedDeleteLeavesEverything)
{
    addBooklet(c(), S("1131112"), S("AB00000000"));
    // Two lines and a sales document make the delete work on several tables, so that a failure can
    // strike when part of the work is already done.
    const QString number = SaveInvoice(c(), invoiceModel({{S("紙"), 2, 500}, {S("紙"), 1, 10}}));
    addSale(c(), S("1131201001"), S("C01"), number);
    const QString before = test::DumpDatabase(c());
    // Each round lets the n-th statement fail, starting with the first. The loop ends when n is
    // larger than the number of statements the delete issues, because then nothing fails and the
    // delete goes through.
    for (int n = 1;; ++n) {
        test::FailingConnection f(c(), n);
        try {
            DeleteInvoice(f, number);
        } catch (const db::Error&) {
        }
        if (!f.failed()) break;
        // After each failure the transaction must be closed and the data as before. ASSERT stops
        // the test at once, since further rounds would start from damaged data and say nothing
        // about the delete.
        ASSERT_FALSE(c().inTransaction());
        ASSERT_EQ(test::DumpDatabase(c()), before) << "failure at statement " << n;
    }
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 發票列印作業")).toInt(), 0);
}

// Ten workstations issue invoices of one period at once, each voiding one of its own.
TEST_F(UniformInvoiceTest, TenWorkstationsGetDistinctGapFreeNumbers)
{
    // Ten workstations with five invoices each need 50 numbers, well within the 250 of this one
    // range, so no save can be refused because the numbers ran out.
    addBooklet(c(), S("1131112"), S("AB00000000"));
    const int processes = 10, each = 5;
    const std::vector<int> statuses = test::RunWorkstations(processes, [&](db::Connection& conn, int p) {
        QString mine;
        for (int i = 0; i < each; ++i) mine = SaveInvoice(conn, invoiceModel({{S("紙"), double(p + 1), 100.0 * (i + 1)}}));
        // Each workstation voids the last invoice it issued while others may still be drawing
        // numbers. The voided number stays in use, so voiding must not open a gap or let a number
        // be given out twice.
        DocumentModel d = *LoadDocument(conn, UniformInvoiceType(), mine);
        d.header[S("作廢")] = S("Y");
        SaveInvoice(conn, d);
        return 0;
    });
    for (int status : statuses) EXPECT_EQ(status, 0);
    const db::Rows numbers = c().query(S("SELECT 發票號碼 FROM 發票列印作業 ORDER BY 發票號碼"));
    ASSERT_EQ(numbers.size(), processes * each);
    // Sorted by number, the invoice at position i must carry exactly i, padded to eight digits:
    // position 7 is AB00000007. This one comparison catches both a gap and a number from outside
    // the expected run.
    for (int i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i].text(0), S("AB%1").arg(i, 8, 10, QLatin1Char('0')));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 發票列印作業 WHERE 作廢 = 'Y'")).toInt(), processes);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 發票明細")).toInt(), processes * each);
    EXPECT_EQ(ProposeInvoiceNumber(c(), S("1131112")), S("AB%1").arg(processes * each, 8, 10, QLatin1Char('0')));
}

// ---- the templates ------------------------------------------------------------------------------------

test::Balances issuedTotals(db::Connection& c)
{
    // The result maps a label to a figure: total and count of the invoices per customer, and the
    // sum of the lines per invoice. Void invoices are left out of the customer figures, but their
    // lines still count in the third group. A customer or invoice without rows gets no entry, not
    // a zero.
    test::Balances out;
    for (const db::Row& r : c.query(S("SELECT 客戶代號, SUM(總計), COUNT(*) FROM 發票列印作業 WHERE 作廢 = 'N' GROUP BY 客戶代號"))) {
        out[S("開立 ") + r.text(0)] = r.number(1);
        out[S("張數 ") + r.text(0)] = r.number(2);
    }
    for (const db::Row& r : c.query(S("SELECT 發票號碼, SUM(金額) FROM 發票明細 GROUP BY 發票號碼")))
        out[S("明細 ") + r.text(0)] = r.number(1);
    return out;
}

test::DocumentCase invoiceCase()
{
    test::DocumentCase k;
    k.type = &UniformInvoiceType();
    k.prepare = [](db::Connection& c) {
        // The fixture has already added both customers, so they are added only if absent. This
        // lets the case prepare a database with or without them.
        if (c.query(S("SELECT 1 FROM 客戶資料 WHERE 客戶代號 = 'C01'")).empty()) addCustomer(c, S("C01"), S("大同"));
        if (c.query(S("SELECT 1 FROM 客戶資料 WHERE 客戶代號 = 'C02'")).empty()) addCustomer(c, S("C02"), S("中華"));
        addBooklet(c, S("1131112"), S("AB00000000"));
    };
    // The quantity grows with i, so the documents differ in their totals. For i = 0 the lines are
    // 150 and 1000, the tax on 1150 is 57.5, rounded to 58, and the total is 1208.
    k.newDocument = [](int i) { return invoiceModel({{S("紙"), 1.5 * (i + 1), 100}, {S("印刷品"), 1, 1000}}); };
    // The edit changes the customer, a price and the set of lines, so figures move from C01 to C02
    // as well as changing in size. For the first document the lines become 375 and 300, which
    // makes 675 net, 34 tax and 709 in total.
    k.edit = [](DocumentModel& d) {
        d.header[S("客戶代號")] = S("C02");
        d.header[S("備註1")] = S("改過");
        d.line(d.lines().front().number)->values[S("單價")] = 250;
        // Writing the price into the line's values does not recompute the amount, so it is set
        // here with the same rounding as elsewhere.
        d.line(d.lines().front().number)->values[S("金額")] = InvoiceLineAmount(d.lines().front().amount(S("數量")), 250);
        // The old last line has to go before the new one is added; in the opposite order the new
        // line would be the last one and be removed.
        d.removeLine(d.lines().back().number);
        d.addLine({{S("發票品名"), S("運費")}, {S("數量"), 1}, {S("單價"), 300}, {S("金額"), 300}});
        CompleteInvoice(d);
    };
    k.balances = issuedTotals;
    k.invariants = {[](db::Connection& c) {
        // Every invoice's amounts are those of its lines.
        QStringList broken;
        // The check recomputes the totals from the stored lines, using the tax kind and the
        // included flag of the same invoice, and compares them with the stored header. It returns
        // the numbers of the invoices that disagree, so an empty text means the rule holds.
        for (const db::Row& r : c.query(S("SELECT h.發票號碼, h.合計, h.稅額, h.總計, h.課稅別, h.內稅, "
                                          "(SELECT SUM(金額) FROM 發票明細 d WHERE d.發票號碼 = h.發票號碼) FROM 發票列印作業 h"))) {
            const InvoiceTotals t = ComputeInvoiceTotals(r.number(6), r.text(4), r.number(5) != 0);
            if (t.net != r.number(1) || t.tax != r.number(2) || t.total != r.number(3)) broken << r.text(0);
        }
        return broken.join(S(", "));
    }};
    return k;
}

// Each of these four tests builds its own case and hands it to a shared template, which takes the
// invoice's behaviour only from the functions set in invoiceCase.
TEST_F(UniformInvoiceTest, EveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(invoiceCase()); }
TEST_F(UniformInvoiceTest, TenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(invoiceCase()); }
TEST_F(UniformInvoiceTest, EditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(invoiceCase()); }
TEST_F(UniformInvoiceTest, SavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(invoiceCase()); }

} // namespace
} // namespace it
