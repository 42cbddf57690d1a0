// Test main: QApplication on the offscreen platform with the program's style, then GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>
#include "DbFixture.h"
#include "common/AppStyle.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    InstallAppStyle();
    test::installFonts();
    const int rc = RUN_ALL_TESTS();
    test::cleanupDatabases();
    return rc;
}
