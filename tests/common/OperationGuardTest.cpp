// The operation guard: input for the window whose operation runs is dropped while it runs, and
// only that input; a window's opening load keeps what was typed meanwhile.
#include "Ui.h"
#include "common/WaitCursor.h"
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct Window {
    QWidget top;
    QLineEdit* box = new QLineEdit(&top);
    QPushButton* button = new QPushButton(QStringLiteral("ok"), &top);
    int clicks = 0;
    Window()
    {
        auto* l = new QVBoxLayout(&top);
        l->addWidget(box);
        l->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        top.show();
        ui::settle();
    }
};

TEST(OperationGuard, DropsOnlyTheRunningWindowsInputAndOnlyWhileItRuns)
{
    Window running, other;
    {
        OperationGuard guard(&running.top);
        EXPECT_TRUE(OperationGuard::isActive(running.box));
        EXPECT_FALSE(OperationGuard::isActive(&other.top));
        // Meanwhile: a second press of the running window's key, a click on the other window,
        // which the operation has disabled for its length.
        ui::queueClick(running.button);
        other.top.setEnabled(false);
        ui::queueClick(other.button);
        ui::queueKey(other.box, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    }
    other.top.setEnabled(true);
    ui::settle();
    EXPECT_EQ(running.clicks, 0);
    EXPECT_EQ(other.clicks, 1);
    EXPECT_EQ(other.box->text(), QStringLiteral("a"));
    EXPECT_FALSE(OperationGuard::isActive(&running.top));
    // After it, the running window takes input again.
    ui::queueClick(running.button);
    ui::settle();
    EXPECT_EQ(running.clicks, 1);
}

TEST(OperationGuard, AWindowsOpeningLoadKeepsWhatWasTypedMeanwhile)
{
    Window opening;
    opening.box->setFocus();
    {
        OperationGuard guard(&opening.top, OperationGuard::QueuedInput::Keep);
        ui::queueKey(opening.box, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        ui::queueKey(opening.box, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
    }
    ui::settle();
    EXPECT_EQ(opening.box->text(), QStringLiteral("12"));
}

// The close box pressed while the window's operation runs neither closes it then nor after; the
// operation's own close() does.
TEST(OperationGuard, TheCloseBoxDoesNotCloseTheWindowUnderItsOperation)
{
    Window running;
    running.top.activateWindow();
    QApplication::setActiveWindow(&running.top);
    ui::settle();
    {
        OperationGuard guard(&running.top);
        ui::queueSystemClose(&running.top);
        LetEventsRun();
        EXPECT_TRUE(running.top.isVisible());
    }
    ui::settle();
    EXPECT_TRUE(running.top.isVisible());
    {
        OperationGuard guard(&running.top);
        running.top.close();
        EXPECT_FALSE(running.top.isVisible());
    }
    // With no operation the close box closes it.
    running.top.show();
    ui::settle();
    ui::queueSystemClose(&running.top);
    ui::settle();
    EXPECT_FALSE(running.top.isVisible());
}

TEST(OperationGuard, AWindowGoneDuringItsOperationLeavesNothingBehind)
{
    auto* gone = new Window;
    {
        OperationGuard guard(&gone->top);
        delete gone;
    }
    Window next;
    EXPECT_FALSE(OperationGuard::isActive(&next.top));
    ui::queueClick(next.button);
    ui::settle();
    EXPECT_EQ(next.clicks, 1);
}

} // namespace
