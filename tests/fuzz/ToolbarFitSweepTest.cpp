// Every record window opens wide enough for its whole toolbar: no key, 離開 last of all, is pushed
// into the toolbar's overflow menu at the window's opening size.
#include "SweepShell.h"
#include "common/FormRegistry.h"
#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace toolbar_fit_sweep_test {
namespace {

class ToolbarFitSweepTest : public fuzzsweep::SweepShell {
protected:
    void SetUp() override
    {
        startSweep(QStringLiteral("keyfilters"));
        beginSweep();
    }
};

TEST_F(ToolbarFitSweepTest, EveryRecordWindowShowsItsWholeToolbar)
{
    QStringList cut;
    int windows = 0;
    for (const QString& name : registeredFormNames()) {
        RecordForm* rf = openRecordWindow(name);
        if (!rf) continue;
        auto* bar = rf->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        if (!bar) continue;
        ++windows;
        for (QAction* a : bar->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            QWidget* w = bar->widgetForAction(a);
            if (!w || !w->isVisible() || !bar->rect().contains(w->geometry()))
                cut << QStringLiteral("%1.%2 (%3 wide)").arg(name, a->objectName()).arg(rf->width());
        }
    }
    closeWindow();
    EXPECT_GT(windows, 20);
    EXPECT_EQ(cut, QStringList());
}

} // namespace
} // namespace toolbar_fit_sweep_test
