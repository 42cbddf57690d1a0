// The price-list reports checked on their page model: lines, formats, the party and the count.
#include "PricingFixture.h"
#include "ReportCapture.h"
#include "support/EditLogin.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "pricing/PriceListReport.h"
#include <QDir>

using namespace pt;

namespace {

// Seeds a test database, runs price-list reports on it and checks the returned Document through
// the texts of its named fields. SetUp gives customer and vendor P1 rows in the 張 tables only; the
// tests for the other families add their own rows before they build a report. Products, party
// names and the company name come from the shared seed, so a changed seed value shifts expected
// order, counts and formatted texts in more than one test.
class PriceListReportTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Customer and vendor P1 have different names, so a report that read the wrong party table
        // would print the wrong name.
        addCustomer(c(), S("P1"), S("大華紙行"));
        addVendor(c(), S("P1"), S("永豐"));   // the same code on both sides
        auto sheet = [&](const char* code, const char* name) {
            addProduct(c(), S(code), {{"紙品名稱", S(name)}, {"廠牌", S("正隆")}, {"長", 31.0}, {"寬", 43.0},
                                      {"基重", 150.0}, {"令重", 1234.5}, {"計價單位", S("張")}});
        };
        sheet("A10", "銅版");
        sheet("A9", "模造");
        // Prices go in table order: before discount, discount, after discount, here 2.5 x 80% = 2.
        // The date is ROC text with a three-digit year, so 0991123 prints as 99/11/23.
        addPrice(c(), "客戶牌價明細_張", S("P1"), S("A9"), {2.5, 80, 2}, S("0991123"));
        addPrice(c(), "客戶牌價明細_張", S("P1"), S("A10"), {1234.5, 100, 1234.5}, S("1130101"));
        addPrice(c(), "客戶牌價明細_張", S("P1"), S("GONE"), {1, 1, 1}, S("1130101"));
        // addPrice binds a number for each price column, so a row with unset prices needs its own
        // INSERT. A11 then prints 0 as its price, but no discount and no date.
        c().exec(S("INSERT INTO 客戶牌價明細_張 (客戶代號, 紙品代號, 日期) VALUES ('P1', 'A11', '')"));
        addProduct(c(), S("A11"), {{"紙品名稱", S("空價")}, {"計價單位", S("張")}});
        addPrice(c(), "廠商牌價明細_張", S("P1"), S("A9"), {3, 100, 3}, S("1130101"));
        EditLogin([&](LoginSettings& s) { s.company.name = S("測試紙業股份有限公司"); });
    }
};

TEST_F(PriceListReportTest, OneLinePerStoredProductInCodeOrderWithItsAmounts)
{
    // Pins the print date: 2024 - 1911 = 113, hence 113/01/05 below.
    ScopedToday today(QDate(2024, 1, 5));
    rpt客戶牌價表_張 r(pricing::Party::Customer, S("P1"));
    const report::Document doc = r.run();
    // Stops the test here if there is no page, because pages[0] is read next.
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.name, S("rpt客戶牌價表_張"));
    const report::Page& p = doc.pages[0];
    EXPECT_EQ(p.text(S("lbl標題")), S("客戶(張)牌價表"));
    EXPECT_EQ(p.text(S("lbl客戶名稱")), S("客戶名稱："));
    EXPECT_EQ(p.text(S("txt客戶")), S("P1 大華紙行"));
    EXPECT_EQ(p.text(S("txt公司名稱")), S("測試紙業股份有限公司"));
    EXPECT_EQ(p.text(S("txt印表日期")), S("113/01/05"));
    EXPECT_EQ(p.text(S("txt頁次")), S("1"));
    // Codes compare as text: A10 before A11 before A9; the row without a product is left out.
    EXPECT_EQ(p.texts(S("txt紙品代號")), (QStringList{S("A10"), S("A11"), S("A9")}));
    EXPECT_EQ(p.texts(S("txt折扣前張價")), (QStringList{S("1,234.5"), S("0"), S("2.5")}));
    // A line that prints nothing adds no entry, so positions are not line numbers: entry 1 here
    // belongs to A9, the third line.
    EXPECT_EQ(p.texts(S("txt折扣")), (QStringList{S("100"), S("80")}));   // an empty discount prints nothing
    EXPECT_EQ(p.texts(S("txt令重")).value(0), S("1,234.5"));
    EXPECT_EQ(p.texts(S("txt日期")), (QStringList{S("113/01/01"), S("99/11/23")}));
    // Four customer rows are stored; the one for GONE is not counted either.
    EXPECT_EQ(p.text(S("txt筆數")), S("3"));
    EXPECT_EQ(p.text(S("lbl合計")), S("合　　計："));
}

TEST_F(PriceListReportTest, VendorModeReadsTheVendorsListUnderTheVendorTitle)
{
    rpt客戶牌價表_張 r(pricing::Party::Vendor, S("P1"));
    const report::Document doc = r.run();
    const report::Page& p = doc.pages[0];
    EXPECT_EQ(p.text(S("lbl標題")), S("廠商(張)牌價表"));
    EXPECT_EQ(p.text(S("lbl客戶名稱")), S("廠商名稱："));
    EXPECT_EQ(p.text(S("txt客戶")), S("P1 永豐"));
    EXPECT_EQ(p.texts(S("txt紙品代號")), QStringList{S("A9")});
    EXPECT_EQ(p.texts(S("txt折扣後張價")), QStringList{S("3")});
    // Its one line alone: one page, counted once, exported as printed.
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.texts(S("txt筆數")), QStringList{S("1")});
    ExpectPdfExport(r, S("rpt廠商牌價表_張"));
}

// The other families' layouts: their titles and headings, which prices print through the amount
// format and which as stored.
TEST_F(PriceListReportTest, EachFamilyPrintsItsOwnPriceColumns)
{
    // SetUp leaves these three tables empty for P1, so each report below has exactly one line. The
    // same 1234.5 in each shows the difference in format: 1234.5 for pound, 1,234.5 for ream and
    // other.
    addPrice(c(), "客戶牌價明細", S("P1"), S("A10"), {1234.5, 2345.25}, S("1000105"));
    addPrice(c(), "客戶牌價明細_令", S("P1"), S("A10"), {1234.5, 95, 1172.775}, S("1000105"));
    addPrice(c(), "客戶牌價明細_其它", S("P1"), S("A10"), {1234.5}, S("1000105"));
    const struct {
        pricing::PriceFamily family;
        const char* layout;
        const char* title;
        QStringList headings;
        QStringList prices;   // field = text
    } cases[] = {
        {pricing::PriceFamily::Pound, "rpt客戶牌價表_磅", "客戶(磅)牌價表", {S("lbl磅價=磅價"), S("lbl令價=令價")},
         {S("txt磅價=1234.5"), S("txt令價=2345.25")}},
        {pricing::PriceFamily::Ream, "rpt客戶牌價表_令", "客戶(令)牌價表",
         {S("lbl折扣前令價=折前令價"), S("lbl折扣=折扣"), S("lbl折扣後令價=折後令價")},
         {S("txt折扣前令價=1,234.5"), S("txt折扣=95"), S("txt折扣後令價=1,172.775")}},
        {pricing::PriceFamily::Other, "rpt客戶牌價表_其它", "客戶(其它)牌價表", {S("lbl單價=單價"), S("lbl計價單位=單位")},
         {S("txt單價=1,234.5"), S("txt計價單位=張")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.layout);
        const std::unique_ptr<report::Layout> r = MakePriceListReport(k.family, pricing::Party::Customer, S("P1"));
        const report::Document doc = r->run();
        EXPECT_EQ(doc.name, S(k.layout));
        ASSERT_EQ(doc.pageCount(), 1);
        const report::Page& p = doc.pages[0];
        EXPECT_EQ(p.text(S("lbl標題")), S(k.title));
        for (const QStringList* pairs : {&k.headings, &k.prices})
            for (const QString& pair : *pairs) {
                // Splits at the first equals sign: "txt折扣=95" gives the field txt折扣 and the text
                // 95.
                const QString field = pair.section(QLatin1Char('='), 0, 0), text = pair.section(QLatin1Char('='), 1);
                EXPECT_EQ(p.text(field), text) << field.toStdString();
            }
        EXPECT_EQ(p.texts(S("txt紙品代號")), QStringList{S("A10")});
        EXPECT_EQ(p.text(S("txt長")), S("31"));
        EXPECT_EQ(p.text(S("txt令重")), S("1,234.5"));
        EXPECT_EQ(p.text(S("txt日期")), S("100/01/05"));
        EXPECT_EQ(p.text(S("txt筆數")), S("1"));
    }
}

TEST_F(PriceListReportTest, ALongListRepeatsTheHeadingOnEveryPageAndCountsOnce)
{
    // Sixty lines are meant to overflow one page. The number is padded to three digits, P000 to
    // P059, so that text order is also numeric order.
    for (int i = 0; i < 60; ++i) {
        const QString code = S("P%1").arg(i, 3, 10, QChar('0'));
        addProduct(c(), code, {{"紙品名稱", S("紙")}, {"計價單位", S("磅")}});
        addPrice(c(), "客戶牌價明細", S("P1"), code, {1.25, 50}, S("1130101"));
    }
    // A9 is a product priced in 張, yet its row in the pound table is listed, which makes 61 lines.
    // It sorts before P000 and so stands first.
    c().exec(S("INSERT INTO 客戶牌價明細 (客戶代號, 紙品代號, 日期) VALUES ('P1', 'A9', '')"));   // an empty 磅價
    rpt客戶牌價表_磅 r(pricing::Party::Customer, S("P1"));
    const report::Document doc = r.run();
    // Only a lower bound, since the exact number of pages depends on the layout's line height.
    ASSERT_GE(doc.pageCount(), 2);
    QStringList pages, lines;
    for (const report::Page& p : doc.pages) {
        pages << p.text(S("txt頁次"));
        EXPECT_EQ(p.text(S("lbl標題")), S("客戶(磅)牌價表"));
        lines << p.texts(S("txt紙品代號"));
    }
    for (int i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i], QString::number(i + 1));
    EXPECT_EQ(lines.size(), 61);
    // doc.texts gathers the field from the whole document, so a single entry shows that the count
    // is not repeated on each page.
    EXPECT_EQ(doc.texts(S("txt筆數")), QStringList{S("61")});
    // 磅價 prints as stored: the empty one prints nothing.
    EXPECT_EQ(doc.texts(S("txt磅價")).size(), 60);
    // The first line, A9, gives no entry, so entry 0 is the 1.25 of P000.
    EXPECT_EQ(doc.pages[0].texts(S("txt磅價")).value(0), S("1.25"));
    const QString pdfDir = qEnvironmentVariable("ZELVORA_PRICING_PDF_DIR");
    // The PDF is written only when the environment variable names a folder; a normal run leaves no
    // file behind.
    if (!pdfDir.isEmpty()) {
        QDir().mkpath(pdfDir);
        report::writePdf(doc, pdfDir + S("/rpt客戶牌價表_磅.pdf"));
    }
}

} // namespace
