#pragma once
// Our own pictures: the login background, the start picture, the tiles, the group buttons and
// the about banner, drawn from their captions. The build writes the file pictures into pic/;
// the windows read those files and draw the same picture themselves when a file is missing.
// QtGui only (no widgets), so the build-time generator can use it.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace app::pictures {

// The login window: its size and where the background shows the 確定 and 取消 buttons.
inline constexpr QSize kLoginSize{480, 320};
inline constexpr QRect kLoginOkRect{130, 236, 96, 36};
inline constexpr QRect kLoginCancelRect{254, 236, 96, 36};

inline constexpr QSize kTileSize{220, 40};
inline constexpr QSize kStartPictureSize{429, 469};
inline constexpr QSize kGroupButtonSize{67, 55};

// "登入畫面.jpg"
QImage loginBackground();
// A button of the login window, plain or highlighted (the image shown while the pointer is over it).
QImage loginButton(const QString& text, bool highlighted);
// "主畫面.jpg"
QImage startPicture();
// caption + "1.jpg" (normal) / caption + "2.jpg" (highlighted)
QImage tilePicture(const QString& caption, bool highlighted);
// The frame behind the group buttons and the content area.
QImage framePicture(QSize size);
// A group button's picture.
QImage groupButtonPicture(const QString& label, int index);
// The about window's banner: product and maker.
QImage aboutBanner();

// File names in the pic folder.
inline const QString kLoginFile = QStringLiteral("登入畫面.jpg");
inline const QString kStartFile = QStringLiteral("主畫面.jpg");
inline QString tileFile(const QString& caption, bool highlighted)
{
    return caption + (highlighted ? QStringLiteral("2.jpg") : QStringLiteral("1.jpg"));
}

} // namespace app::pictures
