#pragma once
// The per-pound price list of a customer (frm客戶牌價_磅, "客戶牌價(磅)") or a vendor
// (frm廠商牌價_磅, "廠商牌價(磅)"): 磅價 and 令價 per product; an entered 磅價 sets 令價 =
// 令重 x 磅價.
#include "pricing/PriceListEditor.h"

class frm客戶牌價_磅 : public PriceListEditor {
public:
    explicit frm客戶牌價_磅(pricing::Party party = pricing::Party::Customer, QWidget* parent = nullptr);

protected:
    void endPriceEdit(int row, const QString& heading, QString& text) override;
    void fillPickedLine(int row, const LookupChoice& product) override;
    std::vector<int> priceGridColumns() const override { return {8, 9}; }
};
