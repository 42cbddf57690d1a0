#pragma once
// Bulk adjustment of the list prices of the products priced by the pound
// (frm紙品整批磅價調整作業, "紙品整批磅價調整": the typed price per pound and the ream price 令重 x
// that price) or by any other unit (frm紙品整批其它調整作業, "紙品整批其它調整": the typed unit
// price), normal or wide layout (the names ending in 1).
#include "pricing/ProductBulkAdjustForm.h"

class frm紙品整批磅價調整作業 : public ProductBulkAdjustForm {
public:
    // `kind` is Pound or Other.
    explicit frm紙品整批磅價調整作業(pricing::BulkKind kind = pricing::BulkKind::Pound, bool wide = false,
                                     QWidget* parent = nullptr);
    // The customers' or vendors' price lists (frm整批磅價調整作業, "整批磅價調整"; frm整批其它調整作業).
    frm紙品整批磅價調整作業(pricing::BulkKind kind, bool wide, const pricing::DocumentSettlers& party,
                            QWidget* parent = nullptr);

protected:
    QString checkSelection() const override;
    void fillListing(const db::Rows& rows) override;
    void endPriceEdit(int row, const QString& heading, QString& text) override;
    std::vector<int> priceGridColumns() const override;
    QString listingErrorTitle() const override { return QStringLiteral("整批調整令價錯誤"); }

private:
    frm紙品整批磅價調整作業(pricing::BulkKind kind, bool wide, const pricing::DocumentSettlers* party, QWidget* parent);
    bool pound() const { return kind() == pricing::BulkKind::Pound; }
};
