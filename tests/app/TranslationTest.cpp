// Qt's own dialogs speak Traditional Chinese once the program has started.
#include "app/Main.h"
#include "Ui.h"
#include "report/Report.h"
#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Installs Qt's translations, then reads the texts of three dialogs: Qt's print preview, the
// program's own preview and Qt's file dialog. The translator is removed and deleted at the end, so
// later tests in the process run without it.
TEST(QtTranslations, StandardDialogsSpeakChinese)
{
    QTranslator* t = app::InstallQtTranslations();
    ASSERT_NE(t, nullptr) << "qtbase_zh_TW not found (package qt6-translations-l10n)";
    {
        // The dialogs live in an inner block, so they are gone before the translator is removed.
        QPrintPreviewDialog preview;
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("列印預覽"));
        QStringList tips;
        for (QAction* a : preview.findChildren<QAction*>()) tips << a->toolTip() << a->text();
        EXPECT_TRUE(tips.contains(QStringLiteral("下一頁"))) << tips.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(tips.contains(QStringLiteral("列印設定")));

        // The program's preview hides its sheet-turning keys in Chinese too.
        report::Document doc;
        doc.title = QStringLiteral("測試");
        doc.pages.push_back(report::Page{});
        doc.pages.back().number = 1;
        QStringList shown;
        // Set up beforehand because report::preview blocks while its dialog is open; the reject
        // lets it return.
        ui::whenModal([&](QWidget* w) {
            for (QAction* a : w->findChildren<QAction*>())
                if (a->isVisible()) shown << a->text();
            static_cast<QDialog*>(w)->reject();
        });
        report::preview(doc);
        EXPECT_TRUE(shown.contains(QCoreApplication::translate("QPrintPreviewDialog", "Print"))) << shown.join(QLatin1Char('|')).toStdString();
        for (const char* turning : {"Portrait", "Landscape", "Page setup"}) {
            const QString text = QCoreApplication::translate("QPrintPreviewDialog", turning);
            // Without a translation the lookup returns the English source, and the absence check
            // below could pass for the wrong reason.
            EXPECT_NE(text, QString::fromLatin1(turning));
            EXPECT_FALSE(shown.contains(text)) << text.toStdString();
        }

        QFileDialog files;
        // A native dialog would have no QLabel children to read.
        files.setOption(QFileDialog::DontUseNativeDialog);
        QStringList labels;
        for (QLabel* l : files.findChildren<QLabel*>()) labels << l->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("尋找於：")));
    }
    QCoreApplication::removeTranslator(t);
    delete t;
}

} // namespace
