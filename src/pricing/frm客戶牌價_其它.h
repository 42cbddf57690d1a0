#pragma once
// The price list of a customer (frm客戶牌價_其它, "客戶牌價(其它)") or a vendor (frm廠商牌價_其它)
// for the products priced in any unit other than 磅, 令 and 張: one 單價 per product in its unit.
#include "pricing/PriceListEditor.h"

class frm客戶牌價_其它 : public PriceListEditor {
public:
    explicit frm客戶牌價_其它(pricing::Party party = pricing::Party::Customer, QWidget* parent = nullptr);

protected:
    void endPriceEdit(int row, const QString& heading, QString& text) override;
    void fillPickedLine(int row, const LookupChoice& product) override;
    std::vector<int> priceGridColumns() const override { return {8}; }
};
