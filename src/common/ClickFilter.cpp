#include "common/ClickFilter.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* control, std::function<void(QPoint)> run)
        : QObject(control), m_control(control), m_run(std::move(run))
    {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != m_control) return false;
        if (e->type() == QEvent::MouseButtonPress) {
            const auto* me = static_cast<QMouseEvent*>(e);
            m_pressed = me->button() == Qt::LeftButton && landsOnItself(me->position().toPoint());
        } else if (e->type() == QEvent::MouseButtonDblClick) {
            m_pressed = false;   // the second press of a double click is no click
        } else if (e->type() == QEvent::MouseButtonRelease) {
            const auto* me = static_cast<QMouseEvent*>(e);
            const bool click = m_pressed && me->button() == Qt::LeftButton && m_control->rect().contains(me->position().toPoint());
            m_pressed = false;
            if (click) m_run(me->globalPosition().toPoint());
        }
        return false;
    }

private:
    // On the control or on a bare container of a layout inside it, not on a control of its own.
    bool landsOnItself(QPoint pos) const
    {
        const QWidget* at = m_control->childAt(pos);
        return !at || at->metaObject() == &QWidget::staticMetaObject;
    }

    QWidget* m_control;
    std::function<void(QPoint)> m_run;
    bool m_pressed = false;
};

} // namespace

void OnClick(QWidget* control, std::function<void(QPoint globalPos)> run)
{
    new ClickFilter(control, std::move(run));
}
