// The back buttons of the query and print pages in the windows with three query modes: from the
// modes 查詢1 and 查當日 the purchase, intake and sales pricing windows take the mode back and stay on
// the page they show; the sales window goes back to its query page.
#include "AppTestSupport.h"
#include "TestText.h"
#include "Ui.h"
#include "app/AppForms.h"
#include <QPointer>
#include <QToolButton>

using namespace apptest;

namespace query_mode_back_test {

struct BackCase {
    const char* form;
    bool keepsPage;   // back from 查詢1 or 查當日 leaves the page as it is
};

const BackCase kBackCases[] = {
    {"frm進貨作業系統", true},  {"frm進貨作業系統1", true},  {"frm進料入庫作業", true},
    {"frm進料入庫作業1", true}, {"frm銷貨出庫作業", true},   {"frm銷貨出庫作業1", true},
    {"frm銷貨作業系統", false}, {"frm銷貨作業系統1", false},
};

class QueryModeBackTest : public RecordWindowsTest, public ::testing::WithParamInterface<BackCase> {
protected:
    RecordForm* openShown() { return RecordWindowsTest::openShown(GetParam().form); }
    void press(const char* key)
    {
        ui::click(ui::find<QToolButton>(form, S(key)));
        ui::settle();
    }
    void back(const char* button)
    {
        ui::click(ui::find<QWidget>(form, S(button)));
        ui::settle();
    }
};

TEST_P(QueryModeBackTest, BackFromAFurtherQueryModeReturnsToItsPageOrOnlyToItsMode)
{
    RecordForm* w = openShown();
    ASSERT_NE(w, nullptr);
    const bool keeps = GetParam().keepsPage;
    // 查詢2 (mode 查詢1), then the print page and back.
    press("search1");
    ASSERT_TRUE(w->queryPage()->isVisible());
    press("print");
    ASSERT_TRUE(w->printPage()->isVisible());
    back("ssc回前畫面_列印");
    EXPECT_EQ(w->currentMode(), RecordMode::Query1);
    EXPECT_EQ(w->printPage()->isVisible(), keeps);
    EXPECT_EQ(w->queryPage()->isVisible(), !keeps);

    // 查當日, then 查詢1 (mode 查詢) and back from the query page.
    press("查當日");
    press("search");
    ASSERT_EQ(w->currentMode(), RecordMode::Query);
    back("scmd回前畫面_查詢");
    EXPECT_EQ(w->currentMode(), RecordMode::QueryToday);
    EXPECT_TRUE(w->queryPage()->isVisible());
    // The page keeps the key of the mode it was entered by; the sales window shows its mode's.
    EXPECT_EQ(ui::find<QToolButton>(w, S("search"))->isChecked(), keeps);
    EXPECT_EQ(ui::find<QToolButton>(w, S("查當日"))->isChecked(), !keeps);

    // From the record page's modes the back buttons go where they always did.
    press("edit");
    press("print");
    back("ssc回前畫面_列印");
    EXPECT_EQ(w->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(w->recordPage()->isVisible());
}

// The keys of the three query modes show their captions: 查詢1 on the key of the mode 查詢, 查詢2 on
// the key of the mode 查詢1, and 查當日.
TEST_P(QueryModeBackTest, TheQueryModeKeysShowTheirCaptions)
{
    RecordForm* w = openShown();
    ASSERT_NE(w, nullptr);
    const std::pair<const char*, const char*> keys[] = {{"search", "查詢1"}, {"search1", "查詢2"}, {"查當日", "查當日"}};
    for (const auto& [key, caption] : keys) EXPECT_EQ(ui::find<QToolButton>(w, S(key))->text(), S(caption)) << key;
}

INSTANTIATE_TEST_SUITE_P(QueryModeWindows, QueryModeBackTest, ::testing::ValuesIn(kBackCases),
                         [](const ::testing::TestParamInfo<BackCase>& i) { return std::to_string(i.index); });

// An empty table: edit mode shows nothing, so the record keys are off; the back buttons leave them
// off (with 刪除 on, the delete reported a record deleted that never was).
class EmptyTableBackTest : public RecordWindowsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EmptyTableBackTest, TheBackButtonsLeaveTheRecordKeysOffWithNothingShown)
{
    RecordForm* w = openShown(GetParam());
    ASSERT_NE(w, nullptr);
    const char* const recordKeys[] = {"reload", "del", "save", "first", "previous", "next", "last"};
    auto expectKeysOff = [&](const char* where) {
        for (const char* k : recordKeys) EXPECT_FALSE(ui::find<QToolButton>(w, S(k))->isEnabled()) << where << ": " << k;
    };
    ui::click(ui::find<QToolButton>(w, S("edit")));
    ui::settle();
    ASSERT_EQ(w->currentMode(), RecordMode::Edit);
    expectKeysOff("edit mode");
    const std::pair<const char*, const char*> ways[] = {{"search", "scmd回前畫面_查詢"}, {"print", "ssc回前畫面_列印"}};
    for (const auto& [key, backButton] : ways) {
        ui::click(ui::find<QToolButton>(w, S(key)));
        ui::settle();
        ui::click(ui::find<QWidget>(w, S(backButton)));
        ui::settle();
        EXPECT_EQ(w->currentMode(), RecordMode::Edit) << backButton;
        EXPECT_TRUE(w->recordPage()->isVisible()) << backButton;
        expectKeysOff(backButton);
    }
}

INSTANTIATE_TEST_SUITE_P(EmptyTables, EmptyTableBackTest,
                         ::testing::Values("frm人員管理系統", "frm客戶管理系統", "frm客訴作業系統", "frm客戶發票登錄", "frm備忘錄",
                                           "frm銷貨作業系統"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::to_string(i.index); });

} // namespace query_mode_back_test
