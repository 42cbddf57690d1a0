/*
 * Fills a price list that has one price per product and no figure derived from it. The constructor
 * lays out the columns for PriceListEditor, fillPickedLine copies a chosen product's price and
 * unit into a row with today's date, and endPriceEdit formats a typed price.
 */
#include "pricing/frm客戶牌價_其它.h"
#include "common/SheetGrid.h"
#include "db/Database.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "pricing/PriceMath.h"
#include "pricing/PricingUi.h"

using namespace pricing;

frm客戶牌價_其它::frm客戶牌價_其它(Party party, QWidget* parent) : PriceListEditor(party, PriceFamily::Other, parent)
{
    const bool customer = party == Party::Customer;
    setObjectName(customer ? QStringLiteral("frm客戶牌價_其它") : QStringLiteral("frm廠商牌價_其它"));
    setWindowTitle(customer ? QStringLiteral("客戶牌價(其它)") : QStringLiteral("廠商牌價(其它)"));
    setColumns({{QStringLiteral("紙品代號"), 24.2, {}},
                {QStringLiteral("紙品名稱"), 23.7, {}},
                {QStringLiteral("廠牌"), 9.5, {}},
                {QStringLiteral("長"), 7.5, QStringLiteral("0.00")},
                {QStringLiteral("寬"), 8.3, QStringLiteral("0.00")},
                {QStringLiteral("基重"), 8.8, QStringLiteral("0.00")},
                {QStringLiteral("令重"), 7.7, QStringLiteral("0.00")},
                {QStringLiteral("單價"), 10.3, QStringLiteral("0.00")},
                {QStringLiteral("單位"), 8.2, {}},
                {QStringLiteral("日期"), 8.8, {}}},
               {QStringLiteral("單價")});
}

// No other cell depends on this price, so the row and the heading are not needed.
void frm客戶牌價_其它::endPriceEdit(int, const QString&, QString& text) { text = FormatEntry(text, 2); }

void frm客戶牌價_其它::fillPickedLine(int row, const LookupChoice& product)
{
    SheetGrid* g = grid();
    fillProductCells(row, product);
    // Customer and vendor prices sit at different positions of the same lookup row, 15 and 14, so
    // the party must be checked here.
    g->setTextRC(row, 8, PlainNumber(product.values.value(party() == Party::Customer ? 15 : 14)));
    g->setTextRC(row, 9, product.text(7));
    g->setTextRC(row, 10, TodayRocDate());
}
