// The lookups of customers with open items and with lines still to invoice, read per customer
// through the partial indexes: the same rows as the open-item view and the plain join give, on
// billing documents paid in full, paid in part, with a return, an allowance, an invoice number,
// and customers with nothing open.
#include "FormTest.h"
#include "LookupAnswer.h"
#include "ReceivablesFixture.h"
#include "common/LookupWindow.h"
#include "common/WideScreen.h"
#include "common/core/ListQuery.h"
#include "invoicing/Forms.h"
#include "invoicing/InvoiceLog.h"
#include "master/LookupFixture.h"
#include "sales/Forms.h"
#include "sales/ReceiptDocument.h"

namespace open_customers_lookup_test {
using namespace bt;

namespace {

// What the lookups listed before: DISTINCT over every open line of the view, and over every line
// without invoice and receipt.
const char* const kOpenBefore =
    "SELECT DISTINCT u.客戶代號, k.客戶簡稱, k.電話1 AS 聯絡電話, k.傳真號碼, k.聯絡人, k.發票稅率, k.現金折扣 "
    "FROM 客戶資料 k JOIN 銷貨未銷明細 u ON k.客戶代號 = u.客戶代號";
const char* const kUninvoicedBefore =
    "SELECT DISTINCT k.客戶代號, k.客戶簡稱, k.電話1 AS 聯絡電話, k.送貨地址1 AS 送貨地址, k.統一編號, k.發票稅率, k.聯絡人 "
    "FROM 客戶資料 k JOIN 銷貨出庫資料 h ON h.客戶代號 = k.客戶代號 JOIN 銷貨出庫明細 d ON d.出庫單號 = h.出庫單號 "
    "WHERE COALESCE(d.發票號碼, '') = '' AND COALESCE(d.已收金額, 0) = 0";

class OpenCustomersLookup : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerSalesForms();
        registerInvoicingForms();
        prepareReceivables(c());
        // C04 was billed and paid in full; C05 has no document; C03's line carries its invoice.
        c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 索引簡碼, 發票稅率) VALUES ('C04', '丁商行', 'DD', 5), ('C05', '戊商行', 'EE', 5)"));
        const Billed paid = bill(c(), "C04", "11312", "S6", {{"銷貨", "P01", 1, 1000, 5, "令", S("S6"), 1}});
        SaveDocument(c(), ReceiptDocument(), receiptOf("C04", 1050, {writeOff(paid, 1, 1050)}));
        c().exec(S("UPDATE 銷貨出庫明細 SET 發票號碼 = 'AB12345678' WHERE 出庫單號 IN "
                   "(SELECT 出庫單號 FROM 銷貨出庫資料 WHERE 客戶代號 = 'C03')"));
    }

    // Rows of the old statement `before` with `where` (params `p`), by code.
    QStringList before(const char* before, const QString& where, const db::Params& p)
    {
        const QString sql = S(before) + (where.isEmpty() ? QString() : (QString::fromUtf8(before).contains(S(" WHERE ")) ? S(" AND (") : S(" WHERE (")) + where + S(")"));
        return test::RowTexts(c().query(sql + S(" ORDER BY 1"), p));
    }

    // The codes a lookup lists when opened on `key`, closed with Esc.
    QStringList listedBy(const char* lookup, const QString& key)
    {
        QStringList codes;
        ui::whenModal([&codes](QWidget* w) {
            ui::settle();
            codes = lk::listed(w);
            ui::key(lk::gridOf(w), Qt::Key_Escape);
        });
        EXPECT_FALSE(RunLookup(S(lookup), key));
        return codes;
    }
};

TEST_F(OpenCustomersLookup, ListsWhatTheOpenItemViewHolds)
{
    // C01: a line partly written off with an allowance and a returned line still open; its
    // second month paid in full. C02: part paid, and a month unpaid. C04: nothing open.
    struct Case {
        const char* key;
        QStringList codes;
    };
    const Case cases[] = {
        {"", {S("C01"), S("C02"), S("C03")}},
        {"C0", {S("C01"), S("C02"), S("C03")}},
        {"丙", {S("C03")}},
        {"DD", {S("C01"), S("C02"), S("C03")}},   // C04's index code: nothing open, so every customer
        {"ZZ", {S("C01"), S("C02"), S("C03")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        const QString t = S(k.key), pattern = S("%") + t + S("%");
        QStringList expected = before(kOpenBefore, S("u.客戶代號 LIKE ? OR k.客戶簡稱 LIKE ? OR k.索引簡碼 = ?"), {pattern, pattern, t});
        if (expected.isEmpty()) expected = before(kOpenBefore, {}, {});
        EXPECT_EQ(test::RowTexts(ReadOpenItemsCustomers(c(), t)), expected);
        QStringList codes;
        for (const QString& row : expected) codes << row.section(S("|"), 0, 0);
        EXPECT_EQ(codes, k.codes);
        EXPECT_EQ(listedBy("frm客戶輔助視窗_帳款", t), k.codes);
    }
}

TEST_F(OpenCustomersLookup, AnEdgeLineIsOpenToTheLookupExactlyWhenTheOpenItemViewHoldsIt)
{
    // C04's one line, paid in full in the fixture, rewritten to the edges of "still open".
    struct Case {
        const char* kind;
        QVariant due, received;
        bool open;
    };
    const Case cases[] = {
        {"銷貨", 1050.0, 1050.0, false},     {"銷貨", 1050.0, 1049.996, false}, {"銷貨", 1050.0, 1049.99, true},
        {"銷貨", 1050.0, QVariant(), true},  {"銷貨", QVariant(), 0.0, false},  {"銷退", 1050.0, -1050.0, false},
        {"銷退", 1050.0, 0.0, true},         {"銷退", 1050.0, 1050.0, true},    {" 銷退 ", 1050.0, -1050.0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(S(k.kind), k.due.toString(), k.received.toString()).toStdString());
        c().exec(S("UPDATE 銷貨出庫明細 SET 單別 = ?, 合計 = ?, 已收金額 = ? WHERE 出庫單號 IN "
                   "(SELECT 出庫單號 FROM 銷貨出庫資料 WHERE 客戶代號 = 'C04')"),
                 {S(k.kind), k.due, k.received});
        EXPECT_EQ(!c().query(S("SELECT 1 FROM 銷貨未銷明細 WHERE 客戶代號 = 'C04'")).empty(), k.open);
        EXPECT_EQ(test::RowTexts(ReadOpenItemsCustomers(c(), S("C04"))).join(S(",")).startsWith(S("C04|")), k.open);
        EXPECT_EQ(FindOpenItemsCustomer(c(), S("C04")).has_value(), k.open);
    }
}

TEST_F(OpenCustomersLookup, FindsOneCustomerWithOpenItemsByCodeNameOrIndexCode)
{
    c().exec(S("UPDATE 客戶資料 SET 索引簡碼 = 'BB' WHERE 客戶代號 = 'C02'"));
    struct Case {
        const char* text;
        const char* found;   // empty: none
    };
    const Case cases[] = {{"C02", "C02"}, {"BB", "C02"}, {"丙商行", "C03"}, {"C04", ""}, {"DD", ""}, {"C05", ""}, {"C0", ""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const auto found = FindOpenItemsCustomer(c(), S(k.text));
        EXPECT_EQ(found ? found->code : QString(), S(k.found));
    }
}

// The typed short name is the customer's own: a billing document's short name finds nobody, also
// for a customer that has none, while the customer's code and index code still do.
TEST_F(OpenCustomersLookup, OnlyTheCustomersOwnShortNameFindsIt)
{
    c().exec(S("UPDATE 客戶資料 SET 客戶簡稱 = NULL, 索引簡碼 = 'CC' WHERE 客戶代號 = 'C03'"));
    c().exec(S("UPDATE 銷貨出庫資料 SET 客戶簡稱 = '丙號' WHERE 客戶代號 = 'C03'"));
    c().exec(S("UPDATE 銷貨出庫資料 SET 客戶簡稱 = '乙號' WHERE 客戶代號 = 'C02'"));
    struct Case {
        const char* text;
        const char* found;   // empty: none
    };
    const Case cases[] = {{"丙號", ""}, {"乙號", ""}, {"C03", "C03"}, {"CC", "C03"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const auto found = FindOpenItemsCustomer(c(), S(k.text));
        EXPECT_EQ(found ? found->code : QString(), S(k.found));
    }
}

TEST_F(OpenCustomersLookup, ListsTheCustomersWithLinesToInvoiceAsTheJoinDid)
{
    // C01's returned line has nothing received; C02's unpaid month; C03's line is invoiced; C04 paid.
    struct Case {
        const char* key;
        QStringList codes;
    };
    const Case cases[] = {
        {"", {S("C01"), S("C02")}},
        {"C02", {S("C02")}},
        {"丙", {}},
        {"ZZ", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        const QString t = S(k.key), pattern = S("%") + t + S("%");
        const QStringList expected =
            before(kUninvoicedBefore, S("k.客戶代號 LIKE ? OR k.客戶簡稱 LIKE ? OR k.索引簡碼 = ?"), {pattern, pattern, t});
        EXPECT_EQ(test::RowTexts(ReadUninvoicedCustomers(c(), t)), expected);
        QStringList codes;
        for (const QString& row : expected) codes << row.section(S("|"), 0, 0);
        EXPECT_EQ(codes, k.codes);
        EXPECT_EQ(listedBy("frm客戶輔助視窗_補填發票", t), k.codes);
    }
    EXPECT_EQ(FindCustomerWithUninvoicedLines(c(), S("C02")).size(), 1u);
    EXPECT_TRUE(FindCustomerWithUninvoicedLines(c(), S("C03")).empty());
}

// Beside its one caller the lookup of customers with lines to invoice opens docked at the screen's
// top right.
TEST_F(OpenCustomersLookup, TheBackfillCustomerLookupDocksBesideOneWindow)
{
    QWidget caller;
    caller.show();
    bool docked = false;
    test::noteNextModalDocked(docked);
    RunLookup(S("frm客戶輔助視窗_補填發票"), QString(), &caller);
    EXPECT_TRUE(docked);
}

} // namespace
} // namespace open_customers_lookup_test
