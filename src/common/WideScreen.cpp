#include "common/WideScreen.h"
#include <QGuiApplication>
#include <algorithm>
#include <QScreen>
#include <QWidget>

namespace screen {

namespace {
std::function<int()> g_width;
std::function<QRect()> g_area;
constexpr int kUsualTitleBar = 32;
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

QRect WorkArea()
{
    if (g_area) return g_area();
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

void SetWorkAreaFunction(std::function<QRect()> area) { g_area = std::move(area); }

int TitleBarPixels(const QWidget& window)
{
    return std::max(window.frameGeometry().height() - window.height(), kUsualTitleBar);
}

} // namespace screen
