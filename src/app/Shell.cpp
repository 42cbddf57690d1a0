/*
 * Holds the shell's process-wide ending flag and hook, forwards the screen questions to the shared
 * screen module, and finds and loads picture files with a drawn substitute.
 */
#include "app/Shell.h"
#include "common/WideScreen.h"
#include "db/Settings.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>

namespace app {
namespace {
std::function<void()> g_endHook;
bool g_ending = false;
} // namespace

void EndProgram()
{
    // Set before the hook runs, so ProgramEnding() is already true inside it. With a hook the
    // event loop keeps running, and the flag stays set until ResetProgramEnding().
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

int ScreenWidthPixels() { return screen::WidthPixels(); }

void SetScreenWidthFunction(std::function<int()> width) { screen::SetWidthFunction(std::move(width)); }

QString WideScreenVariant(const QString& normal, const QString& wide) { return screen::WideScreenVariant(normal, wide); }

QString PictureFolder()
{
    const QString own = QDir(db::programFolder()).filePath(QStringLiteral("pic"));
    if (QFileInfo(own).isDir()) return own;
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pic"));
    // When neither folder exists the first path is still returned; loading from it then fails and
    // LoadPicture turns to its fallback.
    return QFileInfo(beside).isDir() ? beside : own;
}

QPixmap LoadPicture(const QString& file, const std::function<QImage()>& fallback)
{
    QImage img;
    if (!file.isEmpty()) img.load(QDir(PictureFolder()).filePath(file));
    // Without a fallback a failed load ends as a null pixmap.
    if (img.isNull() && fallback) img = fallback();
    return QPixmap::fromImage(img);
}


} // namespace app
