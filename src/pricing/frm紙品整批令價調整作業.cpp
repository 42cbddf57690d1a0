/*
 * Proposes new list, discount and net prices for a listing of products priced by the ream or the
 * sheet. The constructors delegate to one another until name, caption and input fields are
 * settled, and the last one lays out the grid. checkSelection then tests the typed criteria,
 * fillListing writes the rows with their proposed prices, and endPriceEdit recalculates the net
 * price after a manual change. A party pointer, null for the product windows, selects between
 * product and party lists throughout.
 */
#include "pricing/frm紙品整批令價調整作業.h"
#include "common/SheetGrid.h"
#include "db/Database.h"
#include "common/core/Text.h"
#include "pricing/PriceMath.h"
#include "pricing/PricingUi.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace pricing;

namespace {

ProductBulkAdjustForm::Fields discountWindowFields(const QString& unit, const DocumentSettlers* party = nullptr)
{
    ProductBulkAdjustForm::Fields f;
    f.party = party;
    f.basisWeight = true;
    f.size = true;
    f.priceBox = QStringLiteral("txt折扣前%1價").arg(unit);
    f.priceLabel = QStringLiteral("折前%1價:").arg(unit);
    f.discount = true;
    return f;
}

// Every kind other than Sheet counts as 令, which is what the heavy-paper window derived from this
// class relies on.
QString unitOf(BulkKind kind) { return kind == BulkKind::Sheet ? QStringLiteral("張") : QStringLiteral("令"); }

} // namespace

// The typed null selects the private constructor taking a pointer, where it stands for the product
// lists.
frm紙品整批令價調整作業::frm紙品整批令價調整作業(BulkKind kind, bool wide, QWidget* parent)
    : frm紙品整批令價調整作業(kind, wide, static_cast<const DocumentSettlers*>(nullptr), parent)
{
}

frm紙品整批令價調整作業::frm紙品整批令價調整作業(BulkKind kind, bool wide, const DocumentSettlers& party, QWidget* parent)
    : frm紙品整批令價調整作業(kind, wide, &party, parent)
{
}

// Name and caption are put together from party, unit and layout: no party, Ream and wide give
// frm紙品整批令價調整作業1, while a party, Sheet and normal give frm整批張價調整作業. They must match the names the
// chooser opens.
frm紙品整批令價調整作業::frm紙品整批令價調整作業(BulkKind kind, bool wide, const DocumentSettlers* party, QWidget* parent)
    : frm紙品整批令價調整作業(kind, wide,
                              QStringLiteral("frm%1整批%2價調整作業%3")
                                  .arg(party ? QString() : QStringLiteral("紙品"), unitOf(kind), wide ? QStringLiteral("1") : QString()),
                              QStringLiteral("%1整批%2價調整").arg(party ? QString() : QStringLiteral("紙品"), unitOf(kind)),
                              discountWindowFields(unitOf(kind), party), parent)
{
}

frm紙品整批令價調整作業::frm紙品整批令價調整作業(BulkKind kind, bool wide, const QString& name, const QString& caption,
                                                 const Fields& fields, QWidget* parent)
    : ProductBulkAdjustForm(kind, wide, name, caption, fields, parent), m_unit(unitOf(kind))
{
    // The product windows' wide layout shows the prices to one decimal; the party windows show two.
    const QString priceFormat = wide && !partyLists() ? QStringLiteral("0.0") : QStringLiteral("0.00");
    // Widths in characters: the product windows' wide layout has room for the longer names, their
    // normal layout narrows the texts to three quarters and keeps room for the figures of two
    // decimals; the party windows have widths of their own.
    const double w = wide ? 1.0 : 0.75;
    // One width per grid column, with index 0 for column 1. The zeros at 7 and 11 only hold the
    // places of 計價單位 and 規格單位, so that the later indices still line up.
    std::vector<double> widths = wide && kind == BulkKind::HeavyPaper ? std::vector<double>{25.8, 30.5, 8, 7, 7, 8.2, 8.2, 0, 13.3, 6.5, 13.2, 0}
                                 : wide ? std::vector<double>{21, 25, 8, 7, 7, 8.2, 8.2, 0, 12, 6.5, 12, 0}
                                      : std::vector<double>{21 * w, 25 * w, 8 * w, 6.5, 6.5, 7.5, 7.5, 0, 10.5, 7.5, 10.5, 0};
    if (partyLists()) {
        // These replace the widths chosen above entirely. In the normal layout they are then
        // scaled, so the code column ends at 25.8 x 0.7 = 18.06 and the list price at 11.8 x 0.9 =
        // 10.62.
        widths = wide ? std::vector<double>{25.8, 30.3, 8.7, 7.5, 7.5, 8.2, 8.8, 0, 13.5, 9.1, 13.8, 0}
                      : std::vector<double>{25.8, 24.0, 8.7, 7.3, 7.3, 8.2, 8.8, 0, 11.8, 7.8, 12.2, 0};
        // The normal window, drawn for a narrower font, fits its width with the code and the name
        // narrowed most.
        if (!wide)
            for (size_t i = 0; i < widths.size(); ++i) widths[i] *= i < 2 ? 0.7 : 0.9;
    }
    // The order must follow the fields of the listing's rows, since fillListing copies field c
    // into column c + 1. The prices are in columns 9 to 11, one further right than in the
    // price-list editors, because 計價單位 comes before them.
    setColumns({{QStringLiteral("紙品代號"), widths[0], {}},
                {QStringLiteral("紙品名稱"), widths[1], {}},
                {QStringLiteral("廠牌"), widths[2], {}},
                {QStringLiteral("長"), widths[3], QStringLiteral("0.00")},
                {QStringLiteral("寬"), widths[4], QStringLiteral("0.00")},
                {QStringLiteral("基重"), widths[5], QStringLiteral("0.00")},
                {QStringLiteral("令重"), widths[6], QStringLiteral("0.00")},
                {QStringLiteral("計價單位"), 0, {}, true},
                {QStringLiteral("折前%1價").arg(m_unit), widths[8], priceFormat},
                {QStringLiteral("折扣"), widths[9], priceFormat},
                {QStringLiteral("折後%1價").arg(m_unit), widths[10], priceFormat},
                {QStringLiteral("規格單位"), 0, {}, true}},
               {QStringLiteral("折前%1價").arg(m_unit), QStringLiteral("折扣"), QStringLiteral("折後%1價").arg(m_unit)});
}

QString frm紙品整批令價調整作業::listingErrorTitle() const { return QStringLiteral("整批調整%1價錯誤").arg(m_unit); }

// The first failing test supplies the message; an empty string means that nothing is missing.
QString frm紙品整批令價調整作業::checkSelection() const
{
    if (lbl紙類->text().trimmed().isEmpty()) return QStringLiteral("「紙類」欄位不可為空白!");
    if (db::jetVal(cbo基重->currentText()) == 0) return QStringLiteral("「基重」欄位不可為空白或是為零!");
    if (cbo尺寸->currentText().trimmed().isEmpty()) return QStringLiteral("「尺寸」欄位不可為空白!");
    // Only a blank is refused. A typed 0 has to pass, because it asks for each product's own price
    // scaled by sheet area.
    if (priceText().trimmed().isEmpty()) return QStringLiteral("「折前%1價」欄位不可為空白!").arg(m_unit);
    if (discountText().trimmed().isEmpty()) return QStringLiteral("「折扣」欄位不可為空白!");
    return {};
}

void frm紙品整批令價調整作業::fillListing(const db::Rows& rows)
{
    double refLength = 0, refWidth = 0;
    ParseSizeText(cbo尺寸->currentText().trimmed(), refLength, refWidth);
    // The party lists take the discount to the cent; the product lists as typed.
    const double typed = db::jetVal(priceText());
    // A typed 87.456 is used as 87.46 for a party list and as 87.456 for a product list.
    const double discount = partyLists() ? RoundTo(db::jetVal(discountText()), 2) : db::jetVal(discountText());
    SheetGrid* g = grid();
    for (int r = 1; r <= rows.size(); ++r) {
        showProgress(QStringLiteral("顯示進度:"), r, rows.size());
        const db::Row& row = rows[r - 1];
        // The cells are filled before the proposal because it reads the product's current price,
        // length and width back from columns 9, 4 and 5. Each row must have at least 12 fields.
        for (int c = 0; c < 12; ++c) g->setTextRC(r, c + 1, VariantText(row[c]).trimmed());
        // A typed size is read in the product's own unit, as the listing matched it: converted, it
        // would scale a 台尺 product's price by 142.41.
        const DiscountPrices p = ProposeDiscountPrices(g->numberRC(r, 9), g->numberRC(r, 4), g->numberRC(r, 5),
                                                       QStringLiteral("英吋"), typed, discount, refLength, refWidth);
        // The proposal overwrites the current prices just copied in, so from here on the grid
        // shows the new figures.
        g->setTextRC(r, 9, NumberToText(p.list));
        g->setTextRC(r, 10, NumberToText(p.discount));
        g->setTextRC(r, 11, NumberToText(p.net));
    }
}

void frm紙品整批令價調整作業::endPriceEdit(int row, const QString& heading, QString& text)
{
    const bool discount = heading == QStringLiteral("折扣");
    text = FormatEntry(text, 2);
    if (heading == QStringLiteral("折後%1價").arg(m_unit)) return;
    // A heading that is neither 折扣 nor the net price is taken as the list price. The edited figure
    // comes from text and its partner from the grid, so the net price uses the new entry.
    const double list = discount ? grid()->numberRC(row, 9) : db::jetVal(text);
    const double percent = discount ? db::jetVal(text) : grid()->numberRC(row, 10);
    grid()->setTextRC(row, 11, NumberToText(NetListPrice(list, percent)));
}
