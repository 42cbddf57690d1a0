// Draws the pictures of the pic folder from the captions: 登入畫面.jpg, 主畫面.jpg and, for every
// tile, caption + "1.jpg" (normal) and caption + "2.jpg" (highlighted).
//   zelvora_picgen <output folder>
#include "app/Pictures.h"
#include "app/Tiles.h"
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zelvora_picgen <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    using namespace app::pictures;
    bool ok = true;
    auto save = [&](const QImage& img, const QString& name) {
        if (!img.save(out.filePath(name), "JPG", 92)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(name)));
            ok = false;
        }
    };
    save(loginBackground(), kLoginFile);
    save(startPicture(), kStartFile);
    for (const QString& caption : app::allTileCaptions()) {
        save(tilePicture(caption, false), tileFile(caption, false));
        save(tilePicture(caption, true), tileFile(caption, true));
    }
    return ok ? 0 : 1;
}
