// The sales detail statistics layouts: each priced sales line costed at the purchase list price,
// returns negative, over all or per customer.
#include "CostAnalysisFixture.h"
#include "ReportCapture.h"
#include "analysis/rpt銷貨明細統計.h"
#include "common/core/RocDate.h"
#include "support/EditLogin.h"

namespace {

class SalesStatistics : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        report::installFontSubstitutions();
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業"); });
        cost_fixture::Seed(c());
    }
    ScopedToday today{QDate(2024, 12, 5)};
};

// Costs at the list prices (A 50, B 150): 2 reams 100, 4 reams 200, the return's 250 sheets
// (unit 張, so sheets) -12,500, B's 1,500 packs (another unit, so 張) 225,000.
TEST_F(SalesStatistics, EachLineCostedAtTheListPriceReturnsNegative)
{
    rpt銷貨明細統計 report({S("1131101"), S("1131130")});
    const report::Document d = report.run();
    EXPECT_EQ(d.name, S("rpt銷貨明細統計"));
    EXPECT_EQ(d.texts(S("txt銷貨單號")), QStringList({S("S1"), S("S2"), S("S3")}));
    EXPECT_EQ(d.texts(S("txt單價1")), QStringList({S("200"), S("200"), S("200")}));   // the return's 0 prints blank
    EXPECT_EQ(d.texts(S("txt數量")), QStringList({S("2令0張"), S("4令250張"), S("250張"), S("1,500包")}));
    EXPECT_EQ(d.texts(S("txt小計")), QStringList({S("400"), S("800"), S("-200"), S("400")}));
    EXPECT_EQ(d.texts(S("txt成本")), QStringList({S("100"), S("200"), S("-12,500"), S("225,000")}));
    EXPECT_EQ(d.texts(S("txt銷貨毛利")), QStringList({S("300"), S("600"), S("12,300"), S("-224,600")}));
    EXPECT_EQ(d.texts(S("txt小計1")), QStringList{S("1,400")});
    EXPECT_EQ(d.texts(S("txt成本1")), QStringList{S("212,800")});
    EXPECT_EQ(d.texts(S("txt銷貨毛利1")), QStringList{S("-211,400")});
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("4")});
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
}

TEST_F(SalesStatistics, PerCustomerPagesAndTotals)
{
    SalesStatisticsRequest r{S(""), S("9999999")};
    r.byCustomer = true;
    rpt銷貨明細統計 report(r);
    const report::Document d = report.run();
    EXPECT_EQ(d.name, S("rpt銷貨明細統計_客戶"));
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(d.texts(S("txt頁次")), QStringList({S("1"), S("1")}));
    EXPECT_EQ(d.pages[1].text(S("txt客戶")), S("[C2]  大同"));
    EXPECT_EQ(d.texts(S("txt小計1")), QStringList({S("1,600"), S("-200")}));
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList({S("3"), S("1")}));
    EXPECT_TRUE(d.texts(S("txt客戶簡稱")).isEmpty());
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    r.byCustomer = false;
    r.category = S("銅");
    const AnalysisStatement st = SalesStatisticsStatementOf(r);
    EXPECT_EQ(c().query(st.sql, st.params).size(), 1);
}

} // namespace
