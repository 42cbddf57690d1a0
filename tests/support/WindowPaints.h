#pragma once
// What a window showed each time it was painted: one entry per event pass that painted `part`
// (the record page, say), read by `look` at that moment.
#include "Ui.h"
#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace test {

class PaintPasses : public QObject {
public:
    PaintPasses(QWidget* part, std::function<QString()> look) : m_part(part), m_look(std::move(look))
    {
        qApp->installEventFilter(this);
    }
    ~PaintPasses() override { qApp->removeEventFilter(this); }

    QStringList seen;
    void clear() { seen.clear(); }
    // Lets the window end what it still paints on its own (a grid fitting its columns after its
    // first paint), then forgets it.
    void drain()
    {
        for (int i = 0; i < 50; ++i) {
            const qsizetype before = seen.size();
            ui::settle(10);
            if (seen.size() == before) break;
        }
        seen.clear();
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Each update request of the window is one pass over its widgets.
        if (e->type() == QEvent::UpdateRequest && o == m_part->window()) m_painted = false;
        if (e->type() == QEvent::Paint && !m_painted && o->isWidgetType() &&
            (o == m_part || m_part->isAncestorOf(static_cast<QWidget*>(o)))) {
            m_painted = true;
            seen << m_look();
        }
        return false;
    }

private:
    QWidget* m_part;
    std::function<QString()> m_look;
    bool m_painted = false;
};

} // namespace test
