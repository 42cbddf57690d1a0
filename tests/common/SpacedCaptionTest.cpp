#include "common/SpacedCaption.h"

#include "Ui.h"

#include <QGridLayout>
#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Columns of the picture that hold ink: darker than the window's background.
QList<int> inkColumns(QWidget& w)
{
    const QImage img = w.grab().toImage();
    const QRgb background = img.pixel(0, 0);
    QList<int> columns;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) + 60 < qGray(background)) {
                columns << x;
                break;
            }
    return columns;
}

TEST(SpacedCaption, AsksNoMoreRoomThanThePiecesAndSpreadsThemAcrossTheColumn)
{
    QWidget window;
    auto* grid = new QGridLayout(&window);
    auto* four = new QLabel(QStringLiteral("紙品名稱:"), &window);
    auto* spaced = new SpacedCaption(QStringLiteral("基        重:"), &window);
    auto* plain = new SpacedCaption(QStringLiteral("倉別:"), &window);
    grid->addWidget(four, 0, 0);
    grid->addWidget(spaced, 1, 0);
    grid->addWidget(plain, 2, 0);
    for (int r = 0; r < 3; ++r) grid->addWidget(new QLineEdit(&window), r, 1);

    EXPECT_EQ(spaced->text(), QStringLiteral("基        重:"));   // the caption as it is
    EXPECT_LT(spaced->sizeHint().width(), QLabel(spaced->text()).sizeHint().width());
    EXPECT_LE(spaced->sizeHint().width(), four->sizeHint().width());
    EXPECT_EQ(plain->sizeHint(), QLabel(plain->text()).sizeHint());

    window.show();
    ui::settle();
    ASSERT_EQ(spaced->width(), four->width());   // the column of the four-character caption
    const QList<int> ink = inkColumns(*spaced);
    const QList<int> fourInk = inkColumns(*four);
    ASSERT_FALSE(ink.isEmpty());
    ASSERT_FALSE(fourInk.isEmpty());
    // First piece at the left edge, the last one ending where the four characters end.
    EXPECT_NEAR(ink.first(), fourInk.first(), 2);
    EXPECT_NEAR(ink.last(), fourInk.last(), 2);
}

} // namespace
