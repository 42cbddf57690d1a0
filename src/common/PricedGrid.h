#pragma once
// The totals pass of the line grids of priced documents (sales pricing, intake pricing).
#include <QString>

class SheetGrid;

struct PricedGridColumns {
    int kind, subtotal, tax, total;   // 單別, 小計, 稅額, 稅後金額
};
struct PricedGridTotals {
    double net = 0, tax = 0, total = 0;
};

// Every line's 稅後金額 becomes whole(小計 + 稅額); the sums of 小計, 稅額 and 稅後金額 over the lines,
// a line of `returnKind` counted negative. A line whose three amounts are blank (being cleared) is
// left out. The grid's events are off meanwhile.
PricedGridTotals RetotalPricedGrid(SheetGrid& grid, const PricedGridColumns& columns, const QString& returnKind);
