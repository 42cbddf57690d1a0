/*
 * Builds the toolbars and the date status bar shared by the admin windows, and finds toolbar
 * actions again by the key stored as their object name.
 */
#include "admin/AdminUi.h"
#include "common/DatePanel.h"
#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <cmath>

QToolBar* makeKeyedToolbar(QWidget* parent, const QString& name, const std::vector<ToolButtonSpec>& buttons)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setMovable(false);
    for (const ToolButtonSpec& b : buttons) {
        QAction* a = bar->addAction(b.caption);
        a->setObjectName(b.key);
        a->setToolTip(b.tooltip);
        // The button widget gets a name too, "Toolbar1_save" for the key "save". The prefix is
        // fixed and does not follow the bar's name.
        if (QWidget* w = bar->widgetForAction(a)) w->setObjectName(QStringLiteral("Toolbar1_") + b.key);
    }
    return bar;
}

QAction* toolAction(QToolBar* bar, const QString& key)
{
    for (QAction* a : bar->actions())
        if (a->objectName() == key) return a;
    // An unknown key gives null, so callers must check before using the result.
    return nullptr;
}

QStatusBar* makeDateStatusBar(QWidget* parent)
{
    auto* bar = new QStatusBar(parent);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    bar->addWidget(new QLabel(QStringLiteral("系統日期"), bar));
    auto* today = new QLabel(bar);
    today->setObjectName(QStringLiteral("lbl系統日期"));
    KeepShowingToday(today);
    bar->addWidget(today);
    return bar;
}

int RoundHalfEven(double v) { return int(std::nearbyint(v)); }
