// Pictures of every registered window at the two screen widths, to look at by eye (not run by CI):
//   ZELVORA_SHOT_DIR=/tmp/shots build/tests/test_app --gtest_also_run_disabled_tests \
//       --gtest_filter='Screenshots.*'
// ZELVORA_SHOT_NAMES (a regular expression) keeps to the windows whose names it matches.
#include "AppTestSupport.h"
#include "Ui.h"
#include "admin/frmPhotoView.h"
#include "app/AppForms.h"
#include "app/frm主畫面.h"
#include "app/frm登入畫面.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/WideScreen.h"
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>

using namespace apptest;

namespace {

class Screenshots : public ShellTest {};

TEST_F(Screenshots, DISABLED_EveryRegisteredWindowAtBothWidths)
{
    const QString dir = qEnvironmentVariable("ZELVORA_SHOT_DIR", QStringLiteral("/tmp/zelvora-shots"));
    QDir().mkpath(dir);
    registerAllForms();
    signInClerkWithEveryRight();
    const QRegularExpression only(qEnvironmentVariable("ZELVORA_SHOT_NAMES"));
    for (const QString& name : registeredFormNames()) {
        if (!only.match(name).hasMatch()) continue;
        for (int width : {1024, 1366}) {
            screenWidth = width;
            // A 768-pixel screen less a task bar.
            screen::SetWorkAreaFunction([width] { return QRect(0, 0, width, 768 - 40); });
            // Windows delete themselves when closed.
            QPointer<QWidget> w(createForm(name));
            if (!w) continue;
            w->setAttribute(Qt::WA_DeleteOnClose);
            // Modal windows are drawn without being shown modally.
            if (auto* d = dynamic_cast<QDialog*>(w.data())) d->setModal(false);
            // Shown at the size the window gives itself, as the main window shows it.
            if (!w->testAttribute(Qt::WA_Resized)) w->adjustSize();
            w->resize(qMin(w->width(), width), qMin(w->height(), 768));
            w->show();
            ui::settle(50);
            if (w) w->grab().save(QStringLiteral("%1/%2_%3.png").arg(dir, name).arg(width));
            // A record window's query and print pages, as their toolbar keys open them.
            for (const char* key : {"search", "print"}) {
                auto* rf = dynamic_cast<RecordForm*>(w.data());
                auto* button = rf ? rf->findChild<QToolButton*>(QLatin1String(key)) : nullptr;
                if (!button || !button->isVisible() || !button->isEnabled()) continue;
                ui::click(button);
                ui::settle(50);
                if (w) w->grab().save(QStringLiteral("%1/%2_%3_%4.png").arg(dir, name, QLatin1String(key)).arg(width));
                rec.clear();
            }
            if (w) w->close();
            ui::settle();
        }
    }
    screen::SetWorkAreaFunction(ui::testWorkArea);
}

// The shell's windows that no name opens (the login, the main window with a group shown, the
// picture viewer) and the rights overview listing a user.
TEST_F(Screenshots, DISABLED_ShellWindowsAtBothWidths)
{
    const QString dir = qEnvironmentVariable("ZELVORA_SHOT_DIR", QStringLiteral("/tmp/zelvora-shots"));
    QDir().mkpath(dir);
    registerAllForms();
    addUser(c(), {.code = QStringLiteral("U1"), .password = QStringLiteral("pw"), .name = QStringLiteral("王小明")});
    signInClerkWithEveryRight();
    QImage picture(600, 400, QImage::Format_RGB32);
    picture.fill(QColor(90, 140, 200));
    const QString pictureFile = QDir(dir).filePath(QStringLiteral("picture.png"));
    picture.save(pictureFile);
    for (int width : {1024, 1366}) {
        screenWidth = width;
        screen::SetWorkAreaFunction([width] { return QRect(0, 0, width, 768 - 40); });
        auto shoot = [&](QWidget& w, const QString& name) {
            w.show();
            ui::settle(50);
            w.grab().save(QStringLiteral("%1/%2_%3.png").arg(dir, name).arg(width));
            w.hide();
        };
        {
            frm登入畫面 login;
            login.setModal(false);
            shoot(login, QStringLiteral("frm登入畫面"));
        }
        {
            frm主畫面 main;
            main.ShowGroup(QStringLiteral("銷貨作業"));
            shoot(main, QStringLiteral("frm主畫面"));
        }
        {
            frmPhotoView viewer;
            viewer.setModal(false);
            viewer.mstrPictureName = pictureFile;
            shoot(viewer, QStringLiteral("frmPhotoView"));
        }
        {
            std::unique_ptr<QWidget> rights(createForm(QStringLiteral("frm系統權限管理")));
            shoot(*rights, QStringLiteral("frm系統權限管理_users"));
        }
    }
    screen::SetWorkAreaFunction(ui::testWorkArea);
}

} // namespace
