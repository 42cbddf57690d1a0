// Where the focus is once F2 has brought a master window's query page up: in the list for the
// windows that put it there, nowhere for the windows that leave the list to a click or to 確 定,
// so that Enter does not open the record the list holds as current.
#include "ProductWindowFixture.h"
#include "PartyWindows.h"
#include "master/PaperCategories.h"
#include "master/frm人員管理系統.h"
#include "master/frm客戶管理系統.h"
#include "master/frm廠商管理系統.h"
#include "master/frm片語基本資料.h"
#include "master/frm紙品廠牌設定.h"
#include "master/frm紙品類別設定.h"
#include "master/frm紙類價格設定.h"
#include "master/frm紙類名稱設定.h"
#include "master/frm紙品基本資料.h"
#include "master/frm銀行基本資料.h"
#include <functional>
#include <gtest/gtest.h>

namespace query_page_focus_test {
namespace {

class QueryPageFocusTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        party::registerWindows();
        registerProductForms();
        pw::seedCatalogue(c());
        WriteCategoryPrices(c(), S("01"), {{S("31*43"), 250, 2000, 4, {}}}, {});
        pf::addRow(c(), S("人員資料"), {{S("人員代號"), S("S01")}, {S("姓名"), S("王")}});
        pf::addRow(c(), S("銀行資料"), {{S("銀行代號"), S("B1")}, {S("銀行名稱"), S("台銀")}});
        pf::addPhrase(c(), S("18001"), S("18-說明"), S("急件"));
        pf::addProduct(c(), S("P01"), S("道林紙"));
    }
};

TEST_F(QueryPageFocusTest, TheListHasTheFocusOnlyWhereTheWindowPutsItThere)
{
    const struct {
        const char* name;
        std::function<RecordForm*()> make;
        bool listFocused;
    } windows[] = {
        {"brand", [] { return new frm紙品廠牌設定; }, false},
        {"category", [] { return new frm紙類名稱設定; }, false},
        {"heavy-paper prices", [] { return new frm紙類價格設定; }, false},
        {"category and prices", [] { return new frm紙品類別設定; }, false},
        {"customer", [] { return new frm客戶管理系統; }, false},
        {"vendor", [] { return new frm廠商管理系統; }, false},
        {"staff", [] { return new frm人員管理系統; }, false},
        {"product", [] { return new frm紙品基本資料; }, false},
        {"bank", [] { return new frm銀行基本資料; }, true},
        {"phrase", [] { return new frm片語基本資料; }, true},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        std::unique_ptr<RecordForm> form(w.make());
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        ui::settle();
        auto* list = ui::find<ResultGrid>(form.get(), S("MSHFlexGrid1"));
        for (int round = 0; round < 2; ++round) {   // a fresh query, then the remembered one
            SCOPED_TRACE(round);
            ui::key(form.get(), Qt::Key_F2);
            ASSERT_EQ(form->currentMode(), RecordMode::Query);
            ASSERT_GE(list->dataRows(), 1);
            EXPECT_EQ(QApplication::focusWidget() == list, w.listFocused);
            if (w.listFocused) break;
            // Enter reaches no list: the query page stays up; the function keys still work.
            QWidget* focused = QApplication::focusWidget();
            ui::key(focused ? focused : form.get(), Qt::Key_Return);
            EXPECT_EQ(form->currentMode(), RecordMode::Query);
            ui::key(form.get(), Qt::Key_F1);
            EXPECT_EQ(form->currentMode(), RecordMode::Add);
        }
        if (w.listFocused) continue;
        // 確 定 of the condition frame hands the list the focus, and Enter opens the listed record.
        ui::key(form.get(), Qt::Key_F2);
        ui::click(ui::find<QWidget>(form.get(), S("scmd查詢條件")));
        ui::click(ui::find<QWidget>(form.get(), S("scmd確定")));
        EXPECT_EQ(QApplication::focusWidget(), list);
        ui::key(list, Qt::Key_Return);
        EXPECT_EQ(form->currentMode(), RecordMode::Edit);
    }
}

} // namespace
} // namespace query_page_focus_test
