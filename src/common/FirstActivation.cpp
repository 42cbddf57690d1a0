#include "common/FirstActivation.h"
#include "common/LoadPointer.h"
#include <QEvent>
#include <QWidget>

FirstActivation::FirstActivation(QWidget* window, std::function<void()> load, At at, Once once)
    : QObject(window), m_window(window), m_load(std::move(load)), m_at(at), m_once(once)
{
    window->installEventFilter(this);
}

void FirstActivation::run()
{
    if (!m_pending) return;
    // Taken before the load runs: an activation while it runs (a message it shows) starts no second one.
    m_pending = false;
    OpeningLoad opening(*m_window);
    m_load();
}

bool FirstActivation::eventFilter(QObject*, QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate: run(); break;
    case QEvent::Show:
        if (m_at == At::ActivationOrShow) run();
        break;
    case QEvent::Hide:
        if (m_once == Once::PerShow) m_pending = true;
        break;
    default: break;
    }
    return false;
}
