// The price-list reports checked on their page model: lines, formats, the party and the count.
#include "PricingFixture.h"
#include "support/EditLogin.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "pricing/PriceListReport.h"
#include <QDir>

using namespace pt;

namespace {

class PriceListReportTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addCustomer(c(), S("P1"), S("大華紙行"));
        addVendor(c(), S("P1"), S("永豐"));   // the same code on both sides
        auto sheet = [&](const char* code, const char* name) {
            addProduct(c(), S(code), {{"紙品名稱", S(name)}, {"廠牌", S("正隆")}, {"長", 31.0}, {"寬", 43.0},
                                      {"基重", 150.0}, {"令重", 1234.5}, {"計價單位", S("張")}});
        };
        sheet("A10", "銅版");
        sheet("A9", "模造");
        addPrice(c(), "客戶牌價明細_張", S("P1"), S("A9"), {2.5, 80, 2}, S("0991123"));
        addPrice(c(), "客戶牌價明細_張", S("P1"), S("A10"), {1234.5, 100, 1234.5}, S("1130101"));
        addPrice(c(), "客戶牌價明細_張", S("P1"), S("GONE"), {1, 1, 1}, S("1130101"));
        c().exec(S("INSERT INTO 客戶牌價明細_張 (客戶代號, 紙品代號, 日期) VALUES ('P1', 'A11', '')"));
        addProduct(c(), S("A11"), {{"紙品名稱", S("空價")}, {"計價單位", S("張")}});
        addPrice(c(), "廠商牌價明細_張", S("P1"), S("A9"), {3, 100, 3}, S("1130101"));
        EditLogin([&](LoginSettings& s) { s.company.name = S("測試紙業股份有限公司"); });
    }
};

TEST_F(PriceListReportTest, OneLinePerStoredProductInCodeOrderWithItsAmounts)
{
    ScopedToday today(QDate(2024, 1, 5));
    rpt客戶牌價表_張 r(pricing::Party::Customer, S("P1"));
    const report::Document doc = r.run();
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
    EXPECT_EQ(p.texts(S("txt折扣")), (QStringList{S("100"), S("80")}));   // an empty discount prints nothing
    EXPECT_EQ(p.texts(S("txt令重")).value(0), S("1,234.5"));
    EXPECT_EQ(p.texts(S("txt日期")), (QStringList{S("113/01/01"), S("99/11/23")}));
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
}

TEST_F(PriceListReportTest, ALongListRepeatsTheHeadingOnEveryPageAndCountsOnce)
{
    for (int i = 0; i < 60; ++i) {
        const QString code = S("P%1").arg(i, 3, 10, QChar('0'));
        addProduct(c(), code, {{"紙品名稱", S("紙")}, {"計價單位", S("磅")}});
        addPrice(c(), "客戶牌價明細", S("P1"), code, {1.25, 50}, S("1130101"));
    }
    c().exec(S("INSERT INTO 客戶牌價明細 (客戶代號, 紙品代號, 日期) VALUES ('P1', 'A9', '')"));   // an empty 磅價
    rpt客戶牌價表_磅 r(pricing::Party::Customer, S("P1"));
    const report::Document doc = r.run();
    ASSERT_GE(doc.pageCount(), 2);
    QStringList pages, lines;
    for (const report::Page& p : doc.pages) {
        pages << p.text(S("txt頁次"));
        EXPECT_EQ(p.text(S("lbl標題")), S("客戶(磅)牌價表"));
        lines << p.texts(S("txt紙品代號"));
    }
    for (int i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i], QString::number(i + 1));
    EXPECT_EQ(lines.size(), 61);
    EXPECT_EQ(doc.texts(S("txt筆數")), QStringList{S("61")});
    // 磅價 prints as stored: the empty one prints nothing.
    EXPECT_EQ(doc.texts(S("txt磅價")).size(), 60);
    EXPECT_EQ(doc.pages[0].texts(S("txt磅價")).value(0), S("1.25"));
    const QString pdfDir = qEnvironmentVariable("ZELVORA_PRICING_PDF_DIR");
    if (!pdfDir.isEmpty()) {
        QDir().mkpath(pdfDir);
        report::writePdf(doc, pdfDir + S("/rpt客戶牌價表_磅.pdf"));
    }
}

} // namespace
