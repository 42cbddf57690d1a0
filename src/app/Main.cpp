#include "app/Main.h"
#include <QApplication>
#include <QLabel>

int zelvoraMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel l(QStringLiteral("Zelvora 紙業管理系統"));
    l.show();
    return app.exec();
}
