// The query and print pages of the record windows are built when the user first goes to them:
// a window opens without them, and its toolbar keys, the lookup by name and a shown record's
// display each reach them whole, shown, and working.
#include "AppTestSupport.h"
#include "TestText.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormInput.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/ResultGrid.h"
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

using namespace apptest;

namespace {

// A window, a control its own code adds to the query page, and one of its print page; a window
// whose print page opens from the query page's 回前畫面 alone (its print key opens nothing).
struct PagesCase {
    const char* form;
    const char* queryControl;
    const char* printControl;
    bool printFromQuery = false;
};

const PagesCase kCases[] = {
    // Document windows.
    {"frm銷貨出庫作業", "chk未審核", "ssc列印"},
    {"frm銷貨出庫作業1", "txt查詢內容(2)", "txt列印範圍(2)"},
    {"frm銷貨作業系統", "opt單別(0)", "ssc預覽列印"},
    {"frm銷貨作業系統1", "chk未回簽", "sopt條件設定(2)"},
    {"frm進貨作業系統", "chk議價查詢", "sopt條件設定(0)"},
    {"frm進料入庫作業", "txt查詢(0)", "sopt條件設定(0)"},
    {"frm傳票輸入作業", "txt查詢內容(2)", "sopt選擇報表(1)"},
    {"frm現金支出傳票", "txt查詢內容(3)", "sopt選擇報表(2)"},
    {"frm同業借出作業", "txt查詢內容(1)", "txt列印範圍(0)"},
    {"frm入庫調整作業", "txt查詢內容(2)", "frame條件設定"},
    {"frm付款銷帳作業", "txt查詢內容(2)", "sopt選擇報表(0)"},
    {"frm收款銷帳作業", "txt查詢內容(3)", "sopt條件設定(0)"},
    {"frm銷項發票作業", "txt查詢內容(1)", "ssc列印"},
    {"frm進項折讓作業", "sopt查詢條件(5)", "sopt條件設定(1)"},
    {"frm寄庫出庫作業", "sopt查詢條件(5)", "frame選擇報表"},
    {"frm寄庫庫存管理", "chk庫存", "ssc列印", true},
    // Master and reference windows.
    {"frm片語基本資料", "sopt查詢條件(2)", "txt列印範圍(1)"},
    {"frm銀行基本資料", "sopt查詢條件(3)", "txt列印範圍(1)"},
    {"frm紙品基本資料", "chk庫存", "opt庫存(0)"},
    {"frm人員管理系統", "sopt查詢條件(2)", "sopt條件設定(1)"},
    {"frm客戶管理系統", "opt查詢(2)", "txt列印範圍(2)"},
    {"frm廠商管理系統", "sopt查詢條件(6)", "sopt選擇報表(1)"},
    {"frm指送客戶系統", "sopt查詢條件(5)", "sopt選擇報表(1)"},
    {"frm紙品類別設定", "MSHFlexGrid2", "txt列印範圍(0)"},
    {"frm紙類價格設定", "MSHFlexGrid2", "sopt條件設定(0)"},
    {"frm紙品廠牌設定", "sopt查詢條件(1)", "ssc預覽列印"},
    {"frm紙類名稱設定", "sopt查詢條件(1)", "ssc列印"},
    {"frm備忘錄", "txt查詢內容(2)", "sopt選擇報表(1)"},
    {"frm摘要基本資料", "sopt查詢條件(1)", "txt列印範圍(1)"},
    {"frm科目分類資料", "sopt查詢條件(1)", "ssc列印"},
    {"frm會計科目資料", "sopt查詢條件(3)", "cbo科目借貸列印"},
    {"frm收支管理作業", "sopt查詢條件(1)", "txt列印範圍(4)"},
    {"frm客訴作業系統", "txt查詢內容(3)", "sopt選擇報表(0)"},
};

class FormPagesTest : public RecordWindowsTest, public ::testing::WithParamInterface<PagesCase> {
protected:
    RecordForm* openShown() { return RecordWindowsTest::openShown(GetParam().form); }
    void pressToolKey(RecordForm* w, const char* key)
    {
        QToolButton* b = w->toolButton(S(key));
        ASSERT_NE(b, nullptr) << key;
        ui::click(b);
        ui::settle();
    }
    // The print page as the window opens it: its print key, or searching again on the query page
    // and going back twice.
    void openPrintPage(RecordForm* w)
    {
        if (!GetParam().printFromQuery) {
            pressToolKey(w, "print");
            return;
        }
        pressToolKey(w, "search");
        pressToolKey(w, "search");
        for (int i = 0; i < 2; ++i) ui::click(ui::find<QWidget>(w, S("scmd回前畫面_查詢")));
        ui::settle();
    }

};

TEST_P(FormPagesTest, ToolbarKeysBuildAndShowThePagesTheWindowOpenedWithout)
{
    RecordForm* w = openShown();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->pagesBuilt()) << "the opening built the query and print pages";
    EXPECT_EQ(w->findChild<QWidget*>(S(GetParam().queryControl)), nullptr);

    pressToolKey(w, "search");
    ASSERT_TRUE(w->pagesBuilt());
    EXPECT_TRUE(w->queryPage()->isVisible());
    EXPECT_TRUE(w->queryGrid()->isVisible());
    auto* queryControl = w->findChild<QWidget*>(S(GetParam().queryControl));
    ASSERT_NE(queryControl, nullptr);
    EXPECT_TRUE(w->queryPage()->isAncestorOf(queryControl));
    // Made after the window was shown, it shows with its page (in the condition frame once the
    // frame opens).
    ui::click(ui::find<QWidget>(w, S("scmd查詢條件")));
    EXPECT_TRUE(w->queryFrame()->isVisible());
    EXPECT_TRUE(w->queryOptionButton(0)->isVisible());
    EXPECT_TRUE(queryControl->isVisible());
    ui::click(ui::find<QWidget>(w, S("scmd取消")));
    EXPECT_FALSE(w->queryFrame()->isVisible());

    openPrintPage(w);
    EXPECT_TRUE(w->printPage()->isVisible());
    auto* printControl = w->findChild<QWidget*>(S(GetParam().printControl));
    ASSERT_NE(printControl, nullptr);
    EXPECT_TRUE(printControl->isVisible());
    EXPECT_FALSE(rec.lastText().contains(S("錯誤"))) << rec.lastText().toStdString();
}

TEST_P(FormPagesTest, ControlsOfThePagesAreFoundByNameBeforeTheyAreShown)
{
    RecordForm* w = openShown();
    ASSERT_NE(w, nullptr);
    // As a test finds them: by the window and the name alone.
    EXPECT_NO_THROW(ui::find<QWidget>(w, S(GetParam().queryControl)));
    EXPECT_NO_THROW(ui::find<QWidget>(w, S(GetParam().printControl)));
    EXPECT_TRUE(w->pagesBuilt());
    EXPECT_TRUE(w->recordPage()->isVisible()) << "finding a control changes no page";
    // The pages then work as if they had been there from the start.
    pressToolKey(w, "search");
    EXPECT_TRUE(w->queryPage()->isVisible());
    ui::click(ui::find<QWidget>(w, S("scmd查詢條件")));
    EXPECT_TRUE(ui::find<QWidget>(w, S(GetParam().queryControl))->isVisible());
    ui::click(ui::find<QWidget>(w, S("scmd取消")));
    openPrintPage(w);
    EXPECT_TRUE(ui::find<QWidget>(w, S(GetParam().printControl))->isVisible());
}

// The condition frame carries each window's own name: the windows whose frame is not frame查詢條件.
TEST_F(RecordWindowsTest, TheConditionFrameCarriesTheWindowsOwnName)
{
    const std::pair<const char*, const char*> frames[] = {
        {"frm寄庫入庫作業", "span查詢條件"}, {"frm寄庫出庫作業", "span查詢條件"}, {"frm運送作業系統", "span查詢條件"},
        {"frm運費價格資料", "span查詢條件"}, {"frm票據代收作業", "span查詢條件"}, {"frm月過帳作業", "pic查詢條件"},
        {"frm同業借出作業", "span查詢條件"}, {"frm摘要基本資料", "span查詢條件"}, {"frm傳票輸入作業", "pic查詢條件"},
        {"frm銷貨作業系統", "span查詢條件"}, {"frm銷貨作業系統1", "span查詢條件"}, {"frm銷貨出庫作業", "span查詢條件"},
        {"frm銷貨出庫作業1", "span查詢條件"}, {"frm收款銷帳作業", "pic查詢條件"}, {"frm補填發票號碼", "pic查詢條件"},
        {"frm進料入庫作業", "span查詢條件"}, {"frm進料入庫作業1", "span查詢條件"}, {"frm付款銷帳作業", "pic查詢條件"},
        {"frm發票列印作業", "span查詢條件"}, {"frm銷項發票作業", "span查詢條件"}, {"frm進項發票作業", "span查詢條件"},
        {"frm銷項折讓作業", "span查詢條件"}, {"frm進項折讓作業", "span查詢條件"}, {"frm客戶發票登錄", "span查詢條件"},
        {"frm廠商發票登錄", "span查詢條件"}};
    for (const auto& [name, frame] : frames) {
        SCOPED_TRACE(name);
        RecordForm* w = openShown(name);
        ASSERT_NE(w, nullptr);
        ui::click(w->toolButton(S("search")));
        ui::click(ui::find<QWidget>(w, S("scmd查詢條件")));
        auto* shown = ui::find<QWidget>(w, S(frame));
        EXPECT_EQ(shown, w->queryFrame());
        EXPECT_TRUE(shown->isVisible());
        ui::click(ui::find<QWidget>(w, S("scmd取消")));
        EXPECT_FALSE(shown->isVisible());
        w->close();
        ui::settle();
    }
}

// An edit mode on an empty table locks every box of the window, the print page's too once it is
// built; entering the print page again opens its filter boxes for typing, not the range boxes alone.
TEST_F(RecordWindowsTest, ThePrintPagesFilterBoxesOpenAgainAfterTheWindowWasLocked)
{
    const std::pair<const char*, std::vector<const char*>> windows[] = {
        {"frm紙品基本資料", {"txt列印範圍(2)", "txt列印範圍(3)", "txt列印範圍(4)"}},
        {"frm客戶管理系統", {"txt列印範圍(2)"}},
        {"frm寄庫入庫作業", {"txt列印範圍(0)", "txt列印範圍(1)", "txt列印範圍(2)", "txt列印範圍(3)", "txt列印範圍(4)", "txt列印範圍(5)"}},
        {"frm寄庫出庫作業", {"txt列印範圍(0)", "txt列印範圍(1)", "txt列印範圍(2)", "txt列印範圍(3)", "txt列印範圍(4)", "txt列印範圍(5)"}},
    };
    for (const auto& [name, boxes] : windows) {
        SCOPED_TRACE(name);
        RecordForm* w = openShown(name);
        ASSERT_NE(w, nullptr);
        ui::click(w->toolButton(S("print")));
        ui::click(w->toolButton(S("edit")));
        EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
        ui::click(w->toolButton(S("print")));
        for (const char* box : boxes) {
            auto* e = ui::find<QLineEdit>(w, S(box));
            EXPECT_FALSE(IsLocked(e)) << box;
            ui::retype(e, S("31"));
            EXPECT_EQ(e->text(), S("31")) << box;
        }
        w->close();
        ui::settle();
    }
}

INSTANTIATE_TEST_SUITE_P(RecordWindows, FormPagesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PagesCase>& i) { return std::to_string(i.index); });

} // namespace
