// The windows the tiles and menus of the main window open by name, and the dialog of the issuing
// window's 設定 button.
#include "InvoiceTest.h"
#include "invoicing/frm發票列印作業.h"
#include <QPushButton>

namespace it {
namespace {

class InvoiceFormsTest : public FormTest<frm發票列印作業> {};

TEST_F(InvoiceFormsTest, EveryWindowOpensByItsName)
{
    const struct {
        const char* name;
        const char* title;
    } windows[] = {{"frm發票列印作業", "電子發票作業"}, {"frm發票月份資料", "發票月份資料"}, {"frm銷項發票作業", "銷項發票作業"},
                   {"frm進項發票作業", "進項發票作業"}, {"frm銷項折讓作業", "銷項折讓作業"}, {"frm進項折讓作業", "進項折讓作業"},
                   {"frm發票列印作業_邊界設定", "邊界設定"}, {"frm銷項折讓作業輔助視窗", "輔助視窗"}, {"frm進項折讓作業輔助視窗", "輔助視窗"}};
    for (const auto& w : windows) {
        std::unique_ptr<QWidget> form(createForm(S(w.name)));
        ASSERT_TRUE(form) << w.name;
        EXPECT_EQ(form->objectName(), S(w.name));
        EXPECT_EQ(form->windowTitle(), S(w.title));
    }
}

TEST_F(InvoiceFormsTest, TheOffsetsDialogFromTheToolbar)
{
    open();
    bool shown = false;
    ui::whenModal([&](QWidget* dialog) {
        shown = dialog->objectName() == S("frm發票列印作業_邊界設定");
        EXPECT_EQ(ui::find<QLineEdit>(dialog, S("txt上"))->text(), S("600"));
        ui::find<QLineEdit>(dialog, S("txt上"))->setText(S("650"));
        ui::click(ui::find<QPushButton>(dialog, S("scmd確定")));
    });
    ui::click(tool("設定"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(c().scalar(S("SELECT 上邊界 FROM 發票邊界設定")).toInt(), 650);
    EXPECT_EQ(rf()->currentMode(), S("新增"));
}

} // namespace
} // namespace it
