// Qt's own dialogs speak Traditional Chinese once the program has started.
#include "app/Main.h"
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

TEST(QtTranslations, StandardDialogsSpeakChinese)
{
    QTranslator* t = app::InstallQtTranslations();
    ASSERT_NE(t, nullptr) << "qtbase_zh_TW not found (package qt6-translations-l10n)";
    {
        QPrintPreviewDialog preview;
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("列印預覽"));
        QStringList tips;
        for (QAction* a : preview.findChildren<QAction*>()) tips << a->toolTip() << a->text();
        EXPECT_TRUE(tips.contains(QStringLiteral("下一頁"))) << tips.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(tips.contains(QStringLiteral("列印設定")));

        QFileDialog files;
        files.setOption(QFileDialog::DontUseNativeDialog);
        QStringList labels;
        for (QLabel* l : files.findChildren<QLabel*>()) labels << l->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("尋找於：")));
    }
    QCoreApplication::removeTranslator(t);
    delete t;
}

} // namespace
