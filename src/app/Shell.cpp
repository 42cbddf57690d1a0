#include "app/Shell.h"
#include "db/Settings.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>

namespace app {
namespace {
std::function<void()> g_endHook;
bool g_ending = false;
std::function<int()> g_screenWidth;
} // namespace

void EndProgram()
{
    g_ending = true;
    if (g_endHook) {
        g_endHook();
        return;
    }
    QCoreApplication::exit(0);
}

bool ProgramEnding() { return g_ending; }
void SetEndProgramHook(std::function<void()> hook) { g_endHook = std::move(hook); }
void ResetProgramEnding() { g_ending = false; }

QString VersionNumber(int major, int minor, int revision)
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString VersionLine(int major, int minor, int revision)
{
    return kVariantLabel + QStringLiteral("  v") + VersionNumber(major, minor, revision);
}

int ScreenWidthPixels()
{
    if (g_screenWidth) return g_screenWidth();
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

void SetScreenWidthFunction(std::function<int()> width) { g_screenWidth = std::move(width); }

QString WideScreenVariant(const QString& normal, const QString& wide)
{
    if (wide.isEmpty()) return normal;
    return ScreenWidthPixels() >= 1024 ? wide : normal;
}

QString PictureFolder()
{
    const QString own = QDir(db::programFolder()).filePath(QStringLiteral("pic"));
    if (QFileInfo(own).isDir()) return own;
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pic"));
    return QFileInfo(beside).isDir() ? beside : own;
}

QPixmap LoadPicture(const QString& file, const std::function<QImage()>& fallback)
{
    QImage img;
    if (!file.isEmpty()) img.load(QDir(PictureFolder()).filePath(file));
    if (img.isNull() && fallback) img = fallback();
    return QPixmap::fromImage(img);
}


} // namespace app
