// Test main: QApplication on the offscreen platform with the program's style, then GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>
#include "ChildProcess.h"
#include "DbFixture.h"
#include "Ui.h"
#include "common/AppStyle.h"
#include "common/WideScreen.h"

namespace {
// A handler left waiting for a modal window by one test never answers another test's window.
class DropPendingModals : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { ui::dropPendingModals(); }
};
} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> child = test::runChildIfAsked(argc, argv)) return *child;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DropPendingModals);
    InstallAppStyle();
    screen::SetWorkAreaFunction(ui::testWorkArea);
    test::installFonts();
    const int rc = RUN_ALL_TESTS();
    test::cleanupDatabases();
    return rc;
}
