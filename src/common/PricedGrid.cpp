/*
 * Recomputes the total column of a line grid and adds up the signed sums in one pass over its
 * rows, numbered from 1.
 */
#include "common/PricedGrid.h"
#include "common/SheetGrid.h"
#include "common/core/PricedDocument.h"
#include "common/core/Text.h"
#include "db/Database.h"

PricedGridTotals RetotalPricedGrid(SheetGrid& g, const PricedGridColumns& col, const QString& returnKind)
{
    PricedGridTotals sums;
    const bool events = g.eventsEnabled();
    g.setEventsEnabled(false);
    for (int row = 1; row <= g.lineCount(); ++row) {
        if (g.textRC(row, col.subtotal).isEmpty() && g.textRC(row, col.tax).isEmpty() && g.textRC(row, col.total).isEmpty()) continue;
        const double s = g.numberRC(row, col.subtotal), t = g.numberRC(row, col.tax);
        const double after = TotalAfterTax(s, t);
        g.setTextRC(row, col.total, NumberToText(after));
        // A return line of 100 and tax 5 shows 105 in its row but adds -100, -5 and -105 to the
        // sums.
        const double sign = g.textRC(row, col.kind).trimmed() == returnKind ? -1 : 1;
        sums.net += sign * s;
        sums.tax += sign * t;
        sums.total += sign * after;
    }
    g.setEventsEnabled(events);
    return sums;
}
