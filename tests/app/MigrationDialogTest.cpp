// The database upgrade at start-up shows its progress: a dialog naming each step while it runs,
// closed when the upgrade is done.
#include "DbFixture.h"
#include "Patience.h"
#include "app/Main.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <thread>

using test::DbTest;

namespace {

// Finds the dialog by its window title among the top-level widgets. A dialog that is hidden but
// not yet deleted counts as closed, because only visible ones match.
QProgressDialog* visibleUpgradeDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible() && d->windowTitle() == "資料庫更新") return d;
    return nullptr;
}

class MigrationDialogTest : public DbTest {};

TEST_F(MigrationDialogTest, EachStepIsShownWhileItRunsAndTheDialogCloses)
{
    // Each step waits until the window thread has seen the dialog name it.
    std::atomic<int> shownStep{0};
    // Builds the callback for one step. It blocks the thread it runs on until the timer handler
    // below raises shownStep to the step's number, so the timer must be able to fire meanwhile.
    const auto waitUntilShown = [&shownStep](int number) {
        return [&shownStep, number](db::Connection&) {
            QElapsedTimer t;
            t.start();
            while (shownStep < number) {
                // The time limit turns a dialog that never appears into an exception instead of an
                // endless wait.
                if (t.elapsed() > test::kPatienceMs) throw std::runtime_error("step not shown");
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        };
    };
    const std::vector<db::AreaSchema> areas = {
        {QStringLiteral("dialog"),
         {{1, QStringLiteral("CREATE TABLE 更新測試 (x INTEGER)"), waitUntilShown(1)},
          {2, QStringLiteral("INSERT INTO 更新測試 (x) VALUES (7)"), waitUntilShown(2)}}}};
    QStringList labels;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QProgressDialog* d = visibleUpgradeDialog();
        if (!d) return;
        // With shownStep at 0 the handler looks for "(dialog 1)", records the label once and sets
        // shownStep to 1, which releases step 1; later ticks look for "(dialog 2)". After step 2
        // it looks for "(dialog 3)", which no step here has, so labels stays at two entries.
        const int next = shownStep + 1;
        if (d->labelText().contains(QStringLiteral("(dialog %1)").arg(next))) {
            labels << d->labelText();
            shownStep = next;
        }
    });
    watch.start();
    ASSERT_NO_THROW(app::MigrateWithProgress(c(), areas));
    watch.stop();

    EXPECT_EQ(labels, QStringList({"資料庫更新中… 第 1 步, 共 2 步 (dialog 1)", "資料庫更新中… 第 2 步, 共 2 步 (dialog 2)"}));
    EXPECT_EQ(visibleUpgradeDialog(), nullptr);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT x FROM 更新測試")).toInt(), 7);
    EXPECT_EQ(db::pendingMigrations(c(), areas), 0);

    // Nothing left to do: no dialog at all.
    bool shownAgain = false;
    QObject::connect(&watch, &QTimer::timeout, [&] { shownAgain = shownAgain || visibleUpgradeDialog(); });
    watch.start();
    app::MigrateWithProgress(c(), areas);
    QApplication::processEvents();
    watch.stop();
    EXPECT_FALSE(shownAgain);
}

TEST_F(MigrationDialogTest, AFailedStepIsReportedAndItsDialogClosed)
{
    // The table is never created, so the step's INSERT fails.
    const std::vector<db::AreaSchema> areas = {{QStringLiteral("dialog-fault"), {{1, QStringLiteral("INSERT INTO 沒有這個表 (x) VALUES (1)")}}}};
    EXPECT_THROW(app::MigrateWithProgress(c(), areas), db::Error);
    EXPECT_EQ(visibleUpgradeDialog(), nullptr);
    // The failed step still counts as pending.
    EXPECT_EQ(db::pendingMigrations(c(), areas), 1);
}

} // namespace
