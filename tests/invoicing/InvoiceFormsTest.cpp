// The windows the tiles and menus of the main window open by name, and the dialog of the issuing
// window's 設定 button.
#include "InvoiceTest.h"
#include "invoicing/frm發票列印作業.h"
#include <QLabel>
#include <QPushButton>

namespace it {
namespace {

// Drives invoicing windows through the real form factory and database: each is created by its
// name, worked through its widgets by object name, then checked by the messages, lookups and rows
// it leaves. The tests share the fixture's connection and recorders, so what one window changes
// must be undone or counted before the next.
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
        // Two of the windows share the title 輔助視窗, so only the object name tells them apart.
        EXPECT_EQ(form->objectName(), S(w.name));
        EXPECT_EQ(form->windowTitle(), S(w.title));
    }
}

// Enter on a party code whose read fails: the error under the fetch's own title (the vendor
// fetch's ends in "!"), then the lookup with the typed text; nothing is taken.
TEST_F(InvoiceFormsTest, AFailedPartyFetchIsReportedUnderItsTitleAndTheLookupOpens)
{
    const struct {
        const char* window;
        const char* box;
        const char* table;
        const char* lookup;
        const char* title;
    } cases[] = {
        {"frm發票列印作業", "txt客戶代號", "客戶資料", "frm客戶輔助視窗", "依客戶代號取得客戶資料錯誤"},
        {"frm銷項發票作業", "txt客戶代號", "客戶資料", "frm客戶輔助視窗", "依客戶代號取得客戶資料錯誤"},
        {"frm銷項折讓作業", "txt客戶代號", "客戶資料", "frm客戶輔助視窗", "依客戶代號取得客戶資料錯誤"},
        {"frm進項發票作業", "txt廠商代號", "廠商資料", "frm廠商輔助視窗", "依廠商代號取得廠商資料錯誤!"},
        {"frm進項折讓作業", "txt廠商代號", "廠商資料", "frm廠商輔助視窗", "依廠商代號取得廠商資料錯誤!"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.window);
        std::unique_ptr<QWidget> w(createForm(S(k.window)));
        ASSERT_TRUE(w);
        w->show();
        QApplication::setActiveWindow(w.get());
        ui::settle();
        auto* box = ui::find<QLineEdit>(w.get(), S(k.box));
        ui::retype(box, S("X1"));
        const QString table = S(k.table), gone = table + S("_gone");
        // Renaming the table makes the fetch fail with a database error rather than find no row.
        c().execScript(S("ALTER TABLE %1 RENAME TO %2").arg(table, gone));
        rec.clear();
        // Earlier cases have already opened the same lookup, so its count before the key is the
        // index of the entry this key adds; if none is added, value() gives an empty string and
        // the check fails.
        const int shownBefore = int(lookups.shown(S(k.lookup)).size());
        ui::key(box, Qt::Key_Return);
        // Restored before any assertion can leave the test, and because the next case may read the
        // same table.
        c().execScript(S("ALTER TABLE %1 RENAME TO %2").arg(gone, table));
        ASSERT_FALSE(rec.empty());
        EXPECT_EQ(rec.all()[0].title, S(k.title));
        EXPECT_EQ(rec.all()[0].icon, msg::Icon::Critical);
        EXPECT_EQ(lookups.shown(S(k.lookup)).value(shownBefore), S("X1"));
        EXPECT_EQ(box->text(), S(""));
        w.reset();
        ui::settle();
    }
}

TEST_F(InvoiceFormsTest, TheOffsetsDialogFromTheToolbar)
{
    open();
    bool shown = false;
    // Set up before the click, since a modal dialog holds the click until it closes. The checks
    // inside run only if a dialog appears, which is why shown is tested afterwards.
    ui::whenModal([&](QWidget* dialog) {
        shown = dialog->objectName() == S("frm發票列印作業_邊界設定");
        EXPECT_EQ(ui::find<QLineEdit>(dialog, S("txt上"))->text(), S("600"));
        ui::find<QLineEdit>(dialog, S("txt上"))->setText(S("650"));
        ui::click(ui::find<QPushButton>(dialog, S("scmd確定")));
    });
    ui::click(tool("設定"));
    EXPECT_TRUE(shown);
    // Read from the table, not the dialog, to prove that 確定 stored the 650 typed over 600.
    EXPECT_EQ(c().scalar(S("SELECT 上邊界 FROM 發票邊界設定")).toInt(), 650);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
}

} // namespace
} // namespace it
