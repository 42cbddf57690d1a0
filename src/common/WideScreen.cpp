/*
 * Answers screen-size questions from Qt's primary screen unless a replacement function is set, and
 * measures the frame around a window. The layout choice rests on the width and the title bar
 * height on the frame, so a replaced width also changes which layout is chosen.
 */
#include "common/WideScreen.h"
#include <QGuiApplication>
#include <algorithm>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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
    // With no screen the width is 0, which IsWide takes as not wide.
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

QMargins FrameMargins(const QWidget& window)
{
    if (!window.isWindow()) return {};
    QMargins m;
    if (const QWindow* handle = window.windowHandle(); handle && handle->handle()) {
        m = handle->frameMargins();
    } else {
        const QRect f = window.frameGeometry(), g = window.geometry();
        // The frame is the gap between the outer and inner rectangles: an outer left of 100 and an
        // inner left of 108 give 8.
        m = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    }
    // Figures taken while the frame was still being made (a frame of 1 x 1) are no frame.
    constexpr int most = 200;
    const bool plausible = m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0 && m.left() < most &&
                           m.top() < most && m.right() < most && m.bottom() < most;
    return plausible ? m : QMargins();
}

int TitleBarPixels(const QWidget& window)
{
    const QMargins m = FrameMargins(window);
    // A top of 30 and a bottom of 8 give 38; an empty frame gives 32.
    return std::max(m.top() + m.bottom(), kUsualTitleBar);
}

} // namespace screen
