// The number box of a new document: the windows that mark it in the key-field colour, the ones
// that leave it plain and editable, and the one whose number only the save draws.
#include "AppTestSupport.h"
#include "MessageRecorder.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormInput.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include <QLineEdit>
#include <memory>

using namespace apptest;

namespace number_box_look_test {

// Opens windows by name, so each test needs the forms registered and a clerk signed in first; the
// base set-up runs before both.
class NumberBoxLook : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
    }
};

// Each row opens its window, enters add mode with F1, then checks the box's read-only flag and
// background against the row's look.
TEST_F(NumberBoxLook, AddModeGivesEachWindowsNumberBoxItsLook)
{
    // KeyField and Editable both expect a box that takes typing and differ only in colour;
    // ReadOnly expects the flag and its own colour.
    enum Look { KeyField, Editable, ReadOnly };
    const struct {
        const char *window, *box;
        Look look;
    } cases[] = {
        {"frm收款銷帳作業", "txt銷帳單號", KeyField},
        {"frm補填發票號碼", "txt單號", KeyField},
        {"frm運費價格資料", "txt代號", KeyField},
        {"frm客戶發票登錄", "txt發票號碼", KeyField},
        {"frm廠商發票登錄", "txt發票號碼", KeyField},
        {"frm同業借出作業", "txt單號", KeyField},
        {"frm付款銷帳作業", "txt付款單號", Editable},
        {"frm銷項折讓作業", "txt單號", Editable},
        {"frm進項折讓作業", "txt單號", Editable},
        {"frm發票列印作業", "txt發票號碼", Editable},
        {"frm月過帳作業", "txt過帳年月", Editable},
        {"frm客戶價格資料", "txt流水單號", ReadOnly},
        {"frm廠商價格資料", "txt流水單號", ReadOnly},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.box);
        MessageRecorder rec;
        std::unique_ptr<RecordForm> w(showRecordForm(QString::fromUtf8(k.window)));
        ASSERT_TRUE(w);
        // The key goes to the widget holding the focus, or to the window itself when none has it.
        ui::key(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_F1);
        ASSERT_EQ(w->currentMode(), RecordMode::Add);
        auto* box = ui::find<QLineEdit>(w.get(), QString::fromUtf8(k.box));
        EXPECT_EQ(box->isReadOnly(), k.look == ReadOnly);
        // For example, txt付款單號 is Editable, so it falls through both choices to the window's
        // background colour.
        const QColor expected = k.look == KeyField ? kKeyFieldColor : k.look == ReadOnly ? kReadOnlyColor : WindowBackgroundColor();
        // name() gives #rrggbb text, so alpha is not compared and a mismatch prints readably.
        EXPECT_EQ(BackColor(box).name(), expected.name());
        // Destroyed while rec still exists, and before the next row opens its window.
        w.reset();
        ui::settle();
    }
}

} // namespace number_box_look_test
