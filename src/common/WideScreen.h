#pragma once
// The screen width and the wide-screen choice: windows that have a wide layout open it on a
// screen at least 1024 pixels wide (the main window's tiles and the choosers of the areas).
#include <QString>
#include <functional>

namespace screen {

// The screen's width in logical pixels.
int WidthPixels();
// Replaces the screen width (tests); an empty function restores the real screen.
void SetWidthFunction(std::function<int()> width);
// True at 1024 pixels or more.
bool IsWide();
// The wide form when the screen is wide, otherwise the normal one (also when `wide` is empty).
QString WideScreenVariant(const QString& normal, const QString& wide);

} // namespace screen
