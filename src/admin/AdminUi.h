#pragma once
// Small pieces the windows of this area share: keyed toolbars, the date status bar,
// byte limits of text boxes.
#include <QString>
#include <vector>

class QAction;
class QLineEdit;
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

// Keeps the text of a text box within `maxBytes` bytes of the workstation code page.
void LimitTextBytes(QLineEdit* box, int maxBytes);

// Rounds halves to the even number.
int RoundHalfEven(double v);
