#pragma once
// A window's load at its first activation, one way for every window:
// `new FirstActivation(this, [this] { load(); })` runs the load once, when the window is first
// activated, before the window's own handling of that event, as an event() override that loads and
// then passes the event on. Made first in the window's constructor, it sees the event after every
// filter the window gets later (CenterForm's placing once framed), as such an override did.
#include <QObject>
#include <functional>

class QEvent;
class QWidget;

class FirstActivation : public QObject {
public:
    // The event that runs the load: the window's activation, or its show or activation, whichever
    // comes first.
    enum class At { Activation, ActivationOrShow };
    // Once in the window's life, or once each time it is shown (again after it was hidden).
    enum class Once { PerLife, PerShow };

    // Lives as long as the window.
    FirstActivation(QWidget* window, std::function<void()> load, At at = At::Activation, Once once = Once::PerLife);

    // Whether the load is still to run.
    bool pending() const { return m_pending; }
    // Runs the load now when it is still to run: for a window that loads from its show too.
    void run();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* m_window;
    std::function<void()> m_load;
    At m_at;
    Once m_once;
    bool m_pending = true;
};
