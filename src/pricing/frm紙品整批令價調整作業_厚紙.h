#pragma once
// Bulk adjustment of the ream list prices of a paper category's heavy paper from the category's
// reference prices (frm紙品整批令價調整作業_厚紙, "紙品厚紙整批調整"; wide layout
// frm紙品整批令價調整作業1_厚紙): each product a reference fits gets the reference price (scaled by
// its sheet area unless the reference is marked 不調整) before discount, and the net price at its
// own discount. The wide layout also shows the ream window's price, weight and size fields, which
// change nothing here.
#include "pricing/frm紙品整批令價調整作業.h"

class frm紙品整批令價調整作業_厚紙 : public frm紙品整批令價調整作業 {
public:
    explicit frm紙品整批令價調整作業_厚紙(bool wide = false, QWidget* parent = nullptr);
    // The customers' or vendors' ream price lists (frm整批令價調整作業_厚紙, "厚紙整批調整").
    frm紙品整批令價調整作業_厚紙(bool wide, const pricing::DocumentSettlers& party, QWidget* parent = nullptr);

protected:
    QString checkSelection() const override;
    void fillListing(const db::Rows& rows) override;
    QString listingErrorTitle() const override { return QStringLiteral("整批調整令價1錯誤"); }
};
