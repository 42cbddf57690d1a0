/*
 * Shows a picture, scaled by a percentage, in a viewport that two scroll bars pan. The zoom lives
 * in m_w and m_h, the shown size in pixels, while m_natural keeps the picture as loaded. Loading
 * and zooming set that size, resizing sets the viewport, and all three end in LayoutPicture, which
 * centres the picture and turns the bars on or off. A zoom or a resize puts the bars back to 0
 * before that call.
 */
#include "admin/frmPhotoView.h"
#include "admin/AdminUi.h"
#include "common/ClickFilter.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "db/Database.h"
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

namespace {
constexpr int kBar = 15;      // scroll bar thickness and the magnifier's size
constexpr int kMargin = 3;     // 45 twips: the viewport's distance from the window's edges
constexpr int kZoomInset = 3;  // 40 twips: the magnifier's from the corner where the bars meet

// The ring spans 1.5 to 9.5 and the handle ends at 13.5, coordinates made for a square of 15
// pixels; another kBar needs new ones.
QPixmap magnifier()
{
    QPixmap p(kBar, kBar);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1.5));
    g.drawEllipse(QRectF(1.5, 1.5, 8, 8));
    g.setPen(QPen(Qt::black, 2.5));
    g.drawLine(QPointF(9, 9), QPointF(13.5, 13.5));
    return p;
}
} // namespace

frmPhotoView::frmPhotoView(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPhotoView"));
    setWindowTitle(QStringLiteral("檢視圖片"));
    // Sizable through its frame: a size grip would lie over the zoom button in the corner.
    setSizeGripEnabled(false);

    picBack = new QWidget(this);
    picBack->setObjectName(QStringLiteral("picBack"));
    picBack->setAutoFillBackground(true);
    picSrc = new QLabel(picBack);
    picSrc->setObjectName(QStringLiteral("picSrc"));
    picSrc->hide();
    imgShow = new QLabel(picBack);
    imgShow->setObjectName(QStringLiteral("imgShow"));
    // The label stretches the full picture to its own size, so a zoom changes just the geometry
    // and repeated zooms lose no detail.
    imgShow->setScaledContents(true);

    fsbHorizontal = new QScrollBar(Qt::Vertical, this);
    fsbHorizontal->setObjectName(QStringLiteral("fsbHorizontal"));
    fsbVertical = new QScrollBar(Qt::Horizontal, this);
    fsbVertical->setObjectName(QStringLiteral("fsbVertical"));
    // Values are percentages of the part that does not fit, so the range stays 0 to 100 at any
    // zoom or window size.
    for (QScrollBar* s : {fsbHorizontal, fsbVertical}) {
        s->setRange(0, 100);
        s->setSingleStep(1);
        s->setPageStep(10);
    }
    // bh - m_h is negative for a picture taller than the viewport: with 300 and 500, value 50
    // moves it to -100 and value 100 to -200, where the lower edges meet.
    connect(fsbHorizontal, &QScrollBar::valueChanged, this, [this](int v) {
        const int bh = picBack->height();
        imgShow->move(imgShow->x(), int(v / 100.0 * (bh - m_h)));
    });
    connect(fsbVertical, &QScrollBar::valueChanged, this, [this](int u) {
        const int bw = picBack->width();
        imgShow->move(int(u / 100.0 * (bw - m_w)), imgShow->y());
    });

    picZoom = new QLabel(this);
    picZoom->setObjectName(QStringLiteral("picZoom"));
    picZoom->setFixedSize(kBar, kBar);
    picZoom->setPixmap(magnifier());
    // Pop is created further down; the handler reads it at the click, when it exists.
    OnClick(picZoom, [this](QPoint at) { Pop->popup(at); });

    Pop = new QMenu(QStringLiteral("彈出功能表"), this);
    Pop->setObjectName(QStringLiteral("Pop"));
    const int zooms[] = {25, 50, 75, 100, 125, 150, 175};
    for (int i = 0; i < 7; ++i) {
        QAction* a = Pop->addAction(QStringLiteral("%1%").arg(zooms[i]));
        a->setObjectName(QStringLiteral("mmuZoom(%1)").arg(i));
        // Captured by value, because the array is gone once the constructor returns.
        const int z = zooms[i];
        connect(a, &QAction::triggered, this, [this, z] { ApplyZoom(z); });
    }
    Pop->addSeparator()->setObjectName(QStringLiteral("bar"));
    QAction* custom = Pop->addAction(QStringLiteral("自訂"));
    custom->setObjectName(QStringLiteral("mmuCustom"));
    connect(custom, &QAction::triggered, this, [this] { CustomZoom(); });
    // Esc closes nothing: the viewer has no keys; its close box leaves it.
    new DialogKeys(this, DialogKeys::noWindowKeys());

    resize(421, 354);
}

// A failed read returns before any member changes. Success sets the zoom to 100 %, the natural
// size.
bool frmPhotoView::LoadPicture()
{
    QImageReader reader(mstrPictureName);
    const QImage img = reader.read();
    if (img.isNull()) {
        const bool missing = !QFileInfo::exists(mstrPictureName);
        const int number = missing ? 53 : 481;
        const QString text = missing ? QStringLiteral("找不到檔案: %1").arg(mstrPictureName)
                                     : QStringLiteral("無效的圖片: %1").arg(mstrPictureName);
        msg::beep();
        msg::warning(text, QStringLiteral("錯誤代碼:%1").arg(number), this);
        return false;
    }
    m_natural = QPixmap::fromImage(img);
    picSrc->setPixmap(m_natural);
    picSrc->adjustSize();
    m_w = m_natural.width();
    m_h = m_natural.height();
    m_loaded = true;
    LayoutPicture();
    return true;
}

// A picture already loaded, by the caller or at an earlier show, keeps its zoom. After a failure
// the closing is queued, so it runs from the event loop and not in the middle of showing the
// window.
void frmPhotoView::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    // A picture that cannot be shown closes the viewer, not the program.
    if (!LoadPicture()) QTimer::singleShot(0, this, [this] { reject(); });
}

void frmPhotoView::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    SizeControls();
}

void frmPhotoView::SizeControls()
{
    // The magnifier, inset in the bars' corner, keeps the margin from the window's right and bottom.
    const int bw = width() - 2 * kMargin - kBar - kZoomInset, bh = height() - 2 * kMargin - kBar - kZoomInset;
    // At the first size of 421 × 354 both sides lose 24, leaving 397 × 330. A window too small for
    // a positive size keeps the last viewport, and the bars are placed by that.
    if (bw > 0 && bh > 0) picBack->setGeometry(kMargin, kMargin, bw, bh);
    fsbHorizontal->setGeometry(picBack->x() + picBack->width(), kMargin, kBar, picBack->height());
    fsbVertical->setGeometry(kMargin, picBack->y() + picBack->height(), picBack->width(), kBar);
    // Must precede LayoutPicture: the handlers move the picture to 0, which would undo its
    // centring.
    fsbHorizontal->setValue(0);
    fsbVertical->setValue(0);
    picZoom->move(fsbHorizontal->x() + kZoomInset, fsbVertical->y() + kZoomInset);
    LayoutPicture();
}

// Each direction is settled alone: a picture 200 wide in a viewport of 397 starts at 98 with its
// bar off, a wider one than the viewport starts at 0 with its bar on. Before loading, m_w and m_h
// are 0 and both bars are off.
void frmPhotoView::LayoutPicture()
{
    const int bw = picBack->width(), bh = picBack->height();
    int left = 0, top = 0;
    if (bw >= m_w) left = (bw - m_w) / 2;
    if (bh >= m_h) top = (bh - m_h) / 2;
    fsbHorizontal->setEnabled(bh < m_h);
    fsbVertical->setEnabled(bw < m_w);
    imgShow->setGeometry(left, top, m_w, m_h);
    imgShow->setPixmap(m_natural);
}

// The percentage applies to the natural size, not the shown one: 50 chosen twice leaves a picture
// 640 wide at 320.
void frmPhotoView::ApplyZoom(int percent)
{
    m_w = RoundHalfEven(percent * m_natural.width() / 100.0);
    m_h = RoundHalfEven(percent * m_natural.height() / 100.0);
    fsbHorizontal->setValue(0);
    fsbVertical->setValue(0);
    LayoutPicture();
}

// A cancelled box counts as an empty answer and goes through the same range check as a typed one.
void frmPhotoView::CustomZoom()
{
    QString answer;
    if (!msg::input(QStringLiteral("輸入圖片放大或縮小的倍率: "), QStringLiteral("自訂倍率"), QStringLiteral("100"), answer,
                    this))
        answer.clear();
    // Rounding comes before the check: 9.5 becomes 10 and is taken, 9.4 becomes 9 and is refused.
    // The negated test also refuses a NaN, so the cast to int sees values in range.
    const double n = std::nearbyint(db::jetVal(answer));
    if (!(n >= 10 && n <= 700)) {
        msg::beep();
        msg::info(QStringLiteral("倍率必須介於 10 與 700 之間！"), QStringLiteral("顯示倍率"), this);
        return;
    }
    ApplyZoom(int(n));
}

