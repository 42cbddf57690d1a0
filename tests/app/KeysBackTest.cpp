// Where the back buttons of the query and print pages return after F2 or F4, window by window: in
// some windows the keys note the mode and the focused control as a toolbar click does, in the others
// only the toolbar notes them, and the back buttons return to the mode of the last toolbar click.
#include "AppTestSupport.h"
#include "TestText.h"
#include "Ui.h"
#include "app/AppForms.h"
#include <QApplication>
#include <QPointer>
#include <QToolButton>

using namespace apptest;

namespace keys_back_test {

struct KeysCase {
    const char* form;
    bool keysNote;    // F2 and F4 note the mode for the back buttons
    bool printKey;    // F4 opens the print page
};

const KeysCase kKeysCases[] = {
    // Only the toolbar notes the mode.
    {"frm客戶管理系統", false, true},
    {"frm廠商管理系統", false, true},
    {"frm紙品廠牌設定", false, false},
    {"frm紙類名稱設定", false, false},
    {"frm紙類價格設定", false, false},
    {"frm紙品類別設定", false, false},
    {"frm銷貨作業系統", false, true},
    {"frm銷貨作業系統1", false, true},
    {"frm客戶價格資料", false, false},
    {"frm廠商價格資料", false, false},
    {"frm銷貨出庫作業", false, true},
    {"frm銷貨出庫作業1", false, true},
    {"frm進料入庫作業", false, true},
    {"frm進料入庫作業1", false, true},
    {"frm入庫調整作業", false, true},
    {"frm紙品撥入撥出", false, true},
    {"frm收款銷帳作業", false, true},
    {"frm付款銷帳作業", false, true},
    {"frm發票列印作業", false, true},
    {"frm銷項發票作業", false, true},
    {"frm進項發票作業", false, true},
    {"frm銷項折讓作業", false, false},
    {"frm進項折讓作業", false, false},
    {"frm寄庫入庫作業", false, true},
    {"frm同業借入作業", false, true},
    {"frm同業借入歸還作業", false, true},
    {"frm客訴作業系統", false, true},
    {"frm寄庫庫存管理", false, false},
    {"frm備忘錄", false, true},
    {"frm月過帳作業", false, false},
    // F2 and F4 note it as well.
    {"frm出庫調整作業", true, true},
    {"frm客戶發票登錄", true, true},
    {"frm廠商發票登錄", true, true},
    {"frm補填發票號碼", true, false},
    {"frm寄庫出庫作業", true, true},
    {"frm同業借出作業", true, true},
    {"frm同業借出歸還作業", true, true},
    {"frm指送客戶系統", true, true},
    {"frm片語基本資料", true, true},
    {"frm會計科目資料", true, true},
    {"frm票據代收作業", true, true},
    {"frm傳票輸入作業", true, true},
    {"frm摘要基本資料", true, true},
    {"frm科目分類資料", true, true},
    {"frm人員管理系統", true, true},
    {"frm銀行基本資料", true, true},
    {"frm現金收入傳票", true, true},
    {"frm現金支出傳票", true, true},
    {"frm收支管理作業", true, false},
    {"frm紙品基本資料", true, false},
};

class KeysBackTest : public RecordWindowsTest, public ::testing::WithParamInterface<KeysCase> {
protected:
    void tool(const char* key)
    {
        ui::click(ui::find<QToolButton>(form, S(key)));
        ui::settle();
    }
    void press(Qt::Key k)
    {
        QWidget* w = QApplication::focusWidget();
        ui::key(w && form->isAncestorOf(w) ? w : form.data(), k);
        ui::settle();
    }
    void back(const char* button)
    {
        ui::click(ui::find<QWidget>(form, S(button)));
        ui::settle();
    }
    static QWidget* focusIn(QWidget* w)
    {
        QWidget* f = QApplication::focusWidget();
        return f && w->isAncestorOf(f) ? f : nullptr;
    }
    // edit, then add, then the key: back returns to add (the key noted it) or to edit (the toolbar's
    // add click noted it), with the focus that was noted.
    void checkKeyThenBack(Qt::Key k, QWidget* page, const char* button)
    {
        tool("edit");
        QWidget* atAddClick = focusIn(form);
        tool("add");
        ASSERT_EQ(form->currentMode(), RecordMode::Add);
        QWidget* atKey = focusIn(form);
        press(k);
        ASSERT_TRUE(page->isVisible());
        back(button);
        const bool noted = GetParam().keysNote;
        EXPECT_EQ(form->currentMode(), noted ? RecordMode::Add : RecordMode::Edit);
        EXPECT_TRUE(form->recordPage()->isVisible());
        // The focus goes back to the noted control where that control can take it.
        QWidget* f = noted ? atKey : atAddClick;
        if (f && f->isEnabled()) EXPECT_EQ(QApplication::focusWidget(), f) << f->objectName().toStdString();
    }
};

TEST_P(KeysBackTest, TheBackButtonsReturnToTheModeTheKeysOrTheToolbarNoted)
{
    SCOPED_TRACE(GetParam().form);
    ASSERT_NE(openShown(GetParam().form), nullptr);
    const RecordMode opened = form->currentMode();
    // Right after opening: a key that notes nothing leaves the back button nothing to return to.
    press(Qt::Key_F2);
    ASSERT_TRUE(form->queryPage()->isVisible());
    back("scmd回前畫面_查詢");
    if (GetParam().keysNote) {
        EXPECT_EQ(form->currentMode(), opened);
        EXPECT_TRUE(form->recordPage()->isVisible());
    } else {
        EXPECT_TRUE(form->queryPage()->isVisible()) << "nothing noted yet";
    }

    checkKeyThenBack(Qt::Key_F2, form->queryPage(), "scmd回前畫面_查詢");
    if (GetParam().printKey) checkKeyThenBack(Qt::Key_F4, form->printPage(), "ssc回前畫面_列印");
}

INSTANTIATE_TEST_SUITE_P(RecordWindows, KeysBackTest, ::testing::ValuesIn(kKeysCases),
                         [](const ::testing::TestParamInfo<KeysCase>& i) { return std::to_string(i.index); });

} // namespace keys_back_test
