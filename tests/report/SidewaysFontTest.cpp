// The sideways ("@") faces: full-width characters lie on their side, half-width ones stay upright.
#include "TestData.h"
#include "report/Report.h"
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace report;

namespace {

// The ink of one text item painted in `family` at 72 pt, as a rectangle in pixels.
QRect inkOf(const QString& family, const QString& text)
{
    Item it;
    it.kind = Item::Kind::Text;
    it.text = text;
    it.font.family = family;
    it.font.size = 72;
    it.rect = QRectF(200, 200, 6000, 3000);
    QImage img(500, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(0.06, 0.06);   // 6000 twips on 360 pixels
    Page page;
    page.items.push_back(it);
    paintPage(p, page);
    p.end();
    QRect ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST(SidewaysFont, FullWidthCharactersLieOnTheirSideAndDigitsStayUpright)
{
    installFontSubstitutions();
    EXPECT_TRUE(isSidewaysFont(Font{S("@新細明體")}));
    EXPECT_FALSE(isSidewaysFont(Font{S("新細明體")}));
    for (const char* c : {"收", "一", "　", "，", "Ａ"}) EXPECT_TRUE(turnsSideways(S(c).at(0))) << c;
    for (const char* c : {"1", "A", "-", " "}) EXPECT_FALSE(turnsSideways(S(c).at(0))) << c;

    // 一 is one horizontal stroke: wide upright, tall on its side, at the same place on the line.
    const QRect upright = inkOf(S("新細明體"), S("一")), sideways = inkOf(S("@新細明體"), S("一"));
    ASSERT_FALSE(upright.isEmpty());
    ASSERT_FALSE(sideways.isEmpty());
    EXPECT_GT(upright.width(), 3 * upright.height());
    EXPECT_GT(sideways.height(), 3 * sideways.width());
    EXPECT_NEAR(sideways.center().x(), upright.center().x(), upright.width() / 4);
    // Digits keep their shape: 1 stands taller than wide in both faces.
    const QRect digits = inkOf(S("@新細明體"), S("1")), plain = inkOf(S("新細明體"), S("1"));
    EXPECT_GT(digits.height(), digits.width());
    EXPECT_EQ(digits.size(), plain.size());
}

} // namespace
