#pragma once
// The date panel of a window's status bar: the caption "系統日期" and today's date, which the
// panel keeps current by itself (a window left open over midnight shows the new day).
#include <QString>

class QLabel;
class QWidget;

// Today as the status bar shows it: "2026/12/28".
QString StatusBarDate();

// A panel (objectName `name`) holding the caption "系統日期" and the date label "lbl系統日期".
QWidget* MakeDatePanel(QWidget* parent, const QString& name = QStringLiteral("StatusBar1.Date"));

// Keeps `label` showing StatusBarDate() from now on.
void KeepShowingToday(QLabel* label);
