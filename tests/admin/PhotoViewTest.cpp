// The logo picture viewer.
#include "AdminFixture.h"
#include "admin/frmPhotoView.h"
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

using namespace admintest;

namespace {

// Each test writes the picture it needs at a chosen size and opens a viewer on it. The expected
// positions are worked out from the live viewport, not from fixed window sizes.
class PhotoView : public AdminTest {
protected:
    // The size is part of the file name, so a test that opens two pictures of different sizes
    // keeps both files. The check is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    QString picture(QSize size)
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        const QString path = QDir(home).filePath(QString("p%1x%2.png").arg(size.width()).arg(size.height()));
        EXPECT_TRUE(img.save(path, "PNG"));
        return path;
    }
    // A viewer showing the picture (loaded as when it opens).
    std::unique_ptr<frmPhotoView> viewer(QSize size)
    {
        auto v = std::make_unique<frmPhotoView>();
        v->mstrPictureName = picture(size);
        v->show();
        // Layout has to finish before a test reads any geometry.
        ui::settle();
        return v;
    }
    // The position is relative to the viewport, so a picture at its top left corner is at (0, 0).
    static QRect shown(frmPhotoView& v) { return ui::find<QLabel>(&v, "imgShow")->geometry(); }
    static QSize port(frmPhotoView& v) { return ui::find<QWidget>(&v, "picBack")->size(); }
    // The names run across the directions: "fsbHorizontal" is the upright bar at the right edge
    // and moves the picture up and down, "fsbVertical" lies along the bottom and moves it
    // sideways.
    static QScrollBar* bar(frmPhotoView& v, const char* name) { return ui::find<QScrollBar>(&v, name); }
};

TEST_F(PhotoView, AClickInTheCornerOpensTheZoomMenu)
{
    auto v = viewer({900, 700});
    auto* zoom = ui::find<QLabel>(v.get(), "picZoom");
    const QPoint corner = zoom->geometry().center();
    // If another widget covered the label here, the click sent to the window below would miss it.
    EXPECT_EQ(v->childAt(corner), zoom);
    // Clicked as a user clicks: at that point of the window, whatever lies on top there.
    QTest::mouseClick(v->windowHandle(), Qt::LeftButton, Qt::NoModifier, corner);
    ui::settle();
    auto* menu = ui::find<QMenu>(v.get(), "Pop");
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

TEST_F(PhotoView, TheCornerOpensNoMenuForTheRightButtonOrAPressLetGoElsewhere)
{
    auto v = viewer({900, 700});
    const QPoint corner = ui::find<QLabel>(v.get(), "picZoom")->geometry().center();
    auto* menu = ui::find<QMenu>(v.get(), "Pop");
    QTest::mouseClick(v->windowHandle(), Qt::RightButton, Qt::NoModifier, corner);
    ui::settle();
    EXPECT_FALSE(menu->isVisible()) << "the right button";
    QTest::mousePress(v->windowHandle(), Qt::LeftButton, Qt::NoModifier, corner);
    // The magnifier is 15 pixels square, so 60 pixels up and left of its centre is well outside
    // it.
    QTest::mouseRelease(v->windowHandle(), Qt::LeftButton, Qt::NoModifier, corner - QPoint(60, 60));
    ui::settle();
    EXPECT_FALSE(menu->isVisible()) << "let go away from the corner";
    menu->close();
}

// The viewport 45 twips in, the two bars along its right and bottom edges, and the magnifier 40
// twips inside the corner where they meet, as far from the window's edges as the viewport; the
// same after a resize.
TEST_F(PhotoView, TheControlsStandAroundTheViewport)
{
    auto v = viewer({100, 80});
    // At 15 twips to the pixel, 45 twips are 3 pixels and 40 twips round to 3 as well. In the 421
    // wide window the viewport is 397 wide, the right bar starts at 400 and the magnifier at 403.
    for (QSize size : {QSize(421, 354), QSize(640, 500)}) {
        SCOPED_TRACE(size.width());
        v->resize(size);
        ui::settle();
        const QRect b = ui::find<QWidget>(v.get(), "picBack")->geometry();
        EXPECT_EQ(b.topLeft(), QPoint(3, 3));
        EXPECT_EQ(bar(*v, "fsbHorizontal")->geometry(), QRect(b.x() + b.width(), 3, 15, b.height()));
        EXPECT_EQ(bar(*v, "fsbVertical")->geometry(), QRect(3, b.y() + b.height(), b.width(), 15));
        const QRect zoom = ui::find<QLabel>(v.get(), "picZoom")->geometry();
        EXPECT_EQ(zoom, QRect(bar(*v, "fsbHorizontal")->x() + 3, bar(*v, "fsbVertical")->y() + 3, 15, 15));
        // QRect::right() is the last pixel inside, hence the extra 1: 421 - 417 - 1 = 3.
        EXPECT_EQ(v->width() - zoom.right() - 1, 3);
        EXPECT_EQ(v->height() - zoom.bottom() - 1, 3);
    }
}

// The viewer has no keys of its own: only its close box leaves it.
TEST_F(PhotoView, EscLeavesTheViewerOpen)
{
    auto v = viewer({100, 80});
    QTest::keyClick(v.get(), Qt::Key_Escape);
    ui::settle();
    // Visibility is what proves the point: a QDialog closes on Esc by default, and the result of
    // that is 0 too.
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->result(), 0);
}

TEST_F(PhotoView, SmallPictureIsCentredWithoutScrollBars)
{
    auto v = viewer({100, 80});
    const QSize b = port(*v);
    EXPECT_EQ(shown(*v), QRect((b.width() - 100) / 2, (b.height() - 80) / 2, 100, 80));
    EXPECT_FALSE(bar(*v, "fsbHorizontal")->isEnabled());
    EXPECT_FALSE(bar(*v, "fsbVertical")->isEnabled());
    EXPECT_EQ(bar(*v, "fsbHorizontal")->orientation(), Qt::Vertical);
}

TEST_F(PhotoView, TallPictureStartsAtTheTopWithTheVerticalBar)
{
    // The viewport's size is known only once a viewer is open, so a first one is measured. The
    // picture is then exactly as wide, which counts as fitting, and 200 pixels too tall.
    auto probe = viewer({10, 10});
    const QSize b = port(*probe);
    auto v = viewer({b.width(), b.height() + 200});
    EXPECT_EQ(shown(*v).topLeft(), QPoint(0, 0));
    EXPECT_TRUE(bar(*v, "fsbHorizontal")->isEnabled());
    EXPECT_FALSE(bar(*v, "fsbVertical")->isEnabled());
    bar(*v, "fsbHorizontal")->setValue(100);
    EXPECT_EQ(shown(*v).top(), -200) << "value 100 shows the bottom edge";
}

TEST_F(PhotoView, LargePictureScrollsAndZoomsFromItsNaturalSize)
{
    auto v = viewer({900, 700});
    const QSize b = port(*v);
    EXPECT_EQ(shown(*v), QRect(0, 0, 900, 700));
    EXPECT_TRUE(bar(*v, "fsbHorizontal")->isEnabled());
    EXPECT_TRUE(bar(*v, "fsbVertical")->isEnabled());
    bar(*v, "fsbVertical")->setValue(100);
    EXPECT_EQ(shown(*v).left(), b.width() - 900) << "value 100 shows the right edge";

    v->findChild<QAction*>("mmuZoom(6)")->trigger();   // 175 %
    EXPECT_EQ(v->shownSize(), QSize(1575, 1225));
    // The bar stood at 100 before the zoom; a new zoom starts again at the left edge.
    EXPECT_EQ(bar(*v, "fsbVertical")->value(), 0);
    v->findChild<QAction*>("mmuZoom(1)")->trigger();   // 50 % of the natural size
    // Half of 900 x 700. Taken from the 1575 x 1225 on show, it would be about 787 x 612.
    EXPECT_EQ(v->shownSize(), QSize(450, 350));
    v->findChild<QAction*>("mmuZoom(0)")->trigger();
    EXPECT_EQ(v->shownSize(), QSize(225, 175));
    EXPECT_FALSE(bar(*v, "fsbHorizontal")->isEnabled());
    EXPECT_EQ(shown(*v).topLeft(), QPoint((b.width() - 225) / 2, (b.height() - 175) / 2));
}

TEST_F(PhotoView, EnlargingTheWindowUntilThePictureFits)
{
    auto v = viewer({500, 420});
    EXPECT_TRUE(bar(*v, "fsbVertical")->isEnabled());
    // The viewport is 24 pixels smaller than the window each way, so it becomes 676 x 576 and the
    // picture's corner moves to (88, 78).
    v->resize(700, 600);
    ui::settle();
    EXPECT_FALSE(bar(*v, "fsbVertical")->isEnabled());
    EXPECT_FALSE(bar(*v, "fsbHorizontal")->isEnabled());
    const QSize b = port(*v);
    EXPECT_EQ(shown(*v).topLeft(), QPoint((b.width() - 500) / 2, (b.height() - 420) / 2));
}

TEST_F(PhotoView, CustomZoomAcceptsTenToSevenHundred)
{
    auto v = viewer({200, 100});
    struct Case { const char* answer; QSize shown; };   // empty: refused
    // Both limits are accepted and a trailing percent sign is allowed. A fraction is lost before
    // the size is worked out: 62.5 counts as 62, giving 124 wide and not 125.
    const Case cases[] = {{"9", {}},           {"701", {}},          {"abc", {}},          {"10", {20, 10}},
                          {"700", {1400, 700}}, {"150%", {300, 150}}, {"62.5", {124, 62}}, {"10.5", {20, 10}}};
    for (const Case& k : cases) {
        // Back to natural size, so a refused answer must leave 200 x 100 whatever the case before
        // it did.
        v->ApplyZoom(100);
        rec.clear();
        // The answer is queued first because the input box opens and is answered inside trigger().
        rec.answerInput(k.answer);
        v->findChild<QAction*>("mmuCustom")->trigger();
        ASSERT_FALSE(rec.empty());
        EXPECT_EQ(rec.all().front().text, "輸入圖片放大或縮小的倍率: ");
        EXPECT_EQ(rec.all().front().title, "自訂倍率");
        // A default QSize is -1 x -1, which isEmpty() reports as empty.
        if (k.shown.isEmpty()) {
            EXPECT_EQ(rec.lastText(), "倍率必須介於 10 與 700 之間！") << k.answer;
            EXPECT_EQ(rec.lastTitle(), "顯示倍率");
            EXPECT_EQ(v->shownSize(), QSize(200, 100)) << k.answer;
        } else {
            EXPECT_EQ(v->shownSize(), k.shown) << k.answer;
        }
    }
    // Cancelling the input box counts as 0.
    rec.clear();
    rec.cancelInput();
    v->findChild<QAction*>("mmuCustom")->trigger();
    // 0 is below the lower limit of 10, so cancelling ends in the same refusal.
    EXPECT_EQ(rec.lastTitle(), "顯示倍率");
}

TEST_F(PhotoView, MissingFileClosesTheViewerWithAMessage)
{
    frmPhotoView v;
    v.mstrPictureName = QDir(home).filePath("missing.jpg");
    // The viewer closes by itself; should it not, it is closed with 99 after a second.
    ui::whenModal([](QWidget* m) { QTimer::singleShot(1000, m, [m] { static_cast<QDialog*>(m)->done(99); }); });
    // exec() blocks until the viewer closes, so the fallback above is set up first. A forced close
    // returns 99, which fails the next check instead of hanging the run.
    const int result = v.exec();
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(rec.lastTitle(), "錯誤代碼:53");
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
}

} // namespace
