/*
 * Keeps two linked prices per product, one by the pound and one by the ream. The constructor lays
 * out the columns, fillPickedLine loads both prices from the chosen product, and endPriceEdit
 * recalculates the ream price when the pound price is edited. The link runs one way: an edited 令價
 * leaves 磅價 as it was.
 */
#include "pricing/frm客戶牌價_磅.h"
#include "common/SheetGrid.h"
#include "db/Database.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "pricing/PriceMath.h"
#include "pricing/PricingUi.h"

using namespace pricing;

frm客戶牌價_磅::frm客戶牌價_磅(Party party, QWidget* parent) : PriceListEditor(party, PriceFamily::Pound, parent)
{
    const bool customer = party == Party::Customer;
    setObjectName(customer ? QStringLiteral("frm客戶牌價_磅") : QStringLiteral("frm廠商牌價_磅"));
    setWindowTitle(customer ? QStringLiteral("客戶牌價(磅)") : QStringLiteral("廠商牌價(磅)"));
    setColumns({{QStringLiteral("紙品代號"), 24.5, {}},
                {QStringLiteral("紙品名稱"), 22.7, {}},
                {QStringLiteral("廠牌"), 9.2, {}},
                {QStringLiteral("長"), 7.3, QStringLiteral("0.00")},
                {QStringLiteral("寬"), 7.5, QStringLiteral("0.00")},
                {QStringLiteral("基重"), 8.7, QStringLiteral("0.00")},
                {QStringLiteral("令重"), 7.7, QStringLiteral("0.00")},
                {QStringLiteral("磅價"), 10.8, QStringLiteral("0.000")},
                {QStringLiteral("令價"), 10.2, QStringLiteral("0.00")},
                {QStringLiteral("日期"), 8.8, {}}},
               {QStringLiteral("磅價"), QStringLiteral("令價")});
}

void frm客戶牌價_磅::endPriceEdit(int row, const QString& heading, QString& text)
{
    // Formatting to three decimals comes first, so 令價 is worked out from the text the cell will
    // show. With 令重 50 in column 7, a 磅價 of 12.345 gives 50 x 12.345 = 617.25 in column 9.
    if (heading == QStringLiteral("磅價")) {
        text = FormatEntry(text, 3);
        grid()->setTextRC(row, 9, NumberToText(RoundTo(grid()->numberRC(row, 7) * db::jetVal(text), 2)));
    } else {
        text = FormatEntry(text, 2);
    }
}

void frm客戶牌價_磅::fillPickedLine(int row, const LookupChoice& product)
{
    const bool customer = party() == Party::Customer;
    SheetGrid* g = grid();
    fillProductCells(row, product);
    g->setTextRC(row, 8, PlainNumber(product.values.value(customer ? 21 : 20)));
    // Both prices are copied as the product holds them; 令價 is not multiplied out until 磅價 is
    // edited.
    g->setTextRC(row, 9, PlainNumber(product.values.value(customer ? 15 : 14)));
    g->setTextRC(row, 10, TodayRocDate());
}
