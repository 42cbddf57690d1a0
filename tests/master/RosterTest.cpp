// The three rosters on their page model, and as PDF files.
#include "MasterTest.h"
#include "support/EditLogin.h"
#include "ReportCapture.h"
#include "common/core/RocDate.h"
#include "master/rpt人員名冊資料表.h"
#include "master/rpt片語名冊資料表.h"
#include "master/rpt銀行名冊資料表.h"
#include "master/rpt客戶名冊資料表.h"
#include "master/rpt客戶名冊資料表1_簡表.h"
#include "master/rpt客戶名冊資料表_簡表.h"
#include "master/rpt廠商名冊資料表.h"
#include "master/rpt廠商名冊資料表_簡表.h"
#include "master/rpt紙品名冊資料表.h"
#include "master/rpt紙品廠牌名冊資料表.h"
#include "master/rpt紙類名冊資料表.h"
#include <functional>
#include <memory>

namespace roster_test {
using namespace mt;

namespace {

// Runs roster layouts over rows inserted by each test and checks the resulting page model:
// headings, keys, counts and dates. A PrintRequest selects the records, a layout is built from it,
// and run returns the document whose fields are looked up by name. Three tests also export a
// second layout, built from the same request, as a PDF. SetUp stores the company name that the
// headings print, and the tests on dates fix today before running the layout.
class RosterTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        report::installFontSubstitutions();
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業股份有限公司"); });
    }
    // Codes are padded to three digits so that text order equals number order, as in 18-002 before
    // 18-010; this holds up to n = 999. Every third phrase gets a remark, so filled and empty
    // remark columns both occur.
    void manyPhrases(int n)
    {
        for (int i = 1; i <= n; ++i)
            addPhrase(c(), S("18-%1").arg(i, 3, 10, QLatin1Char('0')), S("18-說明"), S("標準說明第%1號").arg(i),
                      i % 3 ? QString() : S("備註"));
    }
};

TEST_F(RosterTest, PhraseRosterRepeatsItsHeadingOnEveryPageAndCountsTheLines)
{
    manyPhrases(100);
    const PrintRequest all{.rptFrom = S("-9")};
    // The printed year is the ROC year, 2010 - 1911 = 99, and it is not padded to three digits.
    ScopedToday today(QDate(2010, 11, 23));
    rpt片語名冊資料表 r(all);
    const report::Document d = r.run();
    ASSERT_GE(d.pageCount(), 2);
    int lines = 0;
    for (int i = 0; i < d.pageCount(); ++i) {
        const report::Page& p = d.pages[size_t(i)];
        EXPECT_EQ(p.text(S("txt頁次")), QString::number(i + 1));
        EXPECT_EQ(p.text(S("txt公司名稱")), S("中興紙業股份有限公司"));
        EXPECT_EQ(p.text(S("txt印表日期")), S("99/11/23"));
        for (const char* t : {"片語名冊資料表", "印表日期：", "頁　　次：", "類　　別", "代　號", "內　　　　　　　　容", "備　　　　註"})
            EXPECT_TRUE(p.containsText(S(t))) << t << " page " << i + 1;
        lines += p.texts(S("txt代號")).size();
        // The footer comes once, after the last record.
        EXPECT_EQ(p.texts(S("txt筆數")).size(), i == d.pageCount() - 1 ? 1 : 0);
    }
    // Adding up the lines of each page shows that no record is lost or printed twice at a page
    // break; the footer count alone would not show it.
    EXPECT_EQ(lines, 100);
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList({S("100")}));
    EXPECT_EQ(d.texts(S("txt代號")).front(), S("18-001"));
    EXPECT_EQ(d.texts(S("txt代號")).back(), S("18-100"));
    // Company name and title in kai, the rest in ming.
    EXPECT_EQ(d.pages[0].find(S("txt公司名稱")).front()->font.family, S("標楷體"));
    EXPECT_EQ(d.pages[0].find(S("txt代號")).front()->font.family, S("新細明體"));
    rpt片語名冊資料表 again(all);
    ExpectPdfExport(again, S("rpt片語名冊資料表"));
}

TEST_F(RosterTest, PrintRangeSelectsByKeyAsText)
{
    addPhrase(c(), S("01-001"), S("01-計價單位"), S("磅"));
    addPhrase(c(), S("01-003"), S("01-計價單位"), S("張"));
    // Its code starts with 02 but its category with 01, so the ranges below show that the code
    // decides.
    addPhrase(c(), S("02-010"), S("01-計價單位"), S("令"));
    addPhrase(c(), S("03-001"), S("03-倉別"), S("總倉"));
    struct Case {
        const char* from;
        const char* to;
        QStringList keys;
    };
    // A from of -8 prints just the record named in to, and -9 prints all. Other values are text
    // bounds, both inclusive: from 01 to 03 takes 02-010 but not 03-001, because the longer text
    // sorts after 03. Bounds in reverse order select nothing.
    const Case cases[] = {
        {"-8", "01-003", {S("01-003")}},
        {"-9", "", {S("01-001"), S("01-003"), S("02-010"), S("03-001")}},
        {"01", "03", {S("01-001"), S("01-003"), S("02-010")}},
        {"01-003", "01-003", {S("01-003")}},
        {"03", "01", {}},
    };
    for (const Case& k : cases) {
        rpt片語名冊資料表 r(PrintRequest{.rptFrom = S(k.from), .rptTo = S(k.to)});
        const report::Document d = r.run();
        EXPECT_EQ(d.texts(S("txt代號")), k.keys) << k.from << " " << k.to;
        // The reversed range has no keys, so the footer count is not checked for it.
        if (!k.keys.isEmpty()) EXPECT_EQ(d.texts(S("txt筆數")), QStringList({QString::number(k.keys.size())}));
    }
}

TEST_F(RosterTest, StaffRosterListsItsColumnsUnderTheListingDate)
{
    for (int i = 1; i <= 60; ++i) {
        addStaff(c(), S("S%1").arg(i, 3, 10, QLatin1Char('0')), S("員工%1").arg(i));
        c().exec(S("UPDATE 人員資料 SET 身份證字號 = 'A123456789', 電話1 = '02-23456789', 行動電話 = '0912345678', "
                   "通訊地址 = '台北市中山區南京東路二段100號' WHERE 人員代號 = ?"),
                 {S("S%1").arg(i, 3, 10, QLatin1Char('0'))});
    }
    const PrintRequest all{.rptFrom = S("-9")};
    // 2011 - 1911 = 100, the first ROC year of three digits; month and day keep their leading
    // zeros.
    ScopedToday today(QDate(2011, 1, 5));
    rpt人員名冊資料表 r(all);
    const report::Document d = r.run();
    ASSERT_GE(d.pageCount(), 2);
    for (int i = 0; i < d.pageCount(); ++i) {
        EXPECT_EQ(d.pages[size_t(i)].text(S("txt頁次")), QString::number(i + 1));
        EXPECT_EQ(d.pages[size_t(i)].text(S("txt列表日期")), S("100/01/05"));
        EXPECT_TRUE(d.pages[size_t(i)].containsText(S("列表日期：")));
        EXPECT_TRUE(d.pages[size_t(i)].containsText(S("人員名冊資料表")));
    }
    EXPECT_EQ(d.texts(S("txt人員代號")).size(), 60);
    EXPECT_EQ(d.texts(S("txt通訊地址")).front(), S("台北市中山區南京東路二段100號"));
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList({S("60")}));
    rpt人員名冊資料表 again(all);
    ExpectPdfExport(again, S("rpt人員名冊資料表"));
}

TEST_F(RosterTest, BankRosterHasNoPageNumber)
{
    addBank(c(), S("0001"), S("臺灣銀行城中分行"));
    addBank(c(), S("0002"), S("第一商業銀行"));
    c().exec(S("UPDATE 銀行資料 SET 戶名 = '中興紙業', 帳號 = '012-345678', 聯絡電話 = '02-2345678'"));
    const PrintRequest all{.rptFrom = S("-9")};
    rpt銀行名冊資料表 r(all);
    const report::Document d = r.run();
    // An ASSERT, because the lines below index pages[0] and would read past the end of an empty
    // document.
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_TRUE(d.pages[0].find(S("txt頁次")).empty());
    EXPECT_FALSE(d.pages[0].containsText(S("頁　　次：")));
    EXPECT_EQ(d.texts(S("txt銀行代號")), QStringList({S("0001"), S("0002")}));
    EXPECT_EQ(d.texts(S("tx戶名")), QStringList({S("中興紙業"), S("中興紙業")}));
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList({S("2")}));
    rpt銀行名冊資料表 again(all);
    ExpectPdfExport(again, S("rpt銀行名冊資料表"));
}

// Every roster of one record that holds its key alone, the rest of its columns null: one page, the
// record's line under the heading, the count 1 once, nothing cut or printed over another text.
TEST_F(RosterTest, EveryRosterOfOneBareRecordPrintsItsLineAndCountsOne)
{
    using Make = std::function<std::unique_ptr<report::Layout>(const PrintRequest&)>;
    struct Case {
        const char* table;
        const char* key;
        const char* keyField;
        // False for the two full rosters, customers and suppliers, whose txt筆數 is not checked.
        bool counted;
        Make make;
        std::vector<std::pair<const char*, const char*>> empties = {};   // what an empty column prints
    };
    // The null pointer only carries the layout class into the template and is never dereferenced.
    // The wrapper gives the different classes one function type, so they fit in one table; each
    // must derive from report::Layout.
    auto make = []<class L>(L*) { return Make([](const PrintRequest& r) { return std::make_unique<L>(r); }); };
    // Columns left null still print something in places: numbers of the paper roster show 0, and
    // the creation date of the full rosters shows zeros for year, month and day.
    const Case cases[] = {
        {"片語資料", "代號", "txt代號", true, make((rpt片語名冊資料表*)nullptr)},
        {"人員資料", "人員代號", "txt人員代號", true, make((rpt人員名冊資料表*)nullptr)},
        {"銀行資料", "銀行代號", "txt銀行代號", true, make((rpt銀行名冊資料表*)nullptr)},
        {"紙品廠牌資料", "代號", "txt代號", true, make((rpt紙品廠牌名冊資料表*)nullptr)},
        {"紙品類別資料", "代號", "txt代號", true, make((rpt紙類名冊資料表*)nullptr)},
        {"紙品資料", "紙品代號", "txt紙品代號", true, make((rpt紙品名冊資料表*)nullptr),
         {{"txt基重", "0"}, {"txt令重", "0"}, {"txt庫存數量", "0"}}},
        {"客戶資料", "客戶代號", "txt客戶代號", true, make((rpt客戶名冊資料表_簡表*)nullptr)},
        {"客戶資料", "客戶代號", "txt客戶代號", false, make((rpt客戶名冊資料表*)nullptr), {{"txt建檔日期", "0 年 0 月 0 日"}}},
        {"指送客戶資料", "客戶代號", "txt客戶代號", true, make((rpt客戶名冊資料表1_簡表*)nullptr)},
        {"廠商資料", "廠商代號", "txt廠商代號", true, make((rpt廠商名冊資料表_簡表*)nullptr)},
        {"廠商資料", "廠商代號", "txt廠商代號", false, make((rpt廠商名冊資料表*)nullptr), {{"txt建檔日期", "0 年 0 月 0 日"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.table);
        // Some tables appear in two cases, so the K01 of the earlier case has to go before the
        // next insert, or the count of 1 would not hold.
        c().exec(S("DELETE FROM %1").arg(S(k.table)));
        // Table and column names are put in with arg because SQL parameters can stand only for
        // values.
        c().exec(S("INSERT INTO %1 (%2) VALUES ('K01')").arg(S(k.table), S(k.key)));
        // The three requests reach the same record by single key, by all, and by range: as text,
        // K01 lies between K and Kzzzzzzzzz. Each must therefore give the same page.
        for (const PrintRequest& r : {PrintRequest{.rptFrom = S("-8"), .rptTo = S("K01")}, PrintRequest{.rptFrom = S("-9")},
                                      PrintRequest{.rptFrom = S("K"), .rptTo = S("Kzzzzzzzzz")}}) {
            SCOPED_TRACE(r.rptFrom.toStdString());
            const std::unique_ptr<report::Layout> layout = k.make(r);
            const report::Document d = layout->run();
            ASSERT_EQ(d.pageCount(), 1);
            EXPECT_EQ(d.texts(S(k.keyField)), QStringList{S("K01")});
            if (k.counted) EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("1")});
            for (const auto& [field, text] : k.empties) EXPECT_EQ(d.texts(S(field)), QStringList{S(text)}) << field;
            // The bank roster has no page number field, so it is checked only where one is found.
            if (!d.pages[0].find(S("txt頁次")).empty()) EXPECT_EQ(d.pages[0].text(S("txt頁次")), S("1"));
            EXPECT_EQ(d.pages[0].text(S("txt公司名稱")), S("中興紙業股份有限公司"));
            EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
            EXPECT_TRUE(d.touchingTexts().isEmpty()) << d.touchingTexts().join(S("\n")).toStdString();
        }
    }
}

} // namespace

} // namespace roster_test
