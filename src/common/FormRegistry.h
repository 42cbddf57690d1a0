#pragma once
// Windows by name: each area registers a factory per window (in its registerXxxForms()),
// and the main window opens them by their window names ("frm片語基本資料").
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

using FormFactory = std::function<QWidget*()>;

void registerForm(const QString& name, FormFactory factory);
bool hasForm(const QString& name);
// A new instance, or nullptr when no window of that name is built.
QWidget* createForm(const QString& name);
// Every registered name, sorted.
QStringList registeredFormNames();
