#include "common/WideScreen.h"
#include <QGuiApplication>
#include <QScreen>

namespace screen {

namespace {
std::function<int()> g_width;
}

int WidthPixels()
{
    if (g_width) return g_width();
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

void SetWidthFunction(std::function<int()> width) { g_width = std::move(width); }

bool IsWide() { return WidthPixels() >= 1024; }

QString WideScreenVariant(const QString& normal, const QString& wide)
{
    if (wide.isEmpty()) return normal;
    return IsWide() ? wide : normal;
}

} // namespace screen
