// The customer and vendor rosters on their page model, and as PDF files.
#include "MasterTest.h"
#include "support/EditLogin.h"
#include "PartyFixture.h"
#include "ReportCapture.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "master/PartyRosters.h"
#include "master/rpt客戶名冊資料表.h"
#include "master/rpt客戶名冊資料表_簡表.h"
#include "master/rpt廠商名冊資料表.h"
#include "master/rpt廠商名冊資料表_簡表.h"

namespace party_roster_test {
using namespace party;

namespace {

// Runs the rosters against a database filled by the test and reads the resulting page model: items
// are found by name, page by page or over the whole document. PDF output is checked separately
// through ExpectPdfExport.
class PartyRosterTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        report::installFontSubstitutions();
        // The rosters print the login's company name in their heading, where the tests look for
        // this text.
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業股份有限公司"); });
    }
    // Whether the total's rule of a short roster's last page lies below the count (else above it).
    static bool ruleUnderTotal(const report::Document& d)
    {
        // Needs a document with at least one page; back() on an empty list is undefined.
        const report::Page& last = d.pages.back();
        const auto rule = last.find(S("lin合計"));
        const auto count = last.find(S("txt筆數"));
        EXPECT_EQ(rule.size(), 1u);
        EXPECT_EQ(count.size(), 1u);
        // The EXPECTs above record a failure but do not stop, so front() has to be kept from empty
        // lists. The false returned here can look like a valid answer, yet the test has failed
        // already.
        if (rule.empty() || count.empty()) return false;
        // Vertical positions grow down the page, so a rule below the count has the larger y.
        return rule.front()->line.y1() > count.front()->rect.bottom();
    }
    void manyCustomers(int n)
    {
        for (int i = 1; i <= n; ++i) {
            // Padding to four digits makes text order equal number order: C0002 comes before
            // C0010. This holds up to 9999 customers.
            const QString code = S("C%1").arg(i, 4, 10, QLatin1Char('0'));
            addCustomer(c(), code, S("客戶%1").arg(i));
            // Odd customers get 王大明 and even ones 林小華; the full roster's test filters by 王 and
            // relies on this split.
            c().exec(S("UPDATE 客戶資料 SET 電話1 = ?, 通訊地址 = ?, 業務員名稱 = ? WHERE 客戶代號 = ?"),
                     {S("02-%1").arg(i), S("台北市中山區民生東路%1號").arg(i), i % 2 ? S("王大明") : S("林小華"), code});
        }
    }
};

TEST_F(PartyRosterTest, TheShortCustomerRosterRepeatsItsHeadingAndCountsOnce)
{
    // Enough customers to fill at least three pages, so that there is a first, a middle and a last
    // page to compare.
    manyCustomers(60);
    const PrintRequest all{.rptFrom = S("-9")};
    // Fixes the print date. The heading shows the year less 1911, so 2010 becomes 99 and the date
    // reads 99/11/23.
    ScopedToday today(QDate(2010, 11, 23));
    rpt客戶名冊資料表_簡表 r(all);
    const report::Document d = r.run();
    EXPECT_EQ(d.setup.orientation, report::Orientation::Landscape);
    // Stops the test before the page indexing below can go past the end.
    ASSERT_GE(d.pageCount(), 3);
    int lines = 0;
    for (int i = 0; i < d.pageCount(); ++i) {
        const report::Page& p = d.pages[size_t(i)];
        EXPECT_EQ(p.text(S("txt頁次")), QString::number(i + 1));
        EXPECT_EQ(p.text(S("txt公司名稱")), S("中興紙業股份有限公司"));
        EXPECT_EQ(p.text(S("txt列表日期")), S("99/11/23"));
        // The captions are matched with the full-width or ordinary blanks inside them, so changing
        // a caption's spacing in the report fails here.
        for (const char* t : {"客戶名冊資料表", "印表日期：", "頁　　次：", "客戶代號", "客　　戶　　名　　稱", "聯  絡  電  話",
                              "傳  真  號  碼", "統一編號", "聯 絡 人", "通　　　　訊　　　　地　　　　址"})
            EXPECT_TRUE(p.containsText(S(t))) << t << " page " << i + 1;
        lines += p.texts(S("txt客戶代號")).size();
        // The count belongs to the last page alone; the sum of lines taken over all pages must
        // agree with it afterwards.
        EXPECT_EQ(p.texts(S("txt筆數")).size(), i == d.pageCount() - 1 ? 1 : 0);
        // Every line fits the landscape page.
        for (const report::Item* item : p.find(S("txt通訊地址"))) EXPECT_LE(item->rect.right(), d.paperSize().width());
    }
    EXPECT_EQ(lines, 60);
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("60")});
    EXPECT_FALSE(ruleUnderTotal(d));   // the customers' total stands under its rule
    EXPECT_EQ(d.texts(S("txt客戶全銜")).front(), S("客戶1股份有限公司"));
    EXPECT_EQ(d.pages[0].find(S("txt公司名稱")).front()->font.family, S("標楷體"));
    EXPECT_EQ(d.pages[0].find(S("txt客戶代號")).front()->font.size, 10.0);
    rpt客戶名冊資料表_簡表 again(all);
    ExpectPdfExport(again, S("rpt客戶名冊資料表_簡表"));
}

TEST_F(PartyRosterTest, TheFullCustomerRosterPrintsABlockPerCustomerWithItsDate)
{
    manyCustomers(8);
    c().exec(S("UPDATE 客戶資料 SET 建檔日期 = '0991123', 發票稅率 = 5, 送貨地址3 = '三樓' WHERE 客戶代號 = 'C0001'"));
    // An empty date is printed as zeros and not left out, as the single-customer roster below
    // checks.
    c().exec(S("UPDATE 客戶資料 SET 建檔日期 = '' WHERE 客戶代號 = 'C0002'"));
    rpt客戶名冊資料表 r(PrintRequest{.rptFrom = S("-9"), .rptFilter1 = S("王")});   // the odd ones
    const report::Document d = r.run();
    EXPECT_EQ(d.setup.orientation, report::Orientation::Portrait);
    EXPECT_EQ(d.texts(S("txt客戶代號")), QStringList({S("C0001"), S("C0003"), S("C0005"), S("C0007")}));
    EXPECT_EQ(d.texts(S("txt建檔日期")).front(), S("99 年 11 月 23 日"));
    EXPECT_EQ(d.texts(S("txt發票稅率")).front(), S("5"));
    EXPECT_EQ(d.texts(S("txt送貨地址3")).front(), S("三樓"));
    const report::Page& first = d.pages[0];
    for (const char* t : {"客戶代號：", "客戶簡稱：", "建檔日期：", "客戶全銜：", "收款方式：", "負  責  人：", "發票稅率：", "%",
                          "電話 (一)：", "結  帳  日：", "行動電話：", "統一編號：", "通訊地址：", "送貨地址：", " E - MAIL：",
                          "備　　註："})
        EXPECT_TRUE(first.containsText(S(t))) << t;
    for (int i = 0; i < d.pageCount(); ++i) EXPECT_EQ(d.pages[size_t(i)].text(S("txt頁次")), QString::number(i + 1));
    // Only C0002 is expected, although C0001 comes before it: rptTo names the one customer to
    // print and is not the upper end of a range.
    rpt客戶名冊資料表 one(PrintRequest{.rptFrom = S("-8"), .rptTo = S("C0002")});
    EXPECT_EQ(one.run().texts(S("txt建檔日期")), QStringList{S("0 年 0 月 0 日")});
    ExpectPdfExport(one, S("rpt客戶名冊資料表"));
}

TEST_F(PartyRosterTest, TheVendorRostersSelectTheRangeInTextOrder)
{
    // In text order digits come before letters: 0002, 0010, A001, V001. The range 0010 to A999
    // therefore takes in its lower end and A001, and its upper end need not be a stored code.
    for (const char* code : {"0002", "0010", "A001", "V001"}) addVendor(c(), S(code), S("廠") + S(code));
    c().exec(S("UPDATE 廠商資料 SET 建檔日期 = '1000105', 廠商性質 = '紙廠', 索引簡碼 = 'AB' WHERE 廠商代號 = 'A001'"));
    rpt廠商名冊資料表_簡表 shortRoster(PrintRequest{.rptFrom = S("0010"), .rptTo = S("A999")});
    const report::Document s = shortRoster.run();
    EXPECT_EQ(s.texts(S("txt廠商代號")), QStringList({S("0010"), S("A001")}));
    EXPECT_EQ(s.texts(S("txt廠商全銜")), QStringList({S("廠0010紙業"), S("廠A001紙業")}));
    EXPECT_EQ(s.texts(S("txt筆數")), QStringList{S("2")});
    EXPECT_TRUE(s.pages[0].containsText(S("廠　　商　　名　　稱")));
    EXPECT_TRUE(s.pages[0].containsText(S("廠商名冊資料表")));
    EXPECT_TRUE(ruleUnderTotal(s));   // the vendors' total closes with the rule
    // Taken as a range in text order, this would also bring 0002 and 0010, since a minus sign
    // sorts before digits. Only A001 may appear.
    rpt廠商名冊資料表 full(PrintRequest{.rptFrom = S("-8"), .rptTo = S("A001")});
    const report::Document f = full.run();
    EXPECT_EQ(f.texts(S("txt廠商代號")), QStringList{S("A001")});
    EXPECT_EQ(f.texts(S("txt建檔日期")), QStringList{S("100 年 1 月 5 日")});
    EXPECT_EQ(f.texts(S("txt廠商性質")), QStringList{S("紙廠")});
    EXPECT_EQ(f.texts(S("txt索引簡碼")), QStringList{S("AB")});
    EXPECT_TRUE(f.pages[0].containsText(S("廠商性質：")));
    ExpectPdfExport(full, S("rpt廠商名冊資料表"));
}

TEST(PartyRosterDate, PartsLoseTheirLeadingZeros)
{
    struct Case {
        const char* stored;
        const char* printed;
    };
    // The stored text is read by position: three digits of year, two of month, two of day. 0991123
    // splits into 099, 11 and 23, and 1000105 into 100, 01 and 05. Missing digits count as 0 and
    // are no error: 11301 has a month but no day, and an empty text gives three zeros.
    for (const Case& k : {Case{"0991123", "99 年 11 月 23 日"}, Case{"1000105", "100 年 1 月 5 日"}, Case{"", "0 年 0 月 0 日"},
                          Case{"11301", "113 年 1 月 0 日"}})
        EXPECT_EQ(RosterDateText(S(k.stored)), S(k.printed)) << k.stored;
}

} // namespace

} // namespace party_roster_test
