#pragma once
// A bar chart inside a report section, drawn with the engine's own boxes, lines and labels: one
// category, one bar per series in the given order, a value axis with its scale, and a key naming
// each series beside a swatch of its colour. The layout colours a line of its list with
// BarColor(i) to show which bar it is.
//
//   report::addBarChart(pageHeader(), QStringLiteral("MSChart1"), {90, 1800, 10620, 6030},
//                       QStringLiteral("營    業    額"), {{"王大明", 120000}, {"李小華", 80000}});
//
// The parts are named after the chart: <name>_bar<i> (i from 1), <name>_key<i>, <name>_label<i>,
// <name>_tick<j>, <name>_category, <name>_frame.
#include "report/Report.h"
#include <QColor>
#include <QRect>
#include <vector>

namespace report {

struct BarSeries {
    QString label;
    double value = 0;
};

// The colour of series i (from 0): a fixed cycle of distinct colours.
QColor BarColor(int i);

// The value axis: from `low` to `high` in `steps` equal steps of a round size (1, 2 or 5 × 10^n),
// covering 0 and every value.
struct BarScale {
    double low = 0, high = 1;
    int steps = 1;
};
BarScale BarScaleFor(const std::vector<BarSeries>& series);

void addBarChart(Section& s, const QString& name, const QRect& rect, const QString& category, const std::vector<BarSeries>& series);

} // namespace report
