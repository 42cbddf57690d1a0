#pragma once
// Small pieces the windows of this area share: keyed toolbars and the date status bar.
#include <QString>
#include <vector>

class QAction;
class QStatusBar;
class QToolBar;
class QWidget;

struct ToolButtonSpec {
    QString key;       // objectName of the action: "save", "exit" ...
    QString caption;
    QString tooltip;
};

// A toolbar named `name` whose buttons are actions named by their keys.
QToolBar* makeKeyedToolbar(QWidget* parent, const QString& name, const std::vector<ToolButtonSpec>& buttons);
QAction* toolAction(QToolBar* bar, const QString& key);

// A status bar named StatusBar1 with the panels "系統日期" and today's date.
QStatusBar* makeDateStatusBar(QWidget* parent);

// Rounds halves to the even number.
int RoundHalfEven(double v);
