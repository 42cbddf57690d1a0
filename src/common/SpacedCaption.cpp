#include "common/SpacedCaption.h"
#include <QPainter>
#include <QStyle>

namespace {

QStringList captionPieces(const QString& text)
{
    QStringList pieces;
    QString piece;
    for (const QChar c : text) {
        if (c.isSpace()) {
            if (!piece.isEmpty()) pieces << piece;
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.isEmpty()) pieces << piece;
    return pieces;
}

} // namespace

SpacedCaption::SpacedCaption(const QString& text, QWidget* parent) : QLabel(text, parent) {}

QSize SpacedCaption::sizeHint() const
{
    const QStringList pieces = captionPieces(text());
    QSize hint = QLabel::sizeHint();
    if (pieces.size() < 2) return hint;
    const QFontMetrics fm(font());
    int width = fm.horizontalAdvance(QChar(0x3000)) * int(pieces.size() - 1);
    for (const QString& p : pieces) width += fm.horizontalAdvance(p);
    const QMargins m = contentsMargins();
    hint.setWidth(width + m.left() + m.right() + 2 * margin());
    return hint;
}

QSize SpacedCaption::minimumSizeHint() const
{
    if (captionPieces(text()).size() < 2) return QLabel::minimumSizeHint();
    return sizeHint();
}

void SpacedCaption::paintEvent(QPaintEvent* event)
{
    const QStringList pieces = captionPieces(text());
    if (pieces.size() < 2) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QFontMetrics fm(font());
    QList<int> widths;
    int used = 0;
    for (const QString& p : pieces) {
        widths << fm.horizontalAdvance(p);
        used += widths.last();
    }
    const int gaps = int(pieces.size() - 1);
    const int spare = qMax(0, area.width() - used);
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    int x = area.left();
    for (int i = 0; i < pieces.size(); ++i) {
        const QRect r(x, area.top(), widths[i], area.height());
        style()->drawItemText(&painter, r, int(Qt::AlignLeft | (vertical ? vertical : Qt::AlignVCenter)), palette(),
                              isEnabled(), pieces[i], foregroundRole());
        // Whole pixels, the remainder spread over the first gaps.
        x += widths[i] + spare / gaps + (i < spare % gaps ? 1 : 0);
    }
}
