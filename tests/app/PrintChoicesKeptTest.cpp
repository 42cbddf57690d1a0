// What a print page remembers: the options the user chose there are chosen again when the page is
// entered again, for as long as the window is open; a window opened anew starts from its own.
#include "AppTestSupport.h"
#include "TestText.h"
#include "Ui.h"
#include "common/RecordForm.h"
#include <QRadioButton>
#include <QToolButton>

using namespace apptest;

namespace {

struct KeptChoice {
    const char* form;
    const char* chosen;    // an option the user clicks on the print page
    const char* opening;   // the option of its group a new window starts with
};

const KeptChoice kKept[] = {
    {"frm客戶管理系統", "sopt選擇報表(1)", "sopt選擇報表(0)"},
    {"frm廠商管理系統", "sopt選擇報表(1)", "sopt選擇報表(0)"},
    {"frm收款銷帳作業", "sopt選擇報表(1)", "sopt選擇報表(0)"},
    {"frm傳票輸入作業", "sopt選擇報表(1)", "sopt選擇報表(0)"},
    {"frm傳票輸入作業", "sopt印表機(1)", "sopt印表機(0)"},
    {"frm進貨作業系統", "sopt條件設定(2)", "sopt條件設定(0)"},
    {"frm寄庫出庫作業", "sopt條件設定(2)", "sopt條件設定(0)"},
    {"frm銷項發票作業", "sopt單別(0)", "sopt單別(2)"},
    {"frm收支管理作業", "sopt選擇報表(1)", "sopt選擇報表(0)"},
    {"frm收支管理作業", "sopt條件設定(2)", "sopt條件設定(0)"},
};

class PrintChoicesKeptTest : public RecordWindowsTest {
protected:
    RecordForm* openOnItsPrintPage(const char* name)
    {
        RecordForm* w = openShown(name);
        if (!w) return nullptr;
        ui::click(w->toolButton(S("print")));
        ui::settle();
        return w->currentMode() == RecordMode::Print ? w : nullptr;
    }
    QRadioButton* option(RecordForm* w, const char* name) { return ui::find<QRadioButton>(w, S(name)); }
};

TEST_F(PrintChoicesKeptTest, ThePrintPageKeepsTheChosenOptionsUntilTheWindowCloses)
{
    for (const KeptChoice& k : kKept) {
        SCOPED_TRACE(std::string(k.form) + " " + k.chosen);
        RecordForm* w = openOnItsPrintPage(k.form);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(option(w, k.opening)->isChecked());
        QRadioButton* b = option(w, k.chosen);
        ASSERT_TRUE(b->isVisible());
        ui::click(b, Qt::LeftButton, QPoint(8, b->height() / 2));   // on its circle
        ASSERT_TRUE(b->isChecked());
        ui::click(ui::find<QWidget>(w, S("ssc回前畫面_列印")));
        ASSERT_NE(w->currentMode(), RecordMode::Print);
        ui::click(w->toolButton(S("print")));
        ui::settle();
        ASSERT_EQ(w->currentMode(), RecordMode::Print);
        EXPECT_TRUE(option(w, k.chosen)->isChecked());
        w->close();
        ui::settle();

        w = openOnItsPrintPage(k.form);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(option(w, k.opening)->isChecked());
        w->close();
        ui::settle();
    }
}

} // namespace
