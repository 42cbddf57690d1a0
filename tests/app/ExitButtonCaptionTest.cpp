// The toolbar's 離開 button of the print windows: its caption, padded or not, and its tool tip, as
// each window has them; the button shows the caption with its blanks.
#include "AppTestSupport.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include <QAction>
#include <QToolButton>
#include <memory>

using namespace apptest;

namespace {

class ExitButtonCaptionTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
    }
};

TEST_F(ExitButtonCaptionTest, EachPrintWindowCaptionsItsExitButtonAsItsOwn)
{
    const struct {
        const char *window, *caption, *toolTip;
    } cases[] = {
        {"frm發票庫存表", "離開", "離開(ESC)"},
        {"frm銷項稅額表", "   離開   ", "離開(ESC)"},
        {"frm進貨明細統計", "離開", "離開(ESC)"},
        {"frm應收帳齡分析", "   離開   ", "離開"},
        {"frm紙品異動明細", "   離開   ", "離開"},
        {"frm應付帳款排行榜", "   離開   ", "離開(ESC)"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.window);
        std::unique_ptr<QWidget> w(createForm(QString::fromUtf8(k.window)));
        ASSERT_NE(w, nullptr);
        auto* exit = w->findChild<QAction*>(QStringLiteral("exit"));
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->text(), QString::fromUtf8(k.caption));
        EXPECT_EQ(exit->toolTip(), QString::fromUtf8(k.toolTip));
        w->show();
        ui::settle();
        const QToolButton* button = nullptr;
        for (const QToolButton* b : w->findChildren<QToolButton*>())
            if (b->defaultAction() == exit) button = b;
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(k.caption));
    }
}

} // namespace
