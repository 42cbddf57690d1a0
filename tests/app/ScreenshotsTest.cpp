// Pictures of every registered window at the two screen widths, to look at by eye (not run by CI):
//   ZELVORA_SHOT_DIR=/tmp/shots build/tests/test_app --gtest_also_run_disabled_tests \
//       --gtest_filter='Screenshots.*'
#include "AppTestSupport.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/WideScreen.h"
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QScreen>

using namespace apptest;

namespace {

class Screenshots : public ShellTest {};

TEST_F(Screenshots, DISABLED_EveryRegisteredWindowAtBothWidths)
{
    const QString dir = qEnvironmentVariable("ZELVORA_SHOT_DIR", QStringLiteral("/tmp/zelvora-shots"));
    QDir().mkpath(dir);
    registerAllForms();
    for (const QString& name : registeredFormNames()) {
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
            if (w) w->close();
            ui::settle();
        }
    }
    screen::SetWorkAreaFunction(ui::testWorkArea);
}

} // namespace
