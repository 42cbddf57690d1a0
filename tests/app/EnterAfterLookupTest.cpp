// Enter in a field that looks its text up moves the focus on once the lookup has closed, as it does
// when the text is found at once: the window is not active again yet when the key's handling goes on.
#include "AppTestSupport.h"
#include "LookupAnswer.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/SheetGrid.h"
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

using namespace apptest;

namespace enter_after_lookup_test {
namespace {

struct Case {
    const char* window;
    const char* field;
    QStringList chosen;   // the lookup's answer; empty: closed without a choice
    const char* next;     // where the focus goes
};

void PrintTo(const Case& k, std::ostream* os) { *os << k.window << ' ' << k.field; }

class EnterAfterLookupTest : public ShellTest, public ::testing::WithParamInterface<Case> {};

TEST_P(EnterAfterLookupTest, EnterMovesOnAfterTheLookupCloses)
{
    const Case& k = GetParam();
    registerAllForms();
    signInClerkWithEveryRight();
    QPointer<QWidget> window = createForm(QString::fromUtf8(k.window));
    ASSERT_TRUE(window);
    window->show();
    QApplication::setActiveWindow(window);
    ui::settle();
    if (auto* add = window->findChild<QToolButton*>(QStringLiteral("add"))) ui::click(add);
    QLineEdit* field = ui::find<QLineEdit>(window, QString::fromUtf8(k.field));
    ui::retype(field, QStringLiteral("ZZ9"));
    bool asked = false;
    ui::whenModal([&](QWidget* lookup) {
        asked = dynamic_cast<LookupWindow*>(lookup) != nullptr;
        test::answerLookup(lookup, k.chosen);
    });
    ui::key(field, Qt::Key_Return);
    ui::settle();
    EXPECT_TRUE(asked) << "a lookup was shown";
    QWidget* focused = window->focusWidget();
    EXPECT_EQ(focused ? focused->objectName() : QString(), QString::fromUtf8(k.next));
    if (auto* grid = qobject_cast<SheetGrid*>(focused)) {
        EXPECT_EQ(grid->activeRow(), 1);
        EXPECT_EQ(grid->activeCol(), 1);
    }
    delete window.data();
}

INSTANTIATE_TEST_SUITE_P(
    Fields, EnterAfterLookupTest,
    ::testing::Values(Case{"frm銷貨出庫作業", "txt會計科目(0)", {"1102", "現金"}, "txt會計科目(1)"},
                      Case{"frm銷貨出庫作業1", "txt會計科目(1)", {}, "txt備註"},
                      Case{"frm銷貨作業系統", "txt業務員代號", {"S01", "王業務"}, "fml明細"},
                      Case{"frm客訴作業系統", "txt鍵機人員代號", {"S01", "王業務"}, "txt日期"},
                      Case{"frm分類統計分析", "txt類別代號(0)", {"A", "銅版紙"}, "txt類別代號(1)"},
                      Case{"frm寄庫出庫作業", "txt客戶代號", {"C01", "甲紙行"}, "txt紙品代號"},
                      Case{"frm票據代收作業", "txt銀行名稱", {"B01", "台銀", "123"}, "fml明細"},
                      Case{"frm請款明細表", "txt客戶代號(0)", {}, "txt客戶代號(1)"},
                      Case{"frm會計科目", "txt會計科目(0)", {"1102", "現金"}, "txt會計科目(1)"},
                      Case{"frm指送客戶系統", "txt業務員代號", {"S01", "王業務"}, "txt行動電話"}));

} // namespace
} // namespace enter_after_lookup_test
