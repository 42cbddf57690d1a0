/*
 * Applies one typed price to a whole listing of products, either by the pound or by some other
 * unit. The public constructors pass a party or null to a private one, which builds the name,
 * caption, input fields and grid columns. checkSelection requires a category and a price,
 * fillListing puts that price in every row, and endPriceEdit handles later changes to single rows.
 * In the pound window the ream price in column 9 follows from the pound price; the other window
 * has no such column.
 */
#include "pricing/frm紙品整批磅價調整作業.h"
#include "common/SheetGrid.h"
#include "db/Database.h"
#include "common/core/Text.h"
#include "pricing/PriceMath.h"
#include "pricing/PricingUi.h"
#include <QLabel>
#include <QLineEdit>

using namespace pricing;

namespace {

// Basis weight and discount are left at their defaults, unlike in the ream and sheet windows,
// because the price here depends on neither.
ProductBulkAdjustForm::Fields singlePriceFields(bool pound, const DocumentSettlers* party)
{
    ProductBulkAdjustForm::Fields f;
    f.party = party;
    f.size = true;
    f.priceBox = pound ? QStringLiteral("txt每磅單價") : QStringLiteral("txt單價");
    f.priceLabel = pound ? QStringLiteral("磅價:") : QStringLiteral("單價:");
    f.progressLabels = 1;
    return f;
}

} // namespace

frm紙品整批磅價調整作業::frm紙品整批磅價調整作業(BulkKind kind, bool wide, QWidget* parent)
    : frm紙品整批磅價調整作業(kind, wide, static_cast<const DocumentSettlers*>(nullptr), parent)
{
}

// Taking the party by reference means a caller of this constructor always names one; the null case
// belongs to the constructor above.
frm紙品整批磅價調整作業::frm紙品整批磅價調整作業(BulkKind kind, bool wide, const DocumentSettlers& party, QWidget* parent)
    : frm紙品整批磅價調整作業(kind, wide, &party, parent)
{
}

// Every kind but Pound is named 其它. No party, Pound and wide give frm紙品整批磅價調整作業1; a party with
// another kind in the normal layout gives frm整批其它調整作業.
frm紙品整批磅價調整作業::frm紙品整批磅價調整作業(BulkKind kind, bool wide, const DocumentSettlers* party, QWidget* parent)
    : ProductBulkAdjustForm(kind, wide,
                            QStringLiteral("frm%1整批%2調整作業%3")
                                .arg(party ? QString() : QStringLiteral("紙品"),
                                     kind == BulkKind::Pound ? QStringLiteral("磅價") : QStringLiteral("其它"),
                                     wide ? QStringLiteral("1") : QString()),
                            QStringLiteral("%1整批%2調整")
                                .arg(party ? QString() : QStringLiteral("紙品"),
                                     kind == BulkKind::Pound ? QStringLiteral("磅價") : QStringLiteral("其它")),
                            singlePriceFields(kind == BulkKind::Pound, party), parent)
{
    // Widths in characters: the product windows' wide layout, with the texts narrowed in their
    // normal one and the figures whole; the party windows have widths of their
    // own and show the prices to two decimals.
    const double w = wide ? 1.0 : 0.75;
    // Index 7 is the single or pound price and index 8 the ream price, which is read only in the
    // pound window.
    std::vector<double> widths = wide ? std::vector<double>{25.8, 31.8, 8, 7, 7, 8.2, 8.2, pound() ? 10.8 : 12.2, 10}
                                      : std::vector<double>{22 * w, 27 * w, 8 * w, 6.5, 6.5, 7.5, 7.5, pound() ? 9.5 : 10.5, 10};
    if (partyLists()) {
        // The 其它 lists stop at eight widths because that window has no ninth column. The pound
        // list serves both layouts, and its normal one is narrowed below.
        widths = pound() ? std::vector<double>{25.8, 31.2, 8.5, 7.3, 7.3, 8.3, 8.5, 10.8, 10.5}
                         : wide ? std::vector<double>{25.8, 34.3, 8.8, 7.7, 7.8, 8.5, 9, 11.7}
                                : std::vector<double>{26, 34, 9, 8, 8, 8.5, 9, 11.5};
        // The normal window, drawn for a narrower font, fits its width with the code and the name
        // narrowed most.
        if (!wide)
            for (size_t i = 0; i < widths.size(); ++i) widths[i] *= i < 2 ? 0.7 : 0.9;
    }
    // These seven columns are common to both kinds. The price columns are appended after them, so
    // the main price is in column 8 in either window, and 令重 in column 7 is there for the ream
    // price calculation.
    std::vector<GridColumn> cols = {{QStringLiteral("紙品代號"), widths[0], {}},
                                    {QStringLiteral("紙品名稱"), widths[1], {}},
                                    {QStringLiteral("廠牌"), widths[2], {}},
                                    {QStringLiteral("長"), widths[3], QStringLiteral("0.00")},
                                    {QStringLiteral("寬"), widths[4], QStringLiteral("0.00")},
                                    {QStringLiteral("基重"), widths[5], QStringLiteral("0.00")},
                                    {QStringLiteral("令重"), widths[6], QStringLiteral("0.00")}};
    const QString priceFormat = wide && !partyLists() ? QStringLiteral("0.0") : QStringLiteral("0.00");
    if (pound()) {
        // The product window's normal layout shows the pound price as it holds it, to two decimals.
        const QString poundFormat = wide || partyLists() ? QStringLiteral("0.000") : QStringLiteral("0.00");
        cols.push_back({QStringLiteral("磅價"), widths[7], poundFormat});
        cols.push_back({QStringLiteral("令價"), widths[8], priceFormat});
        setColumns(cols, {QStringLiteral("磅價"), QStringLiteral("令價")});
    } else {
        cols.push_back({QStringLiteral("單價"), widths[7], priceFormat});
        setColumns(cols, {QStringLiteral("單價")});
    }
}

// Has to agree with the columns the constructor appended: 磅價 and 令價, or 單價 alone.
std::vector<int> frm紙品整批磅價調整作業::priceGridColumns() const
{
    if (pound()) return {8, 9};
    return {8};
}

QString frm紙品整批磅價調整作業::checkSelection() const
{
    // The size is not tested, so it may stay blank here, whereas the ream and sheet windows insist
    // on it.
    if (lbl紙類->text().trimmed().isEmpty()) return QStringLiteral("「紙類」欄位不可為空白!");
    if (priceText().trimmed().isEmpty())
        return pound() ? QStringLiteral("「磅價」欄位不可為空白!") : QStringLiteral("「單價」欄位不可為空白!");
    return {};
}

void frm紙品整批磅價調整作業::fillListing(const db::Rows& rows)
{
    // Rounded once before the loop, so the ream prices are multiplied from the same figure that
    // column 8 receives. A typed 12.348 becomes 12.35, and a product with 令重 50 gets 50 x 12.35 =
    // 617.5.
    const double price = RoundTo(db::jetVal(priceText()), 2);
    SheetGrid* g = grid();
    const int cols = pound() ? 9 : 8;
    for (int r = 1; r <= rows.size(); ++r) {
        showProgress(QStringLiteral("顯示進度:"), r, rows.size());
        const db::Row& row = rows[r - 1];
        // Copies the row as it was read, old prices included; the lines after it replace them. 令重
        // must be in the grid by then, as the ream price reads it from column 7.
        for (int c = 0; c < cols; ++c) g->setTextRC(r, c + 1, VariantText(row[c]).trimmed());
        g->setTextRC(r, 8, NumberToText(price));
        if (pound()) g->setTextRC(r, 9, NumberToText(RoundTo(g->numberRC(r, 7) * price, 2)));
    }
}

void frm紙品整批磅價調整作業::endPriceEdit(int row, const QString& heading, QString& text)
{
    // Formatted before the multiplication, so the ream price matches the entry as shown: 13.25
    // with 令重 40 gives 530. An edited 令價 or 單價 is formatted and changes no other cell.
    text = FormatEntry(text, 2);
    // An entered price per pound sets the ream price again.
    if (heading == QStringLiteral("磅價"))
        grid()->setTextRC(row, 9, NumberToText(RoundTo(db::jetVal(text) * grid()->numberRC(row, 7), 2)));
}
