// A window's load at its first activation: once in its life or once per showing, before the
// window's own handling of the event, and once however often the load brings the window back.
#include "common/FirstActivation.h"
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A window that notes, as its own event() sees an activation or a show, how often it was loaded.
struct ProbeWindow : QWidget {
    int loads = 0;
    std::vector<int> loadsSeenAtActivation, loadsSeenAtShow;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate) loadsSeenAtActivation.push_back(loads);
        if (e->type() == QEvent::Show) loadsSeenAtShow.push_back(loads);
        return QWidget::event(e);
    }
};

void activate(QWidget& w)
{
    QEvent e(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&w, &e);
}

TEST(FirstActivation, LoadsOnceInTheWindowsLifeBeforeTheWindowSeesItsFirstActivation)
{
    ProbeWindow w;
    new FirstActivation(&w, [&] { ++w.loads; });
    w.show();
    EXPECT_EQ(w.loads, 0);   // a show is no activation
    activate(w);
    activate(w);
    w.hide();
    w.show();
    activate(w);
    EXPECT_EQ(w.loads, 1);
    EXPECT_EQ(w.loadsSeenAtActivation, (std::vector<int>{1, 1, 1}));
}

TEST(FirstActivation, LoadsOncePerShowingWhenAskedTo)
{
    ProbeWindow w;
    auto* first = new FirstActivation(&w, [&] { ++w.loads; }, FirstActivation::At::Activation, FirstActivation::Once::PerShow);
    w.show();
    activate(w);
    activate(w);
    EXPECT_EQ(w.loads, 1);
    w.hide();
    EXPECT_TRUE(first->pending());
    w.show();
    EXPECT_EQ(w.loads, 1);
    activate(w);
    EXPECT_EQ(w.loads, 2);
}

TEST(FirstActivation, LoadsAtTheFirstShowWhenThatComesFirst)
{
    ProbeWindow w;
    new FirstActivation(&w, [&] { ++w.loads; }, FirstActivation::At::ActivationOrShow);
    w.show();
    activate(w);
    w.hide();
    w.show();
    EXPECT_EQ(w.loads, 1);
    EXPECT_EQ(w.loadsSeenAtShow, (std::vector<int>{1, 1}));
}

TEST(FirstActivation, ALoadThatBringsTheWindowBackOrIsRunByHandRunsOnce)
{
    ProbeWindow w;
    FirstActivation* first = nullptr;
    first = new FirstActivation(&w, [&] {
        ++w.loads;
        activate(w);   // a message box closed over the window activates it again
        first->run();
    });
    EXPECT_TRUE(first->pending());
    first->run();
    EXPECT_FALSE(first->pending());
    activate(w);
    EXPECT_EQ(w.loads, 1);
}

} // namespace
