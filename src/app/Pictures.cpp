/*
 * Paints the program's pictures in code: each public function makes a QImage, draws gradients,
 * boxes and captions on it with QPainter and returns it by value. Pictures that fill their whole
 * rectangle start from an opaque canvas, while the login and group buttons start transparent so
 * that what lies behind shows at their rounded corners. Nothing is remembered between calls, so a
 * picture depends on its arguments, the size constants and the fonts installed.
 */
#include "app/Pictures.h"
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace app::pictures {
namespace {

// Sizes are in pixels, not points, so text keeps its proportion to the fixed pixel rectangles
// whatever the screen's resolution. The families are in order of preference and have to cover the
// Chinese captions.
QFont font(int pixelSize, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("AR PL UMing TW"),
                   QStringLiteral("Noto Serif CJK TC"), QStringLiteral("AR PL UKai TW")});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QImage canvas(QSize size, const QColor& fill)
{
    // A new QImage holds uninitialised pixels, so the fill must come before any painting.
    QImage img(size, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

// Fills first and strokes second, so the border lies over the edge of the fill. The stroke is
// centred on r and reaches width / 2 beyond it, which is why callers inset r: the highlighted tile
// insets 1.5 for a pen of 2.2, which reaches out 1.1. The painter keeps the border pen afterwards,
// so text drawn next needs its own pen.
void roundedBox(QPainter& p, const QRectF& r, qreal radius, const QBrush& fill, const QColor& border, qreal width = 1.5)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, fill);
    p.setPen(QPen(border, width));
    p.drawPath(path);
}

// A stack of paper sheets, the company's trade, as a small emblem.
void paperStack(QPainter& p, QPointF origin, qreal scale)
{
    p.save();
    p.translate(origin);
    p.scale(scale, scale);
    const QColor edges[] = {QColor(214, 200, 160), QColor(230, 220, 190), QColor(245, 240, 225), QColor(255, 255, 250)};
    for (int i = 0; i < 4; ++i) {
        QPolygonF sheet;
        // y runs 60, 48, 36, 24: the sheets are painted from the bottom up, each covering part of
        // the one beneath. Unscaled, the stack spans x 0 to 140 and y 2 to 82.
        const qreal y = 60 - i * 12;
        sheet << QPointF(0, y) << QPointF(70, y - 22) << QPointF(140, y) << QPointF(70, y + 22);
        p.setPen(QPen(QColor(120, 110, 90), 1.2));
        p.setBrush(edges[i]);
        p.drawPolygon(sheet);
    }
    p.restore();
}

} // namespace

QImage loginBackground()
{
    QImage img = canvas(kLoginSize, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, kLoginSize.height());
    bg.setColorAt(0, QColor(28, 86, 120));
    bg.setColorAt(1, QColor(88, 160, 150));
    p.fillRect(img.rect(), bg);
    paperStack(p, QPointF(28, 18), 0.55);
    p.setPen(Qt::white);
    p.setFont(font(34, true));
    p.drawText(QRect(120, 14, 340, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zelvora"));
    p.setFont(font(17));
    p.drawText(QRect(122, 56, 340, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("紙業管理系統"));
    roundedBox(p, QRectF(40, 92, 400, 128), 10, QColor(255, 255, 255, 215), QColor(255, 255, 255), 1);
    // Qt allows one active painter per image, so p has to end before q begins on img.
    p.end();
    // Both buttons are painted in their plain form at the size of kLoginOkRect, so
    // kLoginCancelRect must keep the same size (96 x 36).
    const QImage ok = loginButton(QStringLiteral("確定"), false), cancel = loginButton(QStringLiteral("取消"), false);
    QPainter q(&img);
    q.drawImage(kLoginOkRect.topLeft(), ok);
    q.drawImage(kLoginCancelRect.topLeft(), cancel);
    return img;
}

QImage loginButton(const QString& text, bool highlighted)
{
    const QSize size = kLoginOkRect.size();
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    if (highlighted) {
        g.setColorAt(0, QColor(255, 226, 140));
        g.setColorAt(1, QColor(240, 160, 40));
    } else {
        g.setColorAt(0, QColor(250, 250, 245));
        g.setColorAt(1, QColor(205, 215, 210));
    }
    roundedBox(p, QRectF(1, 1, size.width() - 2, size.height() - 2), 8, g,
               highlighted ? QColor(180, 100, 0) : QColor(70, 90, 90), 1.5);
    p.setPen(highlighted ? QColor(90, 40, 0) : QColor(30, 50, 60));
    p.setFont(font(17, true));
    p.drawText(img.rect(), Qt::AlignCenter, text);
    return img;
}

QImage startPicture()
{
    QImage img = canvas(kStartPictureSize, QColor(159, 207, 169));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(kStartPictureSize.width() / 2.0, 190, 260);
    glow.setColorAt(0, QColor(236, 246, 232));
    // The last stop repeats the canvas colour, and the gradient pads with it beyond the radius of
    // 260, so the glow fades out without an edge.
    glow.setColorAt(1, QColor(159, 207, 169));
    p.fillRect(img.rect(), glow);
    // The emblem is 140 * 1.75 = 245 pixels wide, so x = 92 centres it: (429 - 245) / 2 = 92.
    paperStack(p, QPointF(92, 90), 1.75);
    p.setPen(QColor(30, 80, 60));
    p.setFont(font(44, true));
    p.drawText(QRect(0, 290, kStartPictureSize.width(), 60), Qt::AlignCenter, QStringLiteral("Zelvora"));
    p.setFont(font(22));
    p.drawText(QRect(0, 350, kStartPictureSize.width(), 36), Qt::AlignCenter, QStringLiteral("紙業管理系統"));
    p.setFont(font(13));
    p.setPen(QColor(60, 100, 80));
    p.drawText(QRect(0, 420, kStartPictureSize.width(), 24), Qt::AlignCenter, QStringLiteral("Quenlith"));
    return img;
}

QImage tilePicture(const QString& caption, bool highlighted)
{
    QImage img = canvas(kTileSize, QColor(159, 207, 169));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const bool exit = caption == QStringLiteral("離開");
    QLinearGradient g(0, 0, 0, kTileSize.height());
    // Highlighting is tested first, so a highlighted exit tile looks like any other highlighted
    // tile; the reddish colours belong to its normal state.
    if (highlighted) {
        g.setColorAt(0, QColor(255, 236, 160));
        g.setColorAt(1, QColor(246, 176, 60));
    } else if (exit) {
        g.setColorAt(0, QColor(250, 222, 216));
        g.setColorAt(1, QColor(214, 150, 140));
    } else {
        g.setColorAt(0, QColor(252, 254, 246));
        g.setColorAt(1, QColor(206, 226, 210));
    }
    roundedBox(p, QRectF(1.5, 1.5, kTileSize.width() - 3, kTileSize.height() - 3), 9, g,
               highlighted ? QColor(170, 90, 0) : QColor(60, 110, 80), highlighted ? 2.2 : 1.4);
    // a small marker at the left, like a bullet
    p.setBrush(highlighted ? QColor(200, 80, 0) : (exit ? QColor(170, 60, 50) : QColor(50, 120, 90)));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(22, kTileSize.height() / 2.0), 6, 6);
    p.setPen(highlighted ? QColor(80, 30, 0) : QColor(20, 50, 40));
    p.setFont(font(18, true));
    // The text area starts at 36, clear of the marker's right edge (22 + 6 = 28), and ends at 36 +
    // 174 = 210, 10 pixels before the tile does.
    p.drawText(QRect(36, 0, kTileSize.width() - 46, kTileSize.height()), Qt::AlignCenter, caption);
    return img;
}

QImage framePicture(QSize size)
{
    QImage img = canvas(size, QColor(60, 110, 130));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(40, 92, 122));
    g.setColorAt(0.5, QColor(70, 132, 140));
    g.setColorAt(1, QColor(46, 100, 110));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    for (int y = 8; y < size.height(); y += 16) p.drawLine(0, y, size.width(), y);
    return img;
}

QImage groupButtonPicture(const QString& label, int index)
{
    static const QColor colours[] = {QColor(214, 96, 64),  QColor(64, 128, 200), QColor(150, 120, 60),
                                     QColor(120, 90, 170), QColor(40, 150, 110), QColor(200, 140, 40),
                                     QColor(60, 150, 170), QColor(120, 140, 60), QColor(190, 80, 130)};
    // An index outside the table is clamped: -1 gives the first colour, 12 the last. The bound 8
    // has to follow the table's length.
    const QColor c = colours[qBound(0, index, 8)];
    QImage img(kGroupButtonSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, kGroupButtonSize.height());
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(1, c);
    roundedBox(p, QRectF(2, 2, kGroupButtonSize.width() - 4, kGroupButtonSize.height() - 4), 10, g, c.darker(160), 1.5);
    p.setPen(Qt::white);
    p.setFont(font(28, true));
    // Just the first character of the label is drawn; an empty label leaves a plain coloured
    // button.
    p.drawText(img.rect(), Qt::AlignCenter, label.left(1));
    return img;
}

QImage aboutBanner()
{
    const QSize size(400, 96);
    QImage img = canvas(size, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, QColor(28, 86, 120));
    g.setColorAt(1, QColor(88, 160, 150));
    p.fillRect(img.rect(), g);
    paperStack(p, QPointF(14, 10), 0.5);
    p.setPen(Qt::white);
    p.setFont(font(34, true));
    p.drawText(QRect(104, 8, 290, 46), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zelvora"));
    p.setFont(font(15));
    p.drawText(QRect(106, 54, 290, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("紙業管理系統  ·  Quenlith"));
    return img;
}

} // namespace app::pictures
