#pragma once
// Services of the application shell used by its windows: ending the program, the version
// texts, the screen width and the wide-screen choice, the pictures of the pic folder, the
// hourglass pointer.
#include "common/WaitCursor.h"
#include <QImage>
#include <QPixmap>
#include <QString>
#include <functional>

namespace app {

// ---- ending the program ------------------------------------------------------------------------

// Ends the program at once: leaves the event loops without closing the other windows.
// Tests replace it with a hook that only records the call.
void EndProgram();
bool ProgramEnding();
void SetEndProgramHook(std::function<void()> hook);   // empty = the real ending
void ResetProgramEnding();

// ---- version -----------------------------------------------------------------------------------

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 0;
inline const QString kVariantLabel = QStringLiteral("ZV_R");

// "99.11.23": each part in plain decimal.
QString VersionNumber(int major = kVersionMajor, int minor = kVersionMinor, int revision = kVersionRevision);
// "ZV_R  v99.11.23"
QString VersionLine(int major = kVersionMajor, int minor = kVersionMinor, int revision = kVersionRevision);

// ---- screen (common/WideScreen.h, the one switch every area's chooser uses) ----------------------

// The screen's width in logical pixels.
int ScreenWidthPixels();
// Replaces the screen width (tests); an empty function restores the real screen.
void SetScreenWidthFunction(std::function<int()> width);
// The wide form when the screen is at least 1024 pixels wide, otherwise the normal one.
QString WideScreenVariant(const QString& normal, const QString& wide);

// ---- pictures ----------------------------------------------------------------------------------

// The folder of the picture files: pic in the program's folder (or beside the executable).
QString PictureFolder();
// Reads a picture file of the pic folder; draws `fallback` when the file is missing or unreadable.
QPixmap LoadPicture(const QString& file, const std::function<QImage()>& fallback);

} // namespace app
