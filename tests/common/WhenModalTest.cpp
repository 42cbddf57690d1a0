// The tests' wait for a modal window: it acts on the window that opens next, also when events run
// before that window shows (a busy pointer, a slow machine).
#include "Ui.h"
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(WhenModal, ActsOnTheNextModalWindowNotTheOneAlreadyOpen)
{
    QDialog outer;
    outer.setObjectName("outer");
    QString handed;
    bool innerShown = false;
    ui::whenModal([&](QWidget* m) {
        ui::whenModal([&](QWidget* next) {
            handed = next->objectName();
            if (auto* d = qobject_cast<QDialog*>(next)) d->reject();
        });
        // Events run before the next window shows, for longer than the wait's own interval.
        ui::settle(60);
        QDialog inner(m);
        inner.setObjectName("inner");
        innerShown = true;
        QTimer::singleShot(5000, &inner, &QDialog::reject);   // not left open when the wait missed it
        inner.exec();
        ui::dropPendingModals();
        outer.reject();
    });
    outer.exec();
    ui::dropPendingModals();
    ASSERT_TRUE(innerShown);
    EXPECT_EQ(handed.toStdString(), "inner");
}

} // namespace
