#pragma once
// The screen width and the wide-screen choice: windows that have a wide layout open it on a
// screen at least 1024 pixels wide (the main window's tiles and the choosers of the areas).
#include <QMargins>
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

namespace screen {

// The screen's width in logical pixels.
int WidthPixels();
// Replaces the screen width (tests); an empty function restores the real screen.
void SetWidthFunction(std::function<int()> width);
// True at 1024 pixels or more.
bool IsWide();
// The wide form when the screen is wide, otherwise the normal one (also when `wide` is empty).
QString WideScreenVariant(const QString& normal, const QString& wide);

// The part of the screen windows may take: the screen without its task bar or panels.
QRect WorkArea();
// Replaces the work area (tests); an empty function restores the real screen's.
void SetWorkAreaFunction(std::function<QRect()> area);
// The frame a window manager drew around a window (title bar and borders), as the window system
// gives it; none before the window is framed. Qt's own copy of it (frameGeometry) may lag behind:
// an X window manager frames a window in steps after mapping it, and a copy taken between them
// stays until the window next moves.
QMargins FrameMargins(const QWidget& window);
// The height of a window's title bar and frame: its own once framed, and no less than desktops
// usually draw (a window not shown yet has no frame).
int TitleBarPixels(const QWidget& window);

} // namespace screen
