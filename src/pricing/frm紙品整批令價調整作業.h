#pragma once
// Bulk adjustment of the list prices of the products priced per ream (frm紙品整批令價調整作業,
// "紙品整批令價調整") or per sheet (frm紙品整批張價調整作業, "紙品整批張價調整"), normal or wide
// layout (the names ending in 1): the products of a category, basis weight and size get the typed
// list price before discount (or, for a typed 0, their own scaled by sheet area), the typed
// discount and the net price that follows.
#include "pricing/ProductBulkAdjustForm.h"

class frm紙品整批令價調整作業 : public ProductBulkAdjustForm {
public:
    // `kind` is Ream or Sheet.
    explicit frm紙品整批令價調整作業(pricing::BulkKind kind = pricing::BulkKind::Ream, bool wide = false,
                                     QWidget* parent = nullptr);
    // The customers' or vendors' price lists (frm整批令價調整作業, "整批令價調整"; frm整批張價調整作業).
    frm紙品整批令價調整作業(pricing::BulkKind kind, bool wide, const pricing::DocumentSettlers& party,
                            QWidget* parent = nullptr);

protected:
    frm紙品整批令價調整作業(pricing::BulkKind kind, bool wide, const QString& name, const QString& caption,
                            const Fields& fields, QWidget* parent);
    QString checkSelection() const override;
    void fillListing(const db::Rows& rows) override;
    void endPriceEdit(int row, const QString& heading, QString& text) override;
    std::vector<int> priceGridColumns() const override { return {9, 10, 11}; }
    QString listingErrorTitle() const override;

    QString m_unit;   // "令" or "張"

private:
    frm紙品整批令價調整作業(pricing::BulkKind kind, bool wide, const pricing::DocumentSettlers* party, QWidget* parent);
};
