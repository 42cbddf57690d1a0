// The page heading every report shares: its parts where the report places them, each page's texts
// (the company name the report hands it), and the parts a report leaves out.
#include "TestData.h"
#include "support/EditLogin.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "report/PageHeading.h"
#include <gtest/gtest.h>

using namespace report;

namespace {

// A listing whose heading (a group repeated on every page) counts its own pages, or a page header
// numbered by the engine.
class HeadedListing : public Layout {
public:
    // Both tests build their listing here: addPageHeading places the heading's controls once,
    // fillPageHeading writes their texts whenever the section is formatted.
    HeadedListing(const PageHeading& heading, bool pageHeader) : Layout(S("rpt測試"), S("測試"))
    {
        pageSetup().setMargins(720, 720, 720, 720);
        // The parameter pageHeader hides the method of that name, hence this->.
        Section& h = pageHeader ? this->pageHeader() : addGroupHeader();
        h.repeatOnEveryPage = true;
        h.height = 1800;
        addPageHeading(h, heading);
        // The heading is captured by value, because the object behind the constructor's reference
        // may be gone when run() formats a page. The counter goes up before it is used, so the
        // first page is 1.
        h.onFormat = [this, heading] { fillPageHeading(*this, heading, ++m_page, S("113/01/01"), S("113/01/31")); };
        detail().height = 300;
        detail().addField(S("txt代號"), 0, 0, 1500, 300, S("代號"));
    }

private:
    // Starts the count afresh, so a second run() of the same object numbers from 1 again.
    void reportStart() override { m_page = 0; }
    int m_page = 0;
};

// A heading with its optional parts filled in. A part is a control name, then left, top, width and
// height in twips; company is given without a name and prints as txt公司名稱. The parts have to lie
// within the section's height of 1800.
const PageHeading kFull{.company = {0, 0, 10000, 480},
                        .companyName = S("中興紙業"),
                        .companyBold = true,
                        .title = {S("lbl標題"), 0, 540, 10000, 440},
                        .titleText = S("測試清單"),
                        .periodCaption = {S("lbl期間"), 0, 1100, 1200, 300},
                        .periodCaptionText = S("日期起迄："),
                        .periodFrom = {S("txt日期起"), 1200, 1100, 1100, 300},
                        .periodTilde = {S("lbl至"), 2300, 1100, 300, 300},
                        .periodTo = {S("txt日期迄"), 2600, 1100, 1100, 300},
                        .dateCaption = {S("lbl印表日期"), 7000, 1400, 1300, 300},
                        .date = {S("txt印表日期"), 8300, 1400, 1300, 300},
                        .pageCaption = {S("lbl頁次"), 7000, 1100, 1300, 300},
                        .page = {S("txt頁次"), 8300, 1100, 1300, 300},
                        .rule = {S("lin表頭"), 0, 1750, 10000}};

class PageHeadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installFontSubstitutions();
        // The heading prints what it is handed, whatever the login settings hold.
        EditLogin([&](LoginSettings& s) { s.company.name = S("登入時的公司"); });
    }
    // Clears the name again, so that it does not reach the tests that follow.
    void TearDown() override { EditLogin([](LoginSettings& s) { s.company.name.clear(); }); }
};

TEST_F(PageHeadingTest, EveryPageCarriesTheCompanyTitlePeriodDateAndItsNumber)
{
    HeadedListing r(kFull, false);
    r.setRows(rtest::hundredRows());
    const Document doc = r.run();
    // A single page would not show that the texts are written again for the next one.
    ASSERT_GE(doc.pageCount(), 2);
    for (const Page& p : doc.pages) {
        EXPECT_EQ(p.text(S("txt公司名稱")), S("中興紙業"));
        EXPECT_EQ(p.text(S("txt頁次")), QString::number(p.number));
        EXPECT_EQ(p.text(S("txt印表日期")), TodayRocDateSlashed());
        EXPECT_EQ(p.text(S("txt日期起")), S("113/01/01"));
        EXPECT_EQ(p.text(S("txt日期迄")), S("113/01/31"));
        // The tilde, the date caption and the page caption are not set in kFull; they are the
        // heading's default texts.
        for (const char* t : {"測試清單", "日期起迄：", "～", "印表日期：", "頁　　次："}) EXPECT_TRUE(p.containsText(S(t))) << t;
        ASSERT_EQ(p.find(S("lin表頭")).size(), 1u);
    }
    const Item* company = doc.pages[0].find(S("txt公司名稱")).front();
    EXPECT_EQ(company->font.family, S("標楷體"));
    EXPECT_TRUE(company->font.bold);
    // kFull gives no sizes, so 18 here and 16 for the title are the defaults.
    EXPECT_EQ(company->font.size, 18.0);
    EXPECT_EQ(doc.pages[0].find(S("lbl標題")).front()->font.size, 16.0);
}

TEST_F(PageHeadingTest, PartsWithoutANameAreLeftOutAndTheEngineMayNumberThePages)
{
    PageHeading bare{.company = {0, 0, 10000, 480}, .companyName = S("中興紙業"), .companySize = 20};
    bare.page = {S("txt頁次"), 8300, 1100, 1300, 300};
    bare.enginePageNumber = true;
    // The listing still hands over period dates for fields this heading lacks, so filling it has
    // to pass over them.
    HeadedListing r(bare, true);
    r.setRows(rtest::hundredRows());
    const Document doc = r.run();
    ASSERT_GE(doc.pageCount(), 2);
    for (const Page& p : doc.pages) {
        EXPECT_EQ(p.text(S("txt頁次")), QString::number(p.number));
        EXPECT_EQ(p.text(S("txt公司名稱")), S("中興紙業"));
        for (const char* absent : {"lbl標題", "txt印表日期", "lbl頁次", "txt日期起", "lin表頭"}) EXPECT_TRUE(p.find(S(absent)).empty()) << absent;
        // Looks for the text as well, in case the caption were printed under another control name.
        EXPECT_FALSE(p.containsText(S("印表日期：")));
    }
    EXPECT_EQ(doc.pages[0].find(S("txt公司名稱")).front()->font.size, 20.0);
}

} // namespace
