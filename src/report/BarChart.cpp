/*
 * Draws a bar chart as plain section controls. addBarChart takes an axis that includes zero from
 * BarScaleFor, maps values to positions through one function, and adds frame, grid, bars and key.
 * Positions are worked out once, from the values passed in.
 */
#include "report/BarChart.h"
#include "db/Database.h"
#include <algorithm>
#include <cmath>

namespace report {

QColor BarColor(int i)
{
    static const QColor colours[] = {QColor(0x99, 0x99, 0xff), QColor(0x99, 0x33, 0x66), QColor(0xff, 0xff, 0xcc), QColor(0xcc, 0xff, 0xff),
                                     QColor(0x66, 0x00, 0x66), QColor(0xff, 0x80, 0x80), QColor(0x00, 0x66, 0xcc), QColor(0xcc, 0xcc, 0xff),
                                     QColor(0x00, 0x00, 0x80), QColor(0xff, 0x00, 0xff), QColor(0xff, 0xff, 0x00), QColor(0x00, 0xff, 0xff)};
    constexpr int n = int(sizeof colours / sizeof colours[0]);
    // Adding n before the second remainder keeps a negative i in range: -1 gives 11.
    return colours[((i % n) + n) % n];
}

// For 120000 and 80000 the span is 0 to 120000, a tenth of it 12000 and the magnitude 10000, so
// the step is 20000 and the axis has 6 steps.
BarScale BarScaleFor(const std::vector<BarSeries>& series)
{
    double low = 0, high = 0;
    for (const BarSeries& b : series) {
        low = std::min(low, b.value);
        high = std::max(high, b.value);
    }
    // With no series or only zeros, an axis from 0 to 1 avoids log10(0) here and a division by
    // zero in addBarChart.
    if (low == high) return {0, 1, 1};
    // The smallest round step that spans the values in at most 10 steps.
    const double raw = (high - low) / 10;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * magnitude >= raw) {
            step = m * magnitude;
            break;
        }
    BarScale s;
    // Rounding the ends outward can add a step: -5 to 95 with step 10 becomes -10 to 100, 11
    // steps.
    s.low = std::floor(low / step) * step;
    s.high = std::ceil(high / step) * step;
    s.steps = int(std::lround((s.high - s.low) / step));
    return s;
}

void addBarChart(Section& s, const QString& name, const QRect& rect, const QString& category, const std::vector<BarSeries>& series)
{
    const BarScale scale = BarScaleFor(series);
    const int axisWidth = 1500, keyWidth = 2400, captionHeight = 330, pad = 120;
    const QRect plot(rect.left() + axisWidth, rect.top() + pad, rect.width() - axisWidth - keyWidth - pad, rect.height() - captionHeight - 2 * pad);
    s.addBox(name + QStringLiteral("_frame"), rect.left(), rect.top(), rect.width(), rect.height());
    // Positions grow downward, so low lies at the plot's bottom and high a full plot height above
    // it.
    auto y = [&](double v) { return plot.bottom() - int(std::lround((v - scale.low) / (scale.high - scale.low) * plot.height())); };
    const double step = (scale.high - scale.low) / scale.steps;
    for (int j = 0; j <= scale.steps; ++j) {
        const double v = scale.low + j * step;
        const int ty = y(v);
        s.addLine(name + QStringLiteral("_grid%1").arg(j), plot.left(), ty, plot.right(), ty, 1).lineColor = QColor(0xc0, 0xc0, 0xc0);
        s.addLabel(name + QStringLiteral("_tick%1").arg(j), rect.left() + 60, ty - 120, axisWidth - 120, 240, db::jetFormat(v, QStringLiteral("#,##0")))
            .setAlign(Qt::AlignRight | Qt::AlignVCenter)
            .font.size = 8;
    }
    s.addLine(name + QStringLiteral("_axis"), plot.left(), plot.top(), plot.left(), plot.bottom());
    s.addLine(name + QStringLiteral("_zero"), plot.left(), y(0), plot.right(), y(0));
    s.addLabel(name + QStringLiteral("_category"), plot.left(), plot.bottom() + 60, plot.width(), 270, category).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    const int n = int(series.size());
    const int slot = n > 0 ? plot.width() / n : plot.width();
    // Three quarters of the slot, the rest being the gap. The minimum of 30 can make bars overlap
    // when there are very many series.
    const int barWidth = std::max(30, slot * 3 / 4);
    for (int i = 0; i < n; ++i) {
        // A negative value hangs below the zero line; min and max keep the box height from going
        // negative.
        const int top = std::min(y(series[size_t(i)].value), y(0)), bottom = std::max(y(series[size_t(i)].value), y(0));
        Control& bar = s.addBox(name + QStringLiteral("_bar%1").arg(i + 1), plot.left() + i * slot + (slot - barWidth) / 2, top, barWidth,
                                bottom - top, 1);
        bar.backColor = BarColor(i);
        // The key: a swatch and the series' label.
        const int ky = rect.top() + pad + i * 300;
        // A key that would pass the frame's bottom is left out while its bar stays; a chart 6030
        // high has room for 19.
        if (ky + 270 > rect.bottom()) continue;
        Control& key = s.addBox(name + QStringLiteral("_key%1").arg(i + 1), rect.right() - keyWidth, ky + 30, 240, 210, 1);
        key.backColor = BarColor(i);
        s.addLabel(name + QStringLiteral("_label%1").arg(i + 1), rect.right() - keyWidth + 330, ky, keyWidth - 420, 270, series[size_t(i)].label)
            .font.size = 9;
    }
}

} // namespace report
