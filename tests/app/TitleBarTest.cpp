// The 720-pixel sales and billing windows under a real window manager on a 768-pixel screen: the
// whole frame, title bar included, stands inside the screen once the window manager has framed
// the window. Run by tests/scripts/title-bar-test.sh (ctest `title_bar_under_window_manager`),
// which starts an X server and a window manager and sets ZELVORA_WINDOW_MANAGER; skipped elsewhere.
#include "AppTestSupport.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/WideScreen.h"
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

using namespace apptest;

namespace title_bar_test {

class TitleBarUnderWindowManager : public ShellTest {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("ZELVORA_WINDOW_MANAGER").isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server with a window manager (tests/scripts/title-bar-test.sh)";
        ShellTest::SetUp();
        screen::SetWorkAreaFunction({});
        screenWidth = QGuiApplication::primaryScreen()->geometry().width();
        registerAllForms();
    }
    void TearDown() override
    {
        if (IsSkipped()) return;
        screen::SetWorkAreaFunction(ui::testWorkArea);
        ShellTest::TearDown();
    }
};

TEST_F(TitleBarUnderWindowManager, SalesAndBillingWindowsKeepTheirFrameOnTheScreen)
{
    const QRect area = screen::WorkArea();
    ASSERT_LE(area.height(), 768);
    for (const char* name : {"frm銷貨作業系統1", "frm銷貨出庫作業1", "frm銷貨作業系統", "frm銷貨出庫作業"}) {
        SCOPED_TRACE(name);
        QPointer<QWidget> w(createForm(QString::fromUtf8(name)));
        ASSERT_TRUE(w);
        w->show();
        // Framed by the window manager (as the X server tells), and placed.
        const auto frame = [&] { return w->geometry().marginsAdded(screen::FrameMargins(*w)); };
        const auto inside = [&] { return w && screen::FrameMargins(*w).top() > 0 && area.contains(frame()); };
        EXPECT_TRUE(QTest::qWaitFor(inside, 30000))
            << "frame " << frame().x() << "," << frame().y() << " " << frame().width() << "x" << frame().height() << ", window at "
            << w->geometry().x() << "," << w->geometry().y() << " " << w->width() << "x" << w->height() << ", screen "
            << area.width() << "x" << area.height();
        delete w.data();
    }
}

} // namespace title_bar_test
