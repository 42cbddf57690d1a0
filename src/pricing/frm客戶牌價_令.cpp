/*
 * Builds the ream or sheet price list on top of PriceListEditor, which supplies the grid. The
 * constructor fixes the columns and headings, fillPickedLine loads a chosen product's prices into
 * a row, and endPriceEdit keeps the net price in step with later edits. All of them rely on the
 * same column numbers and on the two headings made from the unit.
 */
#include "pricing/frm客戶牌價_令.h"
#include "common/SheetGrid.h"
#include "db/Database.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "pricing/PriceMath.h"
#include "pricing/PricingUi.h"

using namespace pricing;

frm客戶牌價_令::frm客戶牌價_令(Party party, PriceFamily family, QWidget* parent) : PriceListEditor(party, family, parent)
{
    const QString unit = UnitOfFamily(family);
    const QString kind = PartyKindText(party);
    setObjectName(QStringLiteral("frm%1牌價_%2").arg(kind, unit));
    setWindowTitle(QStringLiteral("%1牌價(%2)").arg(kind, unit));
    m_listHeading = QStringLiteral("折前%1價").arg(unit);
    m_netHeading = QStringLiteral("折後%1價").arg(unit);
    // The position in this list, counted from 1, is the column number the other methods use: list
    // price 8, 折扣 9, net price 10. Moving an entry means changing them and priceGridColumns too.
    setColumns({{QStringLiteral("紙品代號"), 24.2, {}},
                {QStringLiteral("紙品名稱"), 16.7, {}},
                {QStringLiteral("廠牌"), 8.0, {}},
                {QStringLiteral("長"), 7.0, QStringLiteral("0.00")},
                {QStringLiteral("寬"), 7.0, QStringLiteral("0.00")},
                {QStringLiteral("基重"), 8.2, QStringLiteral("0.00")},
                {QStringLiteral("令重"), 7.2, QStringLiteral("0.00")},
                {m_listHeading, 11.3, QStringLiteral("0.00")},
                {QStringLiteral("折扣"), 7.5, QStringLiteral("0.00")},
                {m_netHeading, 11.5, QStringLiteral("0.00")},
                {QStringLiteral("日期"), 8.8, {}},
                {QStringLiteral("規格單位"), 0, {}, true}},
               {m_listHeading, QStringLiteral("折扣"), m_netHeading});
}

// The edited value is taken from text, the other factor from the grid. A list price of 500 at
// discount 85 gives 85 / 100 x 500 = 425; an entered net price leaves both factors alone.
void frm客戶牌價_令::endPriceEdit(int row, const QString& heading, QString& text)
{
    const bool discount = heading == QStringLiteral("折扣");
    text = FormatEntry(text, 2);
    if (heading == m_netHeading) return;
    // The net price follows an entered list price or discount: discount / 100 x list price.
    const double list = heading == m_listHeading ? db::jetVal(text) : grid()->numberRC(row, 8);
    const double percent = discount ? db::jetVal(text) : grid()->numberRC(row, 9);
    grid()->setTextRC(row, 10, NumberToText(RoundTo(percent / 100 * list, 2)));
}

void frm客戶牌價_令::fillPickedLine(int row, const LookupChoice& product)
{
    const bool customer = party() == Party::Customer;
    SheetGrid* g = grid();
    fillProductCells(row, product);
    g->setTextRC(row, 8, PlainNumber(product.values.value(customer ? 24 : 22)));
    g->setTextRC(row, 9, PlainNumber(product.values.value(customer ? 25 : 23)));
    // The net price is the product's own figure, not worked out from the two cells before it.
    g->setTextRC(row, 10, PlainNumber(product.values.value(customer ? 15 : 14)));
    g->setTextRC(row, 11, TodayRocDate());
    g->setTextRC(row, 12, QString());
}
