#include "common/GridColumns.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QStyle>

int CellRoom(const QAbstractItemView& grid, const QString& text)
{
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return grid.fontMetrics().horizontalAdvance(text) + 2 * margin + 2;   // and the grid line, with a pixel to spare
}

int HeadingRoom(const QHeaderView& header, const QString& heading)
{
    int widest = 0;
    for (const QString& line : heading.split(QLatin1Char('\n')))
        widest = std::max(widest, header.fontMetrics().horizontalAdvance(line));
    return widest + 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header) + 2;
}

QString TwoLineHeading(const QString& heading)
{
    const QString h = heading.trimmed();
    if (h.size() < 2) return h;
    const int middle = int(h.size()) / 2;
    int at = -1;
    for (int i = 1; i < h.size() - 1; ++i)
        if (h[i].isSpace() && (at < 0 || std::abs(i - middle) < std::abs(at - middle))) at = i;
    if (at > 0) return h.left(at).trimmed() + QLatin1Char('\n') + h.mid(at + 1).trimmed();
    const int cut = int(h.size() + 1) / 2;
    return h.left(cut) + QLatin1Char('\n') + h.mid(cut);
}
