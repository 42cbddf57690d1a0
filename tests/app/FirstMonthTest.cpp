// A first month of trade on a database the program has just made, with nothing set up by hand but
// the company's own masters: purchases and their intake, payment, sales over two warehouses, a
// return, consignment in and out, billing, an invoice, a receipt with a cheque, the cheque's
// collection and cashing, dispatch, a loan and its return and the month's posting. Every document
// writes its voucher, and the trial balance and both statements balance and equal the documents.
#include "DbFixture.h"
#include "Invariants.h"
#include "TestText.h"
#include "accounting/Ledgers.h"
#include "accounting/MonthPosting.h"
#include "accounting/Statements.h"
#include "maintenance/DataClearing.h"
#include "admin/Permissions.h"
#include "app/CheckUser.h"
#include "common/core/Record.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "db/Schema.h"
#include "db/Settings.h"
#include "db/Table.h"
#include "finance/ChequeCashing.h"
#include "finance/ChequeCollection.h"
#include "finance/PaymentDocument.h"
#include "import/Resets.h"
#include "invoicing/InvoiceNumbers.h"
#include "invoicing/UniformInvoice.h"
#include "master/Customers.h"
#include "master/Phrases.h"
#include "master/Products.h"
#include "master/Staff.h"
#include "master/Vendors.h"
#include "purchasing/IntakeDocument.h"
#include "purchasing/PurchaseDocument.h"
#include "sales/BillingDocument.h"
#include "sales/BillingLines.h"
#include "sales/ReceiptDocument.h"
#include "sales/SalesDocument.h"
#include "stock/DispatchTrips.h"
#include "stock/PeerLending.h"
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <unistd.h>

namespace first_month_test {

// A first start of the program in a folder of its own: the settings file made, the database
// created (on the server: a database of its own), migrated and given its first administrator.
class FirstMonthTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        gSessionId = S("PC01\\clerk");
        ASSERT_TRUE(folder.isValid());
        db::InstallSettings s = db::loadOrCreateSettings(folder.path());
        if (test::engineUnderTest() == db::Engine::Postgres) {
            database = QStringLiteral("zt_%1_first_month").arg(::getpid());
            QSettings ini(s.file, QSettings::IniFormat);
            ini.setValue("Database/Engine", "postgres");
            ini.setValue("Database/Host", qEnvironmentVariable("ZELVORA_PG_HOST", S("/tmp")));
            ini.setValue("Database/Port", qEnvironmentVariableIntValue("ZELVORA_PG_PORT") ? qEnvironmentVariableIntValue("ZELVORA_PG_PORT") : 5432);
            ini.setValue("Database/User", qEnvironmentVariable("ZELVORA_PG_USER", S("postgres")));
            ini.setValue("Database/Name", database);
            ini.sync();
            s = db::loadOrCreateSettings(folder.path());
        }
        settings = s;
        db::openInstallation(s, [&s](db::Connection& c) { createFirstAdministrator(c, s.adminCode, s.adminPassword); });
        ASSERT_EQ(CheckUser(s.adminCode, s.adminPassword), 0);
        today = RocDateOf(c().serverToday());
        month = today.left(5);
        SetTodayFunction([day = c().serverToday()] { return day; });
    }
    void TearDown() override
    {
        SetTodayFunction({});
        db::closeCached();
        if (!database.isEmpty()) {
            db::ConnectionInfo admin = settings.connection;
            admin.database = S("postgres");
            db::open(admin)->execScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
        }
        resetGlobals();
    }
    db::Connection& c() { return db::conn(); }
    double number(const QString& sql, const db::Params& p = {}) { return db::jetVal(c().scalar(sql, p)); }

    // ---- the masters, as their windows save them -------------------------------------------------

    void masters()
    {
        const auto record = [](std::initializer_list<std::pair<const char*, QVariant>> values) {
            Record r;
            for (const auto& [column, value] : values) r.set(S(column), value);
            return r;
        };
        // A second warehouse beside the shipped one.
        WriteRecord(c(), db::table(S("片語資料")),
                    record({{"代號", ProposePhraseCode(c(), S("03-倉別"))}, {"類別", S("03-倉別")}, {"內容", S("B")}, {"備註", S("")}}));
        ASSERT_EQ(PhraseTexts(c(), S("03-倉別")), (QStringList{S("A"), S("B")}));
        Record staff = record({{"人員代號", S("S01")}, {"姓名", S("王業務")}});
        CheckStaff(staff);
        WriteStaff(c(), staff);
        Record customer = record({{"客戶代號", S("C01")}, {"客戶簡稱", S("大同印刷")}, {"客戶全銜", S("大同印刷股份有限公司")},
                                  {"發票稅率", 5.0}, {"業務員代號", S("S01")}, {"業務員名稱", S("王業務")}, {"統一編號", S("12345678")},
                                  {"送貨地址1", S("台北市中山路1號")}});
        CheckCustomer(customer);
        WriteCustomer(c(), customer);
        for (const auto& [code, name] : {std::pair{"V01", "正隆紙業"}, std::pair{"V02", "永豐紙業"}}) {
            Record vendor = record({{"廠商代號", S(code)}, {"廠商簡稱", S(name)}, {"廠商全銜", S(name) + S("股份有限公司")},
                                    {"發票稅率", 5.0}, {"付款天數", S("30")}});
            CheckVendor(vendor, false);
            WriteVendor(c(), vendor);
        }
        // P01 priced per ream, P02 per pound (25 pounds a ream).
        Record ream = record({{"紙品代號", S("P01")}, {"紙品名稱", S("道林紙")}, {"類別代號", S("01")}, {"類別", S("道林")},
                              {"計價單位", S("令")}, {"規格單位", S("英吋")}, {"長", 31.0}, {"寬", 43.0}, {"基重", 80.0},
                              {"令重", 20.0}, {"進貨牌價", 800.0}, {"銷貨牌價", 1000.0}, {"庫存數量", 0.0}});
        Record pound = record({{"紙品代號", S("P02")}, {"紙品名稱", S("銅版紙")}, {"類別代號", S("02")}, {"類別", S("銅版")},
                               {"計價單位", S("磅")}, {"規格單位", S("英吋")}, {"長", 31.0}, {"寬", 43.0}, {"基重", 100.0},
                               {"令重", 25.0}, {"每磅進價", 30.0}, {"每磅售價", 36.0}, {"每磅加價", 0.0}, {"庫存數量", 0.0}});
        for (Record* p : {&ream, &pound}) {
            ApplyProductDefaults(*p);
            CheckProduct(*p);
            WriteProduct(c(), *p, {}, {});
        }
        // This period's booklet of invoice numbers.
        WriteBooklets(c(), {{InvoicePeriodOfDate(today), S("AB00000000")}});
    }

    // ---- documents, with the values their windows hand over ------------------------------------------

    static DocumentValues line(const char* product, double reams, double unitPrice, const char* pricedIn = "令")
    {
        const QString code = S(product);
        const QString name = code == S("P01") ? S("道林紙") : S("銅版紙");
        // A product priced per pound is counted in reams on purchase and sales lines.
        return {{S("紙品代號"), code}, {S("紙品名稱"), name}, {S("紙品代號1"), code}, {S("紙品名稱1"), name},
                {S("單位"), S("令")}, {S("單位1"), S("令")}, {S("計價單位"), S(pricedIn)}, {S("令"), reams}, {S("張"), 0.0},
                {S("令數"), reams}, {S("單價"), unitPrice}, {S("小計"), reams * unitPrice},
                {S("令重"), code == S("P01") ? 20.0 : 25.0}, {S("令重1"), code == S("P01") ? 20.0 : 25.0}};
    }

    using Values = std::initializer_list<std::pair<const char*, QVariant>>;
    // A document's header: `values`, and `accounts` (code, name, ...) into `accountColumns`.
    static DocumentModel document(Values values, const QStringList& accounts = {}, std::initializer_list<const char*> accountColumns = {})
    {
        DocumentModel d;
        for (const auto& [column, value] : values) d.header[S(column)] = value;
        int i = 0;
        for (const char* column : accountColumns) d.header[S(column)] = accounts.value(i++);
        return d;
    }

    QString purchase(const char* warehouse, const std::vector<DocumentValues>& lines)
    {
        DocumentModel d = document({{"進貨日期", today}, {"付款年月", month}, {"單別", S("進貨")}, {"廠商代號", S("V01")},
                                    {"廠商簡稱", S("正隆紙業")}, {"倉別", S(warehouse)}});
        for (const DocumentValues& l : lines) d.addLine(l);
        return SaveDocument(c(), PurchaseDocument(), d);
    }

    // The intake window: the vendor's open purchase lines added in bulk at the vendor's prices, the
    // accounts a new document starts with.
    QString intake()
    {
        DocumentModel d = document({{"入庫日期", today}, {"付款年月", month}, {"廠商代號", S("V01")}, {"廠商簡稱", S("正隆紙業")},
                                    {"單別", S("進貨")}, {"倉別", S("A")}, {"審核", 0}},
                                   LastIntakeAccounts(c()), {"借方會計科目", "借方科目名稱", "貸方會計科目", "貸方科目名稱"});
        for (const DocumentValues& l : OpenPurchaseLinesForIntake(c(), S("V01"), S("進貨"), 5, {})) d.addLine(l);
        return SaveDocument(c(), IntakeDocument(), d);
    }

    QString sale(const char* kind, const std::vector<DocumentValues>& lines, const std::function<void(DocumentModel&)>& more = {})
    {
        DocumentModel d = document({{"銷貨日期", today}, {"請款年月", month}, {"單別", S(kind)}, {"客戶代號", S("C01")},
                                    {"客戶簡稱", S("大同印刷")}, {"業務員代號", S("S01")}, {"業務員名稱", S("王業務")}, {"倉別", S("A")},
                                    {"不批價", 0}, {"回簽", S("0")}, {"送貨地址", S("台北市中山路1號")}});
        for (const DocumentValues& l : lines) d.addLine(l);
        if (more) more(d);
        return SaveDocument(c(), SalesDocument(), d);
    }

    // The billing window: the customer's unpriced lines of the month added in bulk at the
    // customer's prices, the accounts a new document starts with.
    QString billing()
    {
        DocumentModel d = document({{"出庫日期", today}, {"請款年月", month}, {"客戶代號", S("C01")}, {"客戶簡稱", S("大同印刷")}, {"審核", 0}},
                                   PreviousVoucherAccounts(c()), {"借方會計科目", "借方科目名稱", "貸方會計科目", "貸方科目名稱"});
        for (const db::Row& r : UnpricedSalesLines(c(), S("C01"), month, {}, {}))
            d.addLine(PriceUnpricedLine(c(), pricing::PricingPath::BulkAddSale, S("C01"), 5, r).values);
        return SaveDocument(c(), BillingDocument(), d);
    }

    // The open items (or payables) as the receipt and payment windows list them, each written off in
    // full, the first partly as an allowance with its tax at 5 %. Returns the cash and cheque due.
    static double writeOff(DocumentModel& d, const db::Rows& items, const char* priced, const char* line, double allowance)
    {
        double due = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const db::Row& r = items[i];
            const double allowed = i == 0 ? allowance : 0, tax = AllowanceTax(allowed, 5);
            d.addLine({{S("請款年月"), r.text(0)}, {S("單號"), r.text(1)}, {S(priced), r.text(2)}, {S(line), r.number(3)},
                       {S("紙品代號"), r.text(4)}, {S("紙品名稱"), r.text(5)}, {S("應收金額"), r.number(7)}, {S("已收金額"), r.number(8)},
                       {S("未收金額"), r.number(9)}, {S("本次沖帳"), r.number(9) - allowed - tax}, {S("折讓金額"), allowed},
                       {S("折讓稅額"), tax}});
            due += r.number(9) - allowed - tax;
        }
        return due;
    }

    // The receipt window: the customer's open items written off, 2000 in cash and the rest a cheque
    // due today; the accounts a new receipt starts with.
    QString receipt(double cash, double allowance)
    {
        DocumentModel d = document({{"日期", today}, {"客戶代號", S("C01")}, {"請款年月", month}, {"現金", cash}, {"支票號碼", S("AA1234567")},
                                    {"到期日", today}, {"票據銀行", S("台灣銀行")}},
                                   DefaultReceiptAccounts(c()),
                                   {"支票會計科目", "支票科目名稱", "現金會計科目", "現金科目名稱", "折讓會計科目", "折讓科目名稱",
                                    "貸方會計科目", "貸方科目名稱"});
        d.header[S("支票金額")] = writeOff(d, OpenItems(c(), S("C01"), month, {}), "出庫單號", "銷貨序", allowance) - cash;
        return SaveDocument(c(), ReceiptDocument(), d);
    }

    // The payment window likewise: the vendor's unpaid lines; the accounts a new payment starts with.
    QString payment(double cash, double allowance)
    {
        DocumentModel d = document({{"日期", today}, {"廠商代號", S("V01")}, {"請款年月", month}, {"現金", cash}, {"支票號碼", S("BB7654321")},
                                    {"到期日", today}},
                                   LastPaymentAccounts(c()),
                                   {"借方會計科目", "借方科目名稱", "支票會計科目", "支票科目名稱", "現金會計科目", "現金科目名稱",
                                    "折讓會計科目", "折讓科目名稱"});
        d.header[S("支票金額")] = writeOff(d, OpenPayables(c(), S("V01"), month), "入庫單號", "進貨序", allowance) - cash;
        return SaveDocument(c(), PaymentDocument(), d);
    }

    QString collection(const QString& receiptNumber)
    {
        const std::optional<db::Row> cheque = ReadChequeOfReceipt(c(), receiptNumber);
        if (!cheque) return {};
        DocumentModel d = document({{"代收日期", today}, {"銀行名稱", S("台灣銀行")}});
        d.addLine({{S("銷帳單號"), receiptNumber}, {S("客戶代號"), cheque->text(1)}, {S("客戶簡稱"), cheque->text(2)},
                   {S("票據銀行"), cheque->text(3)}, {S("支票金額"), cheque->number(4)}, {S("支票號碼"), cheque->text(5)},
                   {S("到期日"), cheque->text(6)}});
        return SaveDocument(c(), CollectionSlip(), d);
    }

    QString peer(const PeerKind& kind, double reams)
    {
        DocumentModel d = document({{"日期", today}, {"同業代號", S("V02")}, {"同業名稱", S("永豐紙業")}});
        d.addLine({{S("紙品代號"), S("P01")}, {S("紙品名稱"), S("道林紙")}, {S("令"), reams}, {S("張"), 0.0}, {S("同業代號"), S("V02")},
                   {S("同業名稱"), S("永豐紙業")}, {S("倉別"), S("A")}, {S("令數"), reams}, {S("時間"), S("10:00:00")}});
        return SaveDocument(c(), PeerType(kind), d);
    }

    // The debit - credit of an account's entries of the month.
    double balance(const char* account)
    {
        return number(S("SELECT COALESCE(SUM(借方金額 - 貸方金額), 0) FROM 會計科目月計 WHERE 會計科目 = ? AND 年月 = ?"), {S(account), month});
    }
    double stock(const char* product, const char* warehouse)
    {
        return number(S("SELECT COALESCE(SUM(庫存數量), 0) FROM 紙品倉別 WHERE 紙品代號 = ? AND 倉別 = ?"), {S(product), S(warehouse)});
    }

    QTemporaryDir folder;
    db::InstallSettings settings;
    QString database, today, month;
    MessageRecorder rec;
};

TEST_F(FirstMonthTest, EveryDocumentWritesItsVoucherAndTheBooksBalanceAndEqualTheDocuments)
{
    masters();

    // Purchases into both warehouses, then their intake: the pound-priced paper at 30 a pound
    // (25 pounds a ream: 750), the ream-priced one at its list price of 800.
    purchase("A", {line("P01", 10, 800), line("P02", 4, 750)});
    purchase("B", {line("P01", 5, 800)});
    const QString intakeNumber = intake();
    const db::Rows priced = c().query(S("SELECT 紙品代號, 令數, 磅價, 單價, 小計, 計價單位 FROM 進料入庫明細 WHERE 入庫單號 = ? ORDER BY 序"),
                                      {intakeNumber});
    EXPECT_EQ(test::RowTexts(priced), (QStringList{S("P01|10|0|800|8000|令"), S("P02|4|30|750|3000|磅"), S("P01|5|0|800|4000|令")}));
    payment(5000, 200);

    // Sales: one over both warehouses, a return, consignment in and out of the customer's stock.
    const QString saleNumber = sale("銷貨", {line("P01", 12, 1000), line("P02", 2, 900)}, [](DocumentModel& d) {
        QVariantList split{QVariantMap{{S("倉別"), S("A")}, {S("數量"), 8.0}}, QVariantMap{{S("倉別"), S("B")}, {S("數量"), 4.0}}};
        d.line(d.lines().front().number)->choices[kSplitChoice] = split;
    });
    sale("銷退", {line("P01", 1, 1000)});
    sale("寄入", {line("P01", 3, 1000)});
    sale("寄出", {line("P01", 2, 1000)});
    EXPECT_EQ(stock("P01", "A"), 10 - 8 + 1);
    EXPECT_EQ(stock("P01", "B"), 5 - 4);
    EXPECT_EQ(stock("P02", "A"), 4 - 2);
    EXPECT_EQ(number(S("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = 'C01' AND 紙品代號 = 'P01'")), 1);

    // Billing: the sale, the return and the consignment intake at the list prices (1000 a ream,
    // 36 a pound x 25 = 900), with 5 % tax.
    const QString billingNumber = billing();
    EXPECT_EQ(number(S("SELECT 總計 FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {billingNumber}), 12000 + 1800 - 1000 + 3000);
    EXPECT_EQ(number(S("SELECT COUNT(*) FROM 銷貨出庫明細 WHERE 出庫單號 = ?"), {billingNumber}), 4);

    // The invoice for the billed sale, its number from the period's booklet.
    DocumentModel invoice = document({{"建檔日期", InvoiceDateText(today)}, {"發票月份", InvoicePeriodOfDate(today)}, {"客戶代號", S("C01")},
                                      {"客戶簡稱", S("大同印刷")}, {"統一編號", S("12345678")}, {"課稅別", kTaxable}, {"作廢", S("N")},
                                      {"內稅", S("0")}, {"銷帳", S("0")}, {"送貨單號", saleNumber}});
    invoice.addLine({{S("品名代號"), S("P01")}, {S("發票品名"), S("道林紙")}, {S("數量"), 12.0}, {S("單位"), S("令")}, {S("單價"), 1000.0},
                     {S("金額"), InvoiceLineAmount(12, 1000)}});
    invoice.addLine({{S("品名代號"), S("P02")}, {S("發票品名"), S("銅版紙")}, {S("數量"), 2.0}, {S("單位"), S("令")}, {S("單價"), 900.0},
                     {S("金額"), InvoiceLineAmount(2, 900)}});
    EXPECT_EQ(SaveInvoice(c(), invoice), S("AB00000000"));

    // The receipt: 300 allowance (tax 15), 2000 cash, the rest a cheque due today, collected by the
    // bank and cashed with the payment's cheque.
    const QString receiptNumber = receipt(2000, 300);
    ASSERT_FALSE(collection(receiptNumber).isEmpty());
    const ChequeCashingResult cashed = CashDueCheques(c(), today);
    EXPECT_EQ(cashed.cashed, 2);
    EXPECT_EQ(cashed.remaining, 0);

    // The sale goes out on a trip; paper lent to a peer comes back.
    DocumentModel trip = document({{"日期", today}, {"業務員代號", S("S01")}, {"業務員名稱", S("王業務")}});
    trip.addLine({{S("銷貨單號"), saleNumber}, {S("客戶代號"), S("C01")}, {S("客戶簡稱"), S("大同印刷")}, {S("運送地點"), S("台北市中山路1號")},
                  {S("公斤"), 0.29}, {S("金額"), 1000.0}, {S("合計"), FreightAmount(0.29, 1000)}, {S("確認"), S("Y")}, {S("來源"), QString()}});
    trip.header[S("金額")] = DispatchTripTotal(trip);
    SaveDocument(c(), DispatchTrip(), trip);
    EXPECT_EQ(c().scalar(S("SELECT 運送 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {saleNumber}).toString(), S("Y"));
    peer(PeerLending(), 2);
    EXPECT_EQ(stock("P01", "A"), 1);
    peer(PeerLendingReturn(), 2);
    EXPECT_EQ(stock("P01", "A"), 3);

    // Every voucher: one per priced document, receipt, payment and cashed cheque, each balanced.
    const auto vouchers = [&](const char* tag) { return number(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 LIKE ?"), {S(tag) + S("%")}); };
    for (const char* tag : {"銷貨", "進料", "收款", "付款", "收兌", "付兌"}) EXPECT_EQ(vouchers(tag), 1) << tag;
    const QStringList broken = test::CheckInvariants(c(), test::AllInvariants());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(S("\n")).toStdString();

    // The documents' sums.
    const auto sum = [&](const char* sql) { return number(S(sql)); };
    const double billedNet = sum("SELECT SUM(總計) FROM 銷貨出庫資料"), billedTax = sum("SELECT SUM(稅額) FROM 銷貨出庫資料"),
                 billed = sum("SELECT SUM(稅後金額) FROM 銷貨出庫資料");
    const double boughtNet = sum("SELECT SUM(總計) FROM 進料入庫資料"), boughtTax = sum("SELECT SUM(稅額) FROM 進料入庫資料"),
                 bought = sum("SELECT SUM(稅後金額) FROM 進料入庫資料");
    const double received = sum("SELECT SUM(現金 + 支票金額) FROM 收款銷帳資料"), receivedCash = sum("SELECT SUM(現金) FROM 收款銷帳資料"),
                 receivedCheque = sum("SELECT SUM(支票金額) FROM 收款銷帳資料"),
                 allowed = sum("SELECT SUM(折讓金額) FROM 收款銷帳明細"), allowedTax = sum("SELECT SUM(折讓稅額) FROM 收款銷帳明細");
    const double paidCash = sum("SELECT SUM(現金) FROM 付款銷帳資料"), paidCheque = sum("SELECT SUM(支票金額) FROM 付款銷帳資料"),
                 granted = sum("SELECT SUM(折讓金額) FROM 付款銷帳明細"), grantedTax = sum("SELECT SUM(折讓稅額) FROM 付款銷帳明細");
    EXPECT_EQ(billedNet, 15800);
    EXPECT_EQ(boughtNet, 15000);
    EXPECT_EQ(received + allowed + allowedTax, billed);
    EXPECT_EQ(paidCash + paidCheque + granted + grantedTax, bought);

    // Each account of the month equals what the documents put on it (debit - credit).
    const struct {
        const char* account;
        double expected;
    } accounts[] = {
        {"1101", receivedCash - paidCash},
        {"1102", receivedCheque - paidCheque},
        {"1201", billed - received - allowed - allowedTax},
        {"1202", 0},
        {"1301", boughtTax - grantedTax},
        {"2201", -(bought - paidCash - paidCheque - granted - grantedTax)},
        {"2203", 0},
        {"2301", -(billedTax - allowedTax)},
        {"4101", -billedNet},
        {"4102", allowed},
        {"5201", boughtNet},
        {"5202", -granted},
    };
    double debits = 0;
    for (const auto& a : accounts) {
        EXPECT_DOUBLE_EQ(balance(a.account), a.expected) << a.account;
        if (a.expected > 0) debits += a.expected;
    }
    EXPECT_EQ(number(S("SELECT COUNT(DISTINCT 會計科目) FROM 會計科目月計 WHERE 年月 = ?"), {month}), 12)
        << "no account beyond these";

    // The trial balance of the month: every account charted and named, debits = credits.
    const LedgerRange range = MakeLedgerRange(month + S("01"), month + S("31"));
    double trialDebit = 0, trialCredit = 0, closingDebit = 0, closingCredit = 0;
    for (const db::Row& r : TrialBalanceRows(c(), range)) {
        EXPECT_FALSE(r.text(1).trimmed().isEmpty()) << r.text(0).toStdString() << " has no name in the chart";
        trialDebit += r.number(4);
        trialCredit += r.number(5);
        closingDebit += r.number(6);
        closingCredit += r.number(7);
    }
    EXPECT_DOUBLE_EQ(trialDebit, trialCredit);
    EXPECT_DOUBLE_EQ(closingDebit, closingCredit);
    EXPECT_DOUBLE_EQ(closingDebit, debits);

    // The income statement: revenue less the allowance, the purchases less the vendor's allowance.
    const StatementPeriod period{month, month};
    const IncomeFigures income = ComputeIncomeStatement(c(), period);
    EXPECT_DOUBLE_EQ(income.revenue, billedNet - allowed);
    EXPECT_DOUBLE_EQ(income.costOfSales, boughtNet - granted);
    EXPECT_DOUBLE_EQ(income.netIncome, billedNet - allowed - boughtNet + granted);
    EXPECT_TRUE(UncountedFixedAccounts(c(), period).empty());
    // The balance sheet balances, the month's result carried into equity.
    const PeriodResult result = ComputePeriodResult(c(), period);
    EXPECT_DOUBLE_EQ(result.total(), income.netIncome);
    const BalanceTotals totals = ComputeBalanceTotals(c(), period, result);
    EXPECT_DOUBLE_EQ(totals.assets, totals.liabilitiesAndEquity());
    EXPECT_DOUBLE_EQ(totals.equity, income.netIncome);
    EXPECT_DOUBLE_EQ(totals.assets, balance("1101") + balance("1102") + balance("1201") + balance("1202") + balance("1301"));
    bool resultShown = false;
    for (const ScheduleLine& l : EquitySchedule(c(), period, result)) resultShown = resultShown || (l.code == S("3213") && l.amount == income.netIncome);
    EXPECT_TRUE(resultShown) << "the month's result stands on 3213 本期損益";

    // The month's posting takes the month's totals per account.
    DocumentModel posting = document({{"過帳年月", month}, {"日期", today}});
    double postedDebit = 0, postedCredit = 0;
    for (const PostingLine& l : ProposePostingLines(c(), month)) {
        posting.addLine({{S("借方代號"), l.debitCode}, {S("借方科目"), l.debitName}, {S("借方金額"), db::jetVal(l.debitAmount)},
                         {S("貸方代號"), l.creditCode}, {S("貸方科目"), l.creditName}, {S("貸方金額"), db::jetVal(l.creditAmount)}});
        postedDebit += db::jetVal(l.debitAmount);
        postedCredit += db::jetVal(l.creditAmount);
        EXPECT_TRUE(l.debitCode.isEmpty() || !l.debitName.isEmpty()) << l.debitCode.toStdString();
        EXPECT_TRUE(l.creditCode.isEmpty() || !l.creditName.isEmpty()) << l.creditCode.toStdString();
    }
    SaveDocument(c(), PostingVoucherType(), posting);
    EXPECT_DOUBLE_EQ(postedDebit, trialDebit);
    EXPECT_DOUBLE_EQ(postedCredit, trialCredit);
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
}

// Clearing everything keeps the shipped chart's defaults, from which the reset brings the chart
// back; with the defaults emptied the reset is refused and leaves the chart alone.
TEST_F(FirstMonthTest, ClearingKeepsTheDefaultChartThatTheResetTakesBack)
{
    const char* const chart = "SELECT 會計科目, 科目名稱, 分類代號, 科目分類, 借貸 FROM %1 ORDER BY 會計科目";
    const QStringList shipped = test::RowTexts(c().query(S(chart).arg(S("會計科目預設值"))));
    ASSERT_EQ(shipped.size(), 15);
    ClearDatabaseData(c(), settings.connection, 0, QDir(folder.path()).filePath(S("before-clearing")));
    EXPECT_EQ(number(S("SELECT COUNT(*) FROM 會計科目資料")), 0);
    EXPECT_EQ(number(S("SELECT COUNT(*) FROM 科目分類資料")), 0);
    EXPECT_EQ(test::RowTexts(c().query(S(chart).arg(S("會計科目預設值")))), shipped);
    EXPECT_EQ(number(S("SELECT COUNT(*) FROM 科目分類預設值")), 8);

    ResetChartOfAccounts(c());
    EXPECT_EQ(test::RowTexts(c().query(S(chart).arg(S("會計科目資料")))), shipped);
    EXPECT_EQ(number(S("SELECT COUNT(*) FROM 科目分類資料")), 8);

    c().exec(S("DELETE FROM 會計科目預設值"));
    EXPECT_EQ(test::RefusalOf([&] { ResetChartOfAccounts(c()); }), S("預設的會計科目或科目分類是空的, 無法重設會計科目!"));
    EXPECT_EQ(test::RowTexts(c().query(S(chart).arg(S("會計科目資料")))), shipped);
}

} // namespace first_month_test
