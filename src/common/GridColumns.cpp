/*
 * Measures the pixel width a text needs in a grid cell or in a column heading, and breaks a
 * heading into two lines. Both CellRoom overloads end in one helper and differ only in the font
 * measured. HeadingRoom keeps its measurements in static tables shared by all headers, so its cost
 * falls on the first sight of a text in a face.
 */
#include "common/GridColumns.h"

#include <QAbstractItemView>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QStyle>

namespace {

int cellRoom(const QAbstractItemView& grid, const QString& text, const QFontMetrics& metrics)
{
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    // With a text of 50 pixels and a style margin of 2, margin is 3 and the result 50 + 6 + 2 =
    // 58.
    return metrics.horizontalAdvance(text) + 2 * margin + 2;   // and the grid line, with a pixel to spare
}

} // namespace

int CellRoom(const QAbstractItemView& grid, const QString& text) { return cellRoom(grid, text, grid.fontMetrics()); }

int CellRoom(const QAbstractItemView& grid, const QString& text, const QFont& font)
{
    return cellRoom(grid, text, QFontMetrics(font));
}

int HeadingRoom(const QHeaderView& header, const QString& heading)
{
    // A grid fits its columns at every resize: each heading is measured once for each face.
    static QHash<QString, int> measured;
    // The face's key is long to make; the grids of a window share a few faces.
    static QFont lastFont;
    static int lastDpi = -1;
    static QString face;
    const QFont font = header.font();
    const int dpi = header.logicalDpiY();
    if (dpi != lastDpi || face.isEmpty() || !(font == lastFont)) {
        // The resolution is part of the face, as the same font measures differently at another
        // dpi.
        face = font.key() + QChar(0x1f) + QString::number(dpi);
        lastFont = font;
        lastDpi = dpi;
    }
    int widest = 0;
    for (const QString& line : heading.split(QLatin1Char('\n'))) {
        const QString key = face + QChar(0x1f) + line;
        auto it = measured.constFind(key);
        if (it == measured.constEnd()) {
            // Bounds the memory; emptying is harmless, since a missing line is just measured
            // again.
            if (measured.size() > 20000) measured.clear();
            it = measured.insert(key, header.fontMetrics().horizontalAdvance(line));
        }
        widest = std::max(widest, *it);
    }
    return widest + 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header) + 2;
}

QString TwoLineHeading(const QString& heading)
{
    const QString h = heading.trimmed();
    if (h.size() < 2) return h;
    const int middle = int(h.size()) / 2;
    int at = -1;
    // The space nearest the middle wins, the earlier one on a tie. "Unit Price A" has 12
    // characters and middle 6; the spaces at 4 and 10 lie 2 and 4 away, giving "Unit" over "Price
    // A".
    for (int i = 1; i < h.size() - 1; ++i)
        if (h[i].isSpace() && (at < 0 || std::abs(i - middle) < std::abs(at - middle))) at = i;
    if (at > 0) return h.left(at).trimmed() + QLatin1Char('\n') + h.mid(at + 1).trimmed();
    // Without a space the first line takes the odd character: 5 split as 3 and 2.
    const int cut = int(h.size() + 1) / 2;
    return h.left(cut) + QLatin1Char('\n') + h.mid(cut);
}
