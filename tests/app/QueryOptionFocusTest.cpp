// Where the cursor is after a click on a query option of the condition frame: in the condition
// box where the window puts it there, on the option itself where the window moves nothing or the
// option hides the box.
#include "AppTestSupport.h"
#include "MessageRecorder.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include <QAbstractButton>
#include <memory>

using namespace apptest;

namespace query_option_focus_test {

class QueryOptionFocus : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
    }
};

TEST_F(QueryOptionFocus, TheClickedOptionHandsTheFocusOnOnlyWhereTheWindowDoes)
{
    const struct {
        const char *window, *option;
        const char* focused;   // nullptr: the option keeps the focus
    } cases[] = {
        {"frm客戶管理系統", "sopt查詢條件(0)", "txt查詢內容(0)"},
        {"frm客戶管理系統", "sopt查詢條件(8)", nullptr},   // the role list replaces the box
        {"frm廠商管理系統", "sopt查詢條件(1)", "txt查詢內容(0)"},
        {"frm廠商管理系統", "sopt查詢條件(5)", nullptr},   // the vendor kind replaces the box
        {"frm客戶發票登錄", "sopt查詢條件(1)", nullptr},
        {"frm客戶發票登錄", "sopt查詢條件(2)", nullptr},
        {"frm廠商發票登錄", "sopt查詢條件(0)", nullptr},
        {"frm補填發票號碼", "sopt查詢條件(3)", "txt查詢內容(0)"},
        {"frm紙品基本資料", "sopt查詢條件(6)", "cbo查詢廠牌"},
        {"frm銀行基本資料", "sopt查詢條件(1)", "txt查詢內容(0)"},
        {"frm會計科目資料", "sopt查詢條件(2)", "txt查詢內容(0)"},
        {"frm會計科目資料", "sopt查詢條件(3)", nullptr},   // the debit/credit list replaces the box
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.option);
        MessageRecorder rec;
        std::unique_ptr<QWidget> w(createForm(QString::fromUtf8(k.window)));
        ASSERT_TRUE(w);
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        ui::settle();
        ui::key(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_F2);
        ASSERT_EQ(static_cast<RecordForm*>(w.get())->currentMode(), RecordMode::Query);
        ui::click(ui::find<QAbstractButton>(w.get(), QStringLiteral("scmd查詢條件")));
        auto* option = ui::find<QAbstractButton>(w.get(), QString::fromUtf8(k.option));
        ui::click(option);
        ASSERT_TRUE(option->isChecked());
        QWidget* expected = k.focused ? ui::find<QWidget>(w.get(), QString::fromUtf8(k.focused)) : option;
        EXPECT_EQ(QApplication::focusWidget(), expected)
            << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        w.reset();
        ui::settle();
    }
}

} // namespace query_option_focus_test
