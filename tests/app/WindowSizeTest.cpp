// Every registered window fits a screen 1024 pixels wide: no part of it lies beyond the screen.
#include "AppTestSupport.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"

using namespace apptest;

namespace {

class WindowSizeTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
    }
};

TEST_F(WindowSizeTest, EveryWindowFitsAScreen1024PixelsWide)
{
    screenWidth = 1024;
    QStringList tooWide;
    for (const QString& name : registeredFormNames()) {
        rec.clear();
        std::unique_ptr<QWidget> w(createForm(name));
        if (!w) continue;
        w->show();
        ui::settle();
        if (w->frameGeometry().width() > 1024) tooWide << QStringLiteral("%1 %2").arg(name).arg(w->frameGeometry().width());
        w->hide();
    }
    EXPECT_TRUE(tooWide.isEmpty()) << tooWide.join(QStringLiteral(", ")).toStdString();
}

} // namespace
